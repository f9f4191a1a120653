#pragma once
// A program folder with settings, log, export folder and a small exchange
// file, and the four windows created on it as the program creates them.
#include "support/FakeSeams.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

class TfmMain;
class TfmProperty;
class TAboutBox;
class TfmLog;

struct FixtureOrder {
    const char* payee;
    const char* amount;
    const char* number;
    const char* date;
};

// An exchange file (1251 bytes, CR LF) with one payment order per entry.
std::string ExchangeFileWith(const std::vector<FixtureOrder>& orders);

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // Writes system.ini naming the exchange file (ImportFile may be left empty).
    void WriteSettings(const std::string& importFile, const std::string& exportFile = "", int logSize = 500);
    void WriteExchangeFile(const std::string& bytes);
    // Creates the windows and runs the first activation.
    void Start();

    std::string ExchangePath() const { return dir.ProgramDir() + "1c_to_kl.txt"; }
    std::string BankPath() const;
    std::string Log() const;
    std::string Bank() const;

    FakeSeams seams;
    TempDir dir;
    std::unique_ptr<TfmMain> fmMain;
    std::unique_ptr<TfmProperty> fmProperty;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<TfmLog> fmLog;
};

// The four documents most window tests use.
std::vector<FixtureOrder> FourOrders();
