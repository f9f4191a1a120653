#include "support/MainWindowFixture.h"

#include "support/ExchangeFileBuilder.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "ui/viewer/LogForm.h"
#include "ui/settings/PropertyForm.h"
#include "ui/about/AboutForm.h"
#include "ui/mainwindow/MainForm.h"

#include <QCoreApplication>

std::string ExchangeFileWith(const std::vector<FixtureOrder>& orders) {
    std::vector<PaymentOrderValues> values;
    for (const FixtureOrder& o : orders) {
        PaymentOrderValues& order = values.emplace_back();
        order.payee = Win1251(o.payee);
        order.amount = Win1251(o.amount);
        order.number = Win1251(o.number);
        order.date = Win1251(o.date);
        order.purpose = Win1251("Оплата по счету ") + order.number;
    }
    return ExchangeFileOf(values);
}

std::vector<FixtureOrder> FourOrders() {
    return {{"ООО \"Альфа\"", "100.00", "11", "01.12.2026"},
            {"ООО \"Бета\"", "200.50", "12", "02.12.2026"},
            {"ИП Гамма", "300", "13", "03.12.2026"},
            {"АО \"Дельта\"", "4000.75", "14", "04.12.2026"}};
}

MainWindowFixture::MainWindowFixture() {
    dir.MakeDir("log");
    dir.MakeDir("export");
    dir.MakeDir("help");
}

MainWindowFixture::~MainWindowFixture() {
    if (fmMain) fmMain->close();
}

void MainWindowFixture::WriteSettings(const std::string& importFile, const std::string& exportFile, int logSize) {
    dir.Write("system.ini", "[Main]\r\nImportFile=" + importFile + "\r\nExportFile=" + exportFile +
                                "\r\nLogSize=" + std::to_string(logSize) + "\r\n");
}

void MainWindowFixture::WriteExchangeFile(const std::string& bytes) { dir.Write("1c_to_kl.txt", bytes); }

void MainWindowFixture::Start() {
    if (fmMain) fmMain->close();
    fmLog.reset();
    aboutBox.reset();
    fmProperty.reset();
    fmMain.reset();
    fmMain = std::make_unique<TfmMain>(dir.ProgramDir() + "Export");
    fmProperty = std::make_unique<TfmProperty>(fmMain.get());
    aboutBox = std::make_unique<TAboutBox>(fmMain.get());
    fmLog = std::make_unique<TfmLog>(fmMain.get());
    fmMain->AttachWindows(fmProperty.get(), aboutBox.get(), fmLog.get());
    fmMain->show();  // the first activation runs from the event loop, as in the program
    QCoreApplication::processEvents();
}

std::string MainWindowFixture::BankPath() const {
    return dir.ProgramDir() + "export" + kPathSeparator + "bank.txt";
}

std::string MainWindowFixture::Log() const { return Cp1251ToUtf8(ReadBytes(dir.Path() / "log" / "log.txt")); }

std::string MainWindowFixture::Bank() const { return Cp1251ToUtf8(ReadBytes(BankPath())); }
