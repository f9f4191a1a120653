#include "core/bankexport/ExportRun.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/WriteFaults.h"
#include "support/HeldFile.h"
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

// The log's line of a failure's cause: the Russian statement, its first letter small.
std::string CauseLine(const std::string& cause) {
    return kStamp + " - причина: " + Cp1251ToUtf8(LowerFirstLetter(Win1251(cause))) + "\r\n";
}

// The statements of the failures a run meets, as the user and the log read them.
std::string BankFails(const std::string& bank, const std::string& why) {
    return "Не удалось записать файл для банка «" + bank + "»: " + why;
}
std::string LogFails(const std::string& log, const std::string& why) {
    return "Не удалось записать строку в log-файл «" + log + "»: " + why;
}
// The line counted from 1, and once: the run-time's index from 0 is not told.
std::string LineMissing(int index) { return "В загруженном файле обмена с 1С нет строки " + std::to_string(index + 1); }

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
        EXPECT_EQ(Cp1251ToUtf8(failed.result.cause.statement), LineMissing(3100));
        EXPECT_EQ(failed.result.lastDocument, kFailing);
        EXPECT_EQ(failed.bank, "<none>");
        EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{});
        ASSERT_FALSE(failed.progress.empty());
        EXPECT_EQ(failed.progress.back(), kFailing);
        std::string logUpToTheFailure = kStart;
        for (int k = 0; k < kFailing; ++k)
            if (k % 7 != 3) logUpToTheFailure += kDocumentLines[k % 3];
        EXPECT_EQ(failed.log, logUpToTheFailure + kFailed + CauseLine(LineMissing(3100)) + kNotCreated);
    }
}

TEST(ExportProgressText, GroupsTheDigitsByThousands) {
    const struct {
        int done, total;
        const char* text;
    } cases[] = {{0, 4, "Экспорт: 0 из 4"}, {999, 1000, "Экспорт: 999 из 1\u00A0000"},
                 {41000, 100000, "Экспорт: 41\u00A0000 из 100\u00A0000"}, {1234567, 12345678, "Экспорт: 1\u00A0234\u00A0567 из 12\u00A0345\u00A0678"}};
    for (const auto& c : cases) EXPECT_EQ(Cp1251ToUtf8(ExportProgressText(c.done, c.total)), c.text);
}

// A run with no document to write writes nothing at all: no bank file, no log line.
TEST_F(ExportRunTest, NothingSelectedOrNoDocumentsWritesNothing) {
    setup.isSelected = [](int) { return false; };
    EXPECT_EQ(RunExport(setup).outcome, ExportOutcome::NothingToWrite);
    EXPECT_EQ(Bank(), kFormerBank);
    EXPECT_EQ(Log(), kEarlierLog);

    setup.isSelected = nullptr;
    setup.docCount = 0;
    std::filesystem::remove(setup.exportPath);
    EXPECT_EQ(RunExport(setup).outcome, ExportOutcome::NothingToWrite);
    EXPECT_FALSE(std::filesystem::exists(setup.exportPath));
    EXPECT_EQ(Log(), kEarlierLog);
    EXPECT_TRUE(parsed.empty());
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
        {"the same path", setup.exchangePath, "файлом обмена с 1С"},
        {"another spelling", folder + "export/.." + kPathSeparator + "." + kPathSeparator + "1c_to_kl.txt",
         "файлом обмена с 1С"},
        {"a hard link", (dir.Path() / "export" / "linked.txt").string(), "файлом обмена с 1С"},
        {"the log", folder + "log" + kPathSeparator + kPathSeparator + "log.txt", "log-файлом программы"},
    };
    std::filesystem::create_hard_link(setup.exchangePath, cases[2].exportPath);
#ifndef _WIN32
    cases.push_back({"a symbolic link", (dir.Path() / "export" / "symlink.txt").string(), "файлом обмена с 1С"});
    std::filesystem::create_symlink(setup.exchangePath, cases.back().exportPath);
#endif
    for (const Case& c : cases) {
        setup.exportPath = c.exportPath;
        const ExportResult result = RunExport(setup);
        EXPECT_EQ(result.outcome, ExportOutcome::Refused) << c.name;
        EXPECT_EQ(Cp1251ToUtf8(result.cause.statement),
                  "Файл для банка «" + c.exportPath + "» совпадает с " + c.sameAs)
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
    const std::string bankDiskFull = BankFails(bank, "на диске нет места (Disk full)");
    const std::string logDiskFull = LogFails(log, "на диске нет места (Disk full)");
    const std::string logMissing = LogFails(log, "файла нет (File not found)");
    const std::string bankFolderMissing =
        BankFails(missingFolderBank, "нет папки, в которой он должен быть (Invalid filename)");
    // What the run-time says of a file another program holds: the system's code in its text.
#ifdef _WIN32
    const std::string heldRunTime = "I/O error 32";
#else
    const std::string heldRunTime = "I/O error 16";
#endif
    const std::string bankHeld = BankFails(bank, "файл занят другой программой (" + heldRunTime + ")");
    const std::string logHeld = LogFails(log, "файл занят другой программой (" + heldRunTime + ")");
    const std::string bankReadOnly =
        BankFails(bank, "файл только для чтения или нет прав на запись в него (File access denied)");
    const std::vector<Case> cases = {
        {"the bank's disk fills up after 30 bytes", nullptr, {{"bank.txt", WriteStep::Write, 30}},
         bankDiskFull, startAndTwo + kFailed + CauseLine(bankDiskFull) + kKept},
        {"the bank file's flush to disk fails", nullptr, {{"bank.txt", WriteStep::Sync}},
         bankDiskFull, startAndTwo + kFailed + CauseLine(bankDiskFull) + kKept},
        {"the complete bank file cannot be put in place", nullptr, {{"bank.txt", WriteStep::Rename}},
         bankDiskFull, startAndTwo + kEnd + kFailed + CauseLine(bankDiskFull) + kKept},
        {"another program holds the bank file", nullptr, {{"bank.txt", WriteStep::Rename, 0, true}},
         bankHeld, startAndTwo + kEnd + kFailed + CauseLine(bankHeld) + kKept},
        {"another program holds the log", nullptr, {{"log.txt", WriteStep::Open, 0, true}}, logHeld, ""},
        {"the log's disk fills up within the end line", nullptr,
         {{"log.txt", WriteStep::Write, Win1251(startAndTwo).size() + endStart.size()}},
         logDiskFull, startAndTwo + endStart, true},
        {"the log's flush to disk fails", nullptr, {{"log.txt", WriteStep::Sync}}, logDiskFull,
         startAndTwo + kEnd + kFailed + CauseLine(logDiskFull) + kKept, true},
        {"the log is missing", [&](ExportRunSetup&) { std::filesystem::remove(log); }, {}, logMissing, "<no log>"},
        {"the second document cannot be read",
         [&](ExportRunSetup& s) { s.readDocument = parseFailingAt(1, IndexError(1)); }, {}, LineMissing(1),
         kStart + kDocumentLines[0] + kFailed + CauseLine(LineMissing(1)) + kKept},
        {"the selection has no entry for the second document",
         [&](ExportRunSetup& s) {
             s.isSelected = [](int k) -> bool {
                 if (k >= 1) throw IndexError(k);
                 return true;
             };
         },
         {}, LineMissing(1), kStart + kDocumentLines[0] + kFailed + CauseLine(LineMissing(1)) + kKept},
        {"an error of the window's own",
         [&](ExportRunSetup& s) { s.readDocument = parseFailingAt(1, std::runtime_error("boom")); }, {},
         "Внутренняя ошибка программы (boom)",
         kStart + kDocumentLines[0] + kFailed + CauseLine("Внутренняя ошибка программы (boom)") + kKept},
        {"the bank's folder is missing", [&](ExportRunSetup& s) { s.exportPath = missingFolderBank; }, {},
         bankFolderMissing, kFailed + CauseLine(bankFolderMissing) + kNotCreated, false, false},
        {"the bank file is a folder", [&](ExportRunSetup& s) { s.exportPath = exportFolder; }, {},
         BankFails(exportFolder, "это не обычный файл, а папка или устройство (File access denied)"),
         kFailed + CauseLine(BankFails(exportFolder, "это не обычный файл, а папка или устройство (File access denied)")) +
             kNotCreated,
         false, false},
        {"no bank file is named", [&](ExportRunSetup& s) { s.exportPath.clear(); }, {},
         "Файл для банка не указан в настройках",
         kFailed + CauseLine("Файл для банка не указан в настройках") + kNotCreated, false, false},
        {"the bank file is read-only",
         [&](ExportRunSetup&) { std::filesystem::permissions(bank, std::filesystem::perms::owner_read); }, {},
         bankReadOnly, kFailed + CauseLine(bankReadOnly) + kKept},
        {"the bank's folder and the log are both missing",
         [&](ExportRunSetup& s) {
             s.exportPath = missingFolderBank;
             std::filesystem::remove(log);
         },
         {}, bankFolderMissing, "<no log>", false, false, logMissing},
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
        EXPECT_EQ(Cp1251ToUtf8(result.cause.statement), c.cause);
        EXPECT_EQ(result.onlyLogFailed, c.onlyLogFailed);
        EXPECT_EQ(result.formerFileKept, c.formerFileKept);
        // It began where its start line is in the log, and is told as a run that began.
        EXPECT_EQ(result.started, c.logAfter.rfind(kStart, 0) == 0);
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

#ifdef _WIN32
const char* const kIoErrorText = "ошибка диска или системы (I/O error 29)";
#else
const char* const kIoErrorText = "ошибка диска или системы (I/O error 5)";
#endif

// The folder cannot be made to keep the rename (a failing disk): the new
// bank file is in place, but a loss of power could still undo it. The run is
// a failure, and says the bank file may be the new one: never that the
// former one was kept.
TEST_F(ExportRunTest, AFolderThatCannotKeepTheRenameFailsTheRunAndSaysTheBankFileMayBeNew) {
    ExportResult result;
    {
        const ScopedWriteFault failing({"bank.txt", WriteStep::FolderSync});
        result = RunExport(setup);
    }
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_TRUE(result.bankFileReplaced);
    EXPECT_FALSE(result.formerFileKept);
    EXPECT_EQ(Cp1251ToUtf8(result.cause.statement), BankFails(setup.exportPath, kIoErrorText));
    EXPECT_EQ(Bank(), std::string(kRecords[0]) + kRecords[1]);
    const std::string message = Cp1251ToUtf8(ExportResultMessage(result, "125,00"));
    EXPECT_NE(message.find("файл для банка уже заменен новым, но диск мог его не сохранить: проверьте этот файл"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("не изменен"), std::string::npos) << message;
    EXPECT_EQ(Log(), kEarlierLog + kStart + kTwoDocuments + kEnd + kFailed +
                         CauseLine(BankFails(setup.exportPath, kIoErrorText)) +
                         kStamp + " - файл для банка уже заменен новым, но диск мог его не сохранить\r\n");
}

// What is done just before the bank file is replaced (the run recorded as
// pending) sees the new file complete and the old one in place; what it
// raises fails the run with the old file kept.
TEST_F(ExportRunTest, BeforeReplacingSeesTheNewFileCompleteAndItsFailureKeepsTheOldOne) {
    FileStamp given;
    std::string bankThen;
    setup.beforeReplacing = [&](const FileStamp& newBankFile) {
        given = newBankFile;
        bankThen = Bank();
    };
    ASSERT_EQ(RunExport(setup).outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(bankThen, kFormerBank);
    FileStamp now;
    ASSERT_TRUE(StampOf(setup.exportPath, now));
    EXPECT_EQ(given, now);  // the stamp the new file has in its place

    dir.Write("export/bank.txt", kFormerBank);
    setup.beforeReplacing = [](const FileStamp&) { throw FileError("Disk full", "elsewhere", FileFault::DiskFull); };
    const ExportResult failed = RunExport(setup);
    EXPECT_EQ(failed.outcome, ExportOutcome::Failed);
    EXPECT_TRUE(failed.formerFileKept);
    EXPECT_EQ(Bank(), kFormerBank);
    EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
}

// The bank's client or a viewer reading the bank file, not letting it be
// deleted: Windows refuses to put the new file in its place. The run fails
// with every record written, the former file stays and no copy is left.
TEST_F(ExportRunTest, ABankFileAnotherProgramHoldsOpenStaysAsItWas) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows keeps an open file from being replaced";
#else
    const std::string bank = setup.exportPath;
    // Not shared at all (as a spreadsheet holds it), shared for reading (a
    // viewer), and shared for writing too: a rename over it is refused all the same.
    for (const DWORD share : {DWORD(0), DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE)}) {
        SCOPED_TRACE(share);
        dir.Write("log/log.txt", kEarlierLog);
        ExportResult result;
        {
            const HeldFile holder(bank, share);
            ASSERT_TRUE(holder.IsHeld());
            result = RunExport(setup);
        }
        EXPECT_EQ(result.outcome, ExportOutcome::Failed);
        EXPECT_TRUE(result.formerFileKept);
        EXPECT_FALSE(result.onlyLogFailed);
        // Told by its cause, not as a read-only file, whatever code Windows gives.
        const std::string cause = Cp1251ToUtf8(result.cause.statement);
        EXPECT_THAT(cause, ::testing::AnyOf(BankFails(bank, "файл занят другой программой (File access denied)"),
                                            BankFails(bank, "файл занят другой программой (I/O error 32)")));
        EXPECT_EQ(Cp1251ToUtf8(result.cause.nextStep),
                  "Закройте программу, в которой он открыт (например, «Банк-клиент»), и повторите экспорт");
        EXPECT_EQ(Bank(), kFormerBank);
        EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
        EXPECT_EQ(Log(), kEarlierLog + kStart + kTwoDocuments + kEnd + kFailed + CauseLine(cause) + kKept);
    }
#endif
}

TEST(ExportResultMessage, SaysHowManyDocumentsTheirSumAndTheFile) {
    const struct {
        int written;
        const char* message;
    } cases[] = {
        {1, "Записан 1 документ на сумму 415\u00A0875,67: «/p/export/bank.txt»"},
        {3, "Записано 3 документа на сумму 415\u00A0875,67: «/p/export/bank.txt»"},
        {7, "Записано 7 документов на сумму 415\u00A0875,67: «/p/export/bank.txt»"},
        {21, "Записан 21 документ на сумму 415\u00A0875,67: «/p/export/bank.txt»"},
        {3000, "Записано 3\u00A0000 документов на сумму 415\u00A0875,67: «/p/export/bank.txt»"},
    };
    for (const auto& c : cases) {
        ExportResult result;
        result.documentsWritten = c.written;
        result.bankFile = "/p/export/bank.txt";
        const std::string message = Cp1251ToUtf8(ExportResultMessage(result, Win1251("415\u00A0875,67")));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find("успешно"), std::string::npos);
    }
}

TEST(ExportResultMessage, SaysWhatFailedOnWhichFileWhatToDoAndWhatBecameOfTheBankFile) {
    const auto message = [](ExportOutcome outcome, bool started, const char* statement, const char* nextStep,
                            bool onlyLogFailed, bool kept, const char* logFailure) {
        ExportResult result;
        result.outcome = outcome;
        result.started = started;
        result.cause = {Win1251(statement), Win1251(nextStep)};
        result.onlyLogFailed = onlyLogFailed;
        result.formerFileKept = kept;
        result.logFailure = Win1251(logFailure);
        return Cp1251ToUtf8(ExportResultMessage(result, ""));
    };
    // A run that began and failed on the way.
    EXPECT_EQ(message(ExportOutcome::Failed, true, "Не удалось записать файл для банка «/p/export/bank.txt»: на диске нет "
                      "места (Disk full)", "Освободите место и повторите экспорт", false, true, ""),
              "При формировании файла возникли ошибки. Экспорт не закончен...\n"
              "Не удалось записать файл для банка «/p/export/bank.txt»: на диске нет места (Disk full). "
              "Освободите место и повторите экспорт; прежний файл для банка не изменен.");
    EXPECT_EQ(message(ExportOutcome::Failed, true, "Не удалось записать строку в log-файл «/p/log/log.txt»: на диске нет "
                      "места (Disk full)", "Освободите место на диске и повторите экспорт", true, true, ""),
              "При формировании файла возникли ошибки. Экспорт не закончен...\n"
              "Все записи для банка были готовы, но не удалось записать строку в log-файл «/p/log/log.txt»: на диске "
              "нет места (Disk full). Освободите место на диске и повторите экспорт; прежний файл для банка не изменен.");
    EXPECT_EQ(message(ExportOutcome::Failed, true, "Внутренняя ошибка программы (boom)", "", false, false,
                      "Не удалось записать строку в log-файл «/p/log/log.txt»: файла нет (File not found)"),
              "При формировании файла возникли ошибки. Экспорт не закончен...\n"
              "Внутренняя ошибка программы (boom). Файл для банка не создан.\n"
              "Записать это в log-файл тоже не удалось: не удалось записать строку в log-файл «/p/log/log.txt»: "
              "файла нет (File not found).");
    // A run that never began: no bank file could be started, or it was refused.
    EXPECT_EQ(message(ExportOutcome::Failed, false, "Файл для банка не указан в настройках",
                      "Укажите его (Сервис > Настройки) и повторите экспорт", false, true, ""),
              "Экспорт не выполнен: файл для банка не указан в настройках. Укажите его (Сервис > Настройки) и "
              "повторите экспорт; прежний файл для банка не изменен.");
    EXPECT_EQ(message(ExportOutcome::Refused, false, "Файл для банка «/p/log/log.txt» совпадает с log-файлом программы",
                      "Укажите другой файл для банка (Сервис > Настройки) и повторите экспорт", false, true, ""),
              "Экспорт не выполнен: файл для банка «/p/log/log.txt» совпадает с log-файлом программы. Укажите другой "
              "файл для банка (Сервис > Настройки) и повторите экспорт; прежний файл для банка не изменен.");
    EXPECT_EQ(message(ExportOutcome::NothingToWrite, false, "", "", false, true, ""),
              "Экспорт не выполнен: нет ни одного документа для записи; прежний файл для банка не изменен.");
}

TEST_F(ExportRunTest, DevFullAsTheLogFailsTheRunWithTheBankFileKept) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // A device is never replaced by a plain file.
    {
        ExportRunSetup full = setup;
        full.exportPath = "/dev/full";
        const ExportResult result = RunExport(full);
        EXPECT_EQ(result.outcome, ExportOutcome::Failed);
        const std::string cause = BankFails("/dev/full", "это не обычный файл, а папка или устройство (File access denied)");
        EXPECT_EQ(Cp1251ToUtf8(result.cause.statement), cause);
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
        EXPECT_EQ(Log(), kEarlierLog + kFailed + CauseLine(cause) + kKept);
    }
    // The log cannot take a byte: every record was ready, but the bank file is not replaced.
    {
        ExportRunSetup full = setup;
        full.logPath = "/dev/full";
        const ExportResult result = RunExport(full);
        EXPECT_EQ(result.outcome, ExportOutcome::Failed);
        EXPECT_EQ(Cp1251ToUtf8(result.cause.statement), LogFails("/dev/full", "на диске нет места (Disk full)"));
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
    const std::string cause = BankFails(setup.exportPath, "на диске нет места (Disk full)");
    EXPECT_EQ(Cp1251ToUtf8(result.cause.statement), cause);
    EXPECT_FALSE(result.onlyLogFailed);
    EXPECT_EQ(Bank(), former);
    EXPECT_EQ(NamesIn(volume.Path()), std::vector<std::string>{"bank.txt"});
    const std::string log = Log();
    EXPECT_EQ(log.substr(log.size() - kKept.size()), kKept);
    EXPECT_NE(log.find(kFailed + CauseLine(cause)), std::string::npos);
}

TEST_F(ExportRunTest, FullLogVolumeWithTheBankFileCompleteSaysSoAndKeepsTheFormerFile) {
    SmallVolume volume(dir.Path() / "volume");
    if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    // A log that fills its last page exactly, on a volume with no page left.
    setup.logPath = dir.Write("volume/log.txt", std::string(4096, '#')).string();
    volume.Fill();

    const ExportResult result = RunExport(setup);
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    EXPECT_EQ(Cp1251ToUtf8(result.cause.statement), LogFails(setup.logPath, "на диске нет места (Disk full)"));
    EXPECT_TRUE(result.onlyLogFailed);
    EXPECT_TRUE(result.formerFileKept);
    EXPECT_EQ(Bank(), kFormerBank);
    EXPECT_EQ(NamesIn(ExportFolder()), std::vector<std::string>{"bank.txt"});
    EXPECT_EQ(ReadBytes(setup.logPath), std::string(4096, '#'));
}
#endif

}  // namespace
