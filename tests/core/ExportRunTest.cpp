#include "core/bankexport/ExportRun.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/WriteFaults.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#ifdef __linux__
#include <sys/mount.h>
#endif
#ifdef _WIN32
#include <gmock/gmock.h>
#include <windows.h>
#endif

namespace {

const std::string kStamp = "20.12.2026 10:00:00";

TPaymentOrder Order(const char* amount, const char* payeeUtf8) {
    TPaymentOrder order;
    order.Amount = amount;
    order.PayeeName = Win1251(payeeUtf8);
    order.CurrencyAmount = "0";
    return order;
}

// Three parsed orders and their records, written out by hand.
const std::vector<TPaymentOrder>& Orders() {
    static const std::vector<TPaymentOrder> orders = {Order("100.00 ", " ООО Альфа"), Order("25", "ИП Бета"),
                                                      Order("7.5", "АО Гамма")};
    return orders;
}
const char* const kRecords[] = {
    "100.00;;;0;;;;;;;э;;;;;;;;;ООО Альфа;;;;;;;0;0;0;0;0;0;0;0;\r\n",
    "25;;;0;;;;;;;э;;;;;;;;;ИП Бета;;;;;;;0;0;0;0;0;0;0;0;\r\n",
    "7.5;;;0;;;;;;;э;;;;;;;;;АО Гамма;;;;;;;0;0;0;0;0;0;0;0;\r\n",
};
const char* const kDocumentLines[] = {
    "20.12.2026 10:00:00    [ООО Альфа] на сумму [100.00]\r\n",
    "20.12.2026 10:00:00    [ИП Бета] на сумму [25]\r\n",
    "20.12.2026 10:00:00    [АО Гамма] на сумму [7.5]\r\n",
};
const std::string kStart = "20.12.2026 10:00:00 - начало подготовки платежных документов для банка\r\n";
const std::string kEnd = "20.12.2026 10:00:00 - конец подготовки платежных документов для банка\r\n";
const std::string kFailed = "20.12.2026 10:00:00 - ошибки при подготовке платежных документов для банка\r\n";
const std::string kKept = "20.12.2026 10:00:00 - прежний файл для банка оставлен без изменений\r\n";
const std::string kNotCreated = "20.12.2026 10:00:00 - файл для банка не создан\r\n";
const std::string kEarlierLog = "earlier line\r\n";
const std::string kFormerBank = "old contents\r\n";
// The two documents most runs export, as the log lists them.
const std::string kTwoDocuments = std::string(kDocumentLines[0]) + kDocumentLines[1];

std::string CauseLine(const std::string& cause) { return kStamp + " - причина: " + cause + "\r\n"; }

// Whether this process still holds a descriptor on the file (Linux only).
bool HeldOpen(const std::filesystem::path& file) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        const auto target = std::filesystem::read_symlink(entry.path(), linkError);
        if (!linkError && std::filesystem::equivalent(target, file, linkError)) return true;
    }
    return false;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ExportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        setup.exportPath = dir.Write("export/bank.txt", kFormerBank).string();
        setup.logPath = dir.Write("log/log.txt", kEarlierLog).string();
        setup.exchangePath = dir.Write("1c_to_kl.txt", "1CClientBankExchange\r\n").string();
        setup.docCount = 2;
        // A run of many documents calls it from its helper threads.
        setup.readDocument = [this](int k, TPaymentOrder& order) {
            {
                const std::lock_guard<std::mutex> lock(parsedMutex);
                parsed.push_back(k);
            }
            order = Orders().at(static_cast<std::size_t>(k) % Orders().size());
        };
        setup.timeStamp = [] { return kStamp; };
    }
    std::string Bank() const { return Cp1251ToUtf8(ReadBytes(setup.exportPath)); }
    std::string Log() const { return Cp1251ToUtf8(ReadBytes(setup.logPath)); }
    std::filesystem::path ExportFolder() const { return dir.Path() / "export"; }

    TempDir dir;
    ExportRunSetup setup;
    std::mutex parsedMutex;
    std::vector<int> parsed;
};

TEST_F(ExportRunTest, ExportAllReplacesTheBankFileWithEveryRecordAndWritesFourLogLines) {
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), std::string(kRecords[0]) + kRecords[1]);
    EXPECT_EQ(Log(), kEarlierLog + kStart + kTwoDocuments + kEnd);
    EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
    EXPECT_FALSE(HeldOpen(setup.exportPath));
    EXPECT_FALSE(HeldOpen(setup.logPath));
}

TEST_F(ExportRunTest, ExportSelectedWritesOnlyTheSelectedInOrderButParsesEvery) {
    setup.docCount = 3;
    const std::vector<bool> selected = {true, false, true};
    setup.isSelected = [&](int k) { return selected.at(static_cast<std::size_t>(k)); };
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), std::string(kRecords[0]) + kRecords[2]);
    EXPECT_EQ(Log(), kEarlierLog + kStart + kDocumentLines[0] + kDocumentLines[2] + kEnd);
    EXPECT_EQ(parsed, (std::vector<int>{0, 1, 2}));
}

TEST_F(ExportRunTest, ProgressCountsEveryDocumentDoneAndStopsWithAFailure) {
    setup.docCount = 3;
    std::vector<int> progress;
    setup.progress = [&](int done) { progress.push_back(done); };
    setup.isSelected = [](int k) { return k != 1; };  // skipped documents count as done
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));

    progress.clear();
    setup.isSelected = [](int k) -> bool {
        if (k == 2) throw IndexError(k);
        return true;
    };
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Failed);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
}

// Many documents are read and built on helper threads, in blocks; what the
// run writes must not depend on it: the same records and log lines in file
// order, the progress counted document by document, and a failure deep in the
// file stopping the run at its document with nothing after it written.
TEST_F(ExportRunTest, HelperThreadsChangeNothingTheRunWrites) {
    constexpr int kDocuments = 5000;  // five blocks of documents
    constexpr int kFailing = 3100;
    struct Run {
        ExportResult result;
        std::string bank, log;
        std::vector<int> progress;
    };
    const auto run = [&](int helpers, bool failing) {
        std::filesystem::remove(setup.exportPath);
        { std::ofstream(setup.logPath, std::ios::binary | std::ios::trunc); }
        ExportRunSetup s = setup;
        s.docCount = kDocuments;
        s.helperThreads = helpers;
        s.isSelected = [](int k) { return k % 7 != 3; };
        const auto read = setup.readDocument;
        if (failing)
            s.readDocument = [read](int k, TPaymentOrder& order) {
                if (k == kFailing) throw IndexError(k);
                read(k, order);
            };
        Run out;
        s.progress = [&out](int done) { out.progress.push_back(done); };
        out.result = RunExport(s);
        out.bank = std::filesystem::exists(s.exportPath) ? Bank() : "<none>";
        out.log = Log();
        return out;
    };

    std::string bank, log = kStart;
    for (int k = 0; k < kDocuments; ++k) {
        if (k % 7 == 3) continue;
        bank += kRecords[k % 3];
        log += kDocumentLines[k % 3];
    }
    for (const int helpers : {0, 1, 3}) {
        SCOPED_TRACE("helpers: " + std::to_string(helpers));
        const Run done = run(helpers, false);
        ASSERT_EQ(done.result.outcome, ExportOutcome::Succeeded);
        EXPECT_EQ(done.bank, bank);
        EXPECT_EQ(done.log, log + kEnd);
        ASSERT_EQ(done.progress.size(), std::size_t(kDocuments));
        for (int k = 0; k < kDocuments; ++k) ASSERT_EQ(done.progress[std::size_t(k)], k + 1);
        EXPECT_EQ(done.result.lastDocument, kDocuments - 1);

        const Run failed = run(helpers, true);
        EXPECT_EQ(failed.result.outcome, ExportOutcome::Failed);
        EXPECT_EQ(failed.result.cause, "List index out of bounds (3100)");
        EXPECT_EQ(failed.result.lastDocument, kFailing);
        EXPECT_EQ(failed.bank, "<none>");
        EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{});
        ASSERT_FALSE(failed.progress.empty());
        EXPECT_EQ(failed.progress.back(), kFailing);
        std::string logUpToTheFailure = kStart;
        for (int k = 0; k < kFailing; ++k)
            if (k % 7 != 3) logUpToTheFailure += kDocumentLines[k % 3];
        EXPECT_EQ(failed.log, logUpToTheFailure + kFailed + CauseLine("List index out of bounds (3100)") + kNotCreated);
    }
}

TEST(ExportProgressText, GroupsTheDigitsByThousands) {
    const struct {
        int done, total;
        const char* text;
    } cases[] = {{0, 4, "Экспорт: 0 из 4"}, {999, 1000, "Экспорт: 999 из 1 000"},
                 {41000, 100000, "Экспорт: 41 000 из 100 000"}, {1234567, 12345678, "Экспорт: 1 234 567 из 12 345 678"}};
    for (const auto& c : cases) EXPECT_EQ(Cp1251ToUtf8(ExportProgressText(c.done, c.total)), c.text);
}

TEST_F(ExportRunTest, NothingSelectedOrNoDocumentsGivesAnEmptyFileAndTwoLines) {
    setup.isSelected = [](int) { return false; };
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), "");
    EXPECT_EQ(Log(), kEarlierLog + kStart + kEnd);

    setup.isSelected = nullptr;
    setup.docCount = 0;
    std::filesystem::remove(setup.exportPath);  // and a bank file that was not there is created
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Succeeded);
    EXPECT_TRUE(std::filesystem::exists(setup.exportPath));
    EXPECT_EQ(Bank(), "");
    EXPECT_EQ(Log(), kEarlierLog + kStart + kEnd + kStart + kEnd);
}

TEST_F(ExportRunTest, BankFileThatIsTheExchangeFileOrTheLogByAnyPathIsRefusedBeforeAnythingIsWritten) {
    const std::string exchange = ReadBytes(setup.exchangePath);
    const std::string folder = dir.ProgramDir();
    struct Case {
        const char* name;
        std::string exportPath;
        const char* sameAs;
    };
    std::vector<Case> cases = {
        {"the same path", setup.exchangePath, "файлом импорта платежных поручений"},
        {"another spelling", folder + "export/.." + kPathSeparator + "." + kPathSeparator + "1c_to_kl.txt",
         "файлом импорта платежных поручений"},
        {"a hard link", (dir.Path() / "export" / "linked.txt").string(), "файлом импорта платежных поручений"},
        {"the log", folder + "log" + kPathSeparator + kPathSeparator + "log.txt", "лог-файлом программы"},
    };
    std::filesystem::create_hard_link(setup.exchangePath, cases[2].exportPath);
#ifndef _WIN32
    cases.push_back({"a symbolic link", (dir.Path() / "export" / "symlink.txt").string(),
                     "файлом импорта платежных поручений"});
    std::filesystem::create_symlink(setup.exchangePath, cases.back().exportPath);
#endif
    for (const Case& c : cases) {
        setup.exportPath = c.exportPath;
        const ExportResult result = RunExport(setup);
        EXPECT_EQ(result.outcome, ExportOutcome::Refused) << c.name;
        EXPECT_EQ(Cp1251ToUtf8(result.cause), std::string("Файл для банка совпадает с ") + c.sameAs + ": " + c.exportPath)
            << c.name;
        EXPECT_EQ(ReadBytes(setup.exchangePath), exchange) << c.name;
        EXPECT_EQ(Log(), kEarlierLog) << c.name;
        EXPECT_TRUE(parsed.empty()) << c.name;
    }
    EXPECT_EQ(NamesIn(ExportFolder()).size(), cases.size() - 2);  // bank.txt and the links: no copy left
}

// Every way a run can fail, one case a row. Whatever fails, the former bank
// file stays byte for byte, no new copy is left beside it, and the log ends
// with the failure, its cause and what became of the bank file wherever the
// log can still be written.
TEST_F(ExportRunTest, AFailedRunLeavesTheFormerBankFileAndLogsWhy) {
    const std::string folder = dir.ProgramDir();
    const std::string bank = setup.exportPath;
    const std::string log = setup.logPath;
    const std::string missingFolderBank = folder + "missing" + kPathSeparator + "bank.txt";
    const std::string exportFolder = folder + "export";
    const std::string endStart = kEnd.substr(0, 5);
    const auto parseFailingAt = [this](int failing, auto error) {
        return [this, failing, error](int k, TPaymentOrder& order) {
            if (k == failing) throw error;
            parsed.push_back(k);
            order = Orders()[static_cast<std::size_t>(k)];
        };
    };
    struct Case {
        const char* name;
        std::function<void(ExportRunSetup&)> prepare;
        std::vector<WriteFault> faults;
        std::string cause;  // UTF-8
        std::string logAfter;  // what the run adds to the log
        bool onlyLogFailed = false;
        bool formerFileKept = true;
        std::string logFailure = "";
    };
    const std::string startAndTwo = kStart + kTwoDocuments;
    const std::vector<Case> cases = {
        {"the bank's disk fills up after 30 bytes", nullptr, {{"bank.txt", WriteStep::Write, 30}},
         "Disk full: " + bank, startAndTwo + kFailed + CauseLine("Disk full: " + bank) + kKept},
        {"the bank file's flush to disk fails", nullptr, {{"bank.txt", WriteStep::Sync}},
         "Disk full: " + bank, startAndTwo + kFailed + CauseLine("Disk full: " + bank) + kKept},
        {"the complete bank file cannot be put in place", nullptr, {{"bank.txt", WriteStep::Rename}},
         "Disk full: " + bank, startAndTwo + kEnd + kFailed + CauseLine("Disk full: " + bank) + kKept},
        {"the log's disk fills up within the end line", nullptr,
         {{"log.txt", WriteStep::Write, Win1251(startAndTwo).size() + endStart.size()}},
         "Disk full: " + log, startAndTwo + endStart, true},
        {"the log's flush to disk fails", nullptr, {{"log.txt", WriteStep::Sync}}, "Disk full: " + log,
         startAndTwo + kEnd + kFailed + CauseLine("Disk full: " + log) + kKept, true},
        {"the log is missing", [&](ExportRunSetup&) { std::filesystem::remove(log); }, {}, "File not found: " + log,
         "<no log>"},
        {"the second document cannot be read",
         [&](ExportRunSetup& s) { s.readDocument = parseFailingAt(1, IndexError(1)); }, {},
         "List index out of bounds (1)",
         kStart + kDocumentLines[0] + kFailed + CauseLine("List index out of bounds (1)") + kKept},
        {"the selection has no entry for the second document",
         [&](ExportRunSetup& s) {
             s.isSelected = [](int k) -> bool {
                 if (k >= 1) throw IndexError(k);
                 return true;
             };
         },
         {}, "List index out of bounds (1)",
         kStart + kDocumentLines[0] + kFailed + CauseLine("List index out of bounds (1)") + kKept},
        {"an error of the window's own",
         [&](ExportRunSetup& s) { s.readDocument = parseFailingAt(1, std::runtime_error("boom")); }, {}, "boom",
         kStart + kDocumentLines[0] + kFailed + CauseLine("boom") + kKept},
        {"the bank's folder is missing", [&](ExportRunSetup& s) { s.exportPath = missingFolderBank; }, {},
         "Invalid filename: " + missingFolderBank,
         kFailed + CauseLine("Invalid filename: " + missingFolderBank) + kNotCreated, false, false},
        {"the bank file is a folder", [&](ExportRunSetup& s) { s.exportPath = exportFolder; }, {},
         "File access denied: " + exportFolder,
         kFailed + CauseLine("File access denied: " + exportFolder) + kNotCreated, false, false},
        {"no bank file is named", [&](ExportRunSetup& s) { s.exportPath.clear(); }, {},
         "Invalid filename: файл для банка не указан в настройках",
         kFailed + CauseLine("Invalid filename: файл для банка не указан в настройках") + kNotCreated, false, false},
        {"the bank file is read-only",
         [&](ExportRunSetup&) { std::filesystem::permissions(bank, std::filesystem::perms::owner_read); }, {},
         "File access denied: " + bank, kFailed + CauseLine("File access denied: " + bank) + kKept},
        {"the bank's folder and the log are both missing",
         [&](ExportRunSetup& s) {
             s.exportPath = missingFolderBank;
             std::filesystem::remove(log);
         },
         {}, "Invalid filename: " + missingFolderBank, "<no log>", false, false, "File not found: " + log},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("export/bank.txt", kFormerBank);
        std::filesystem::permissions(bank, std::filesystem::perms::owner_all);
        dir.Write("log/log.txt", kEarlierLog);
        ExportRunSetup run = setup;
        if (c.prepare) c.prepare(run);
        std::vector<std::unique_ptr<ScopedWriteFault>> faults;
        for (const WriteFault& fault : c.faults) faults.push_back(std::make_unique<ScopedWriteFault>(fault));

        const ExportResult result = RunExport(run);
        faults.clear();

        EXPECT_EQ(result.outcome, ExportOutcome::Failed);
        EXPECT_EQ(Cp1251ToUtf8(result.cause), c.cause);
        EXPECT_EQ(result.onlyLogFailed, c.onlyLogFailed);
        EXPECT_EQ(result.formerFileKept, c.formerFileKept);
        EXPECT_EQ(Cp1251ToUtf8(result.logFailure), c.logFailure);
        EXPECT_EQ(Bank(), kFormerBank);
        EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
        if (c.logAfter == "<no log>")
            EXPECT_FALSE(std::filesystem::exists(log));  // a run never creates the log
        else
            EXPECT_EQ(Log(), kEarlierLog + c.logAfter);
        EXPECT_FALSE(HeldOpen(bank));
        EXPECT_FALSE(HeldOpen(log));
    }
}

// The bank's client or a viewer reading the bank file, not letting it be
// deleted: Windows refuses to put the new file in its place. The run fails
// with every record written, the former file stays and no copy is left.
TEST_F(ExportRunTest, ABankFileAnotherProgramHoldsOpenStaysAsItWas) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows keeps an open file from being replaced";
#else
    const std::string bank = setup.exportPath;
    HANDLE reader = CreateFileW(std::filesystem::path(bank).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const ExportResult result = RunExport(setup);
    CloseHandle(reader);

    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_TRUE(result.formerFileKept);
    EXPECT_FALSE(result.onlyLogFailed);
    // The code Windows gives varies: a sharing violation, or access denied.
    EXPECT_THAT(result.cause, ::testing::AnyOf("I/O error 32: " + bank, "File access denied: " + bank));
    EXPECT_EQ(Bank(), kFormerBank);
    EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
    EXPECT_EQ(Log(), kEarlierLog + kStart + kTwoDocuments + kEnd + kFailed + CauseLine(result.cause) + kKept);
#endif
}

TEST(ExportResultMessage, SaysWhatFailedOnWhichFileAndWhatBecameOfTheBankFile) {
    const auto message = [](ExportOutcome outcome, const char* cause, bool onlyLogFailed, bool kept,
                            const char* logFailure) {
        ExportResult result;
        result.outcome = outcome;
        result.cause = Win1251(cause);
        result.onlyLogFailed = onlyLogFailed;
        result.formerFileKept = kept;
        result.logFailure = Win1251(logFailure);
        return Cp1251ToUtf8(ExportResultMessage(result));
    };
    EXPECT_EQ(message(ExportOutcome::Succeeded, "", false, false, ""),
              "Файл для системы Банк-Клиент успешно сформирован!");
    EXPECT_EQ(message(ExportOutcome::Failed, "Disk full: /p/export/bank.txt", false, true, ""),
              "При формировании файла возникли ошибки. Экспорт не закончен...\n"
              "Disk full: /p/export/bank.txt\n"
              "Прежний файл для банка оставлен без изменений.");
    EXPECT_EQ(message(ExportOutcome::Failed, "Disk full: /p/log/log.txt", true, true, ""),
              "При формировании файла возникли ошибки. Экспорт не закончен...\n"
              "Все записи для банка были готовы, но не удалось записать лог: Disk full: /p/log/log.txt\n"
              "Прежний файл для банка оставлен без изменений.");
    EXPECT_EQ(message(ExportOutcome::Failed, "Invalid filename: /p/missing/bank.txt", false, false,
                      "File not found: /p/log/log.txt"),
              "При формировании файла возникли ошибки. Экспорт не закончен...\n"
              "Invalid filename: /p/missing/bank.txt\n"
              "Файл для банка не создан.\n"
              "В лог записать не удалось: File not found: /p/log/log.txt");
    EXPECT_EQ(message(ExportOutcome::Refused, "Файл для банка совпадает с лог-файлом программы: /p/log/log.txt", false,
                      true, ""),
              "Экспорт не выполнен.\n"
              "Файл для банка совпадает с лог-файлом программы: /p/log/log.txt\n"
              "Укажите в настройках другой файл для банка.");
}

TEST_F(ExportRunTest, DevFullAsTheLogFailsTheRunWithTheBankFileKept) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // A device is never replaced by a plain file.
    {
        ExportRunSetup full = setup;
        full.exportPath = "/dev/full";
        const ExportResult result = RunExport(full);
        EXPECT_EQ(result.outcome, ExportOutcome::Failed);
        EXPECT_EQ(result.cause, "File access denied: /dev/full");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
        EXPECT_EQ(Log(), kEarlierLog + kFailed + CauseLine("File access denied: /dev/full") + kKept);
    }
    // The log cannot take a byte: every record was ready, but the bank file is not replaced.
    {
        ExportRunSetup full = setup;
        full.logPath = "/dev/full";
        const ExportResult result = RunExport(full);
        EXPECT_EQ(result.outcome, ExportOutcome::Failed);
        EXPECT_EQ(result.cause, "Disk full: /dev/full");
        EXPECT_TRUE(result.onlyLogFailed);
        EXPECT_EQ(Bank(), kFormerBank);
        EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
    }
}

#ifdef __linux__
// A real volume of 64 KB (a tmpfs) for one test, where this process may mount
// one: as root, outside a container that forbids it.
class SmallVolume {
public:
    explicit SmallVolume(std::filesystem::path at) : path_(std::move(at)) {
        std::filesystem::create_directories(path_);
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallVolume() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }
    // Fills what is left of the volume.
    void Fill() const {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string chunk(4096, 'x');
        while (filler.write(chunk.data(), static_cast<std::streamsize>(chunk.size())) && filler.flush()) {
        }
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

TEST_F(ExportRunTest, ExportOntoAFullVolumeKeepsTheFormerBankFile) {
    SmallVolume volume(dir.Path() / "volume");
    if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string former = std::string(kRecords[0]) + kRecords[1];
    setup.exportPath = dir.Write("volume/bank.txt", Win1251(former)).string();
    setup.docCount = 2800;  // some 150 KB of records

    const ExportResult result = RunExport(setup);
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_EQ(result.cause, "Disk full: " + setup.exportPath);
    EXPECT_FALSE(result.onlyLogFailed);
    EXPECT_EQ(Bank(), former);
    EXPECT_EQ(NamesIn(volume.Path()), std::vector<std::string>{"bank.txt"});
    const std::string log = Log();
    EXPECT_EQ(log.substr(log.size() - kKept.size()), kKept);
    EXPECT_NE(log.find(kFailed + CauseLine("Disk full: " + setup.exportPath)), std::string::npos);
}

TEST_F(ExportRunTest, FullLogVolumeWithTheBankFileCompleteSaysSoAndKeepsTheFormerFile) {
    SmallVolume volume(dir.Path() / "volume");
    if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    // A log that fills its last page exactly, on a volume with no page left.
    setup.logPath = dir.Write("volume/log.txt", std::string(4096, '#')).string();
    volume.Fill();

    const ExportResult result = RunExport(setup);
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_EQ(result.cause, "Disk full: " + setup.logPath);
    EXPECT_TRUE(result.onlyLogFailed);
    EXPECT_TRUE(result.formerFileKept);
    EXPECT_EQ(Bank(), kFormerBank);
    EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
    EXPECT_EQ(ReadBytes(setup.logPath), std::string(4096, '#'));
}
#endif

}  // namespace
