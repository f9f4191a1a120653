// The journal of the orders sent: an order's key as the bank record has it,
// the file written after a run and read back, its 400 days, damaged lines,
// journals it does not understand, writes that fail, and a run killed at any
// moment.
#include "core/sentorders/RecordSentOrders.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"

#include "core/bankexport/BankRecord.h"
#include "core/bankexport/ExportRun.h"
#include "core/base/Cp1251.h"
#include "core/base/WriteFaults.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/LoadedFile.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using ::testing::HasSubstr;

const LocalDateTime kRun{2026, 12, 20, 10, 15, 2, 0};
const LocalDateTime kEarlierRun{2026, 12, 19, 9, 5, 41, 0};
const std::string kStamp = "20.12.2026 10:15:02";
const std::string kHeader = Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
                                    "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n");

std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    std::stringstream in(record);
    for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
    return fields;
}

TEST(SentOrderKey, IsTheOrdersValuesAsTheBankRecordWritesThem) {
    PaymentOrderValues plain;
    PaymentOrderValues spaced;  // spaces and a tab around every value of the key, a ";" in the number
    spaced.number = Win1251(" 12;А\t");
    spaced.date = "05.02.2026 ";
    spaced.amount = "1500.00 ";
    spaced.payerAccount = "\t40702810000000001234";
    spaced.payeeAccount = "40702810300000005678  ";
    spaced.payeeInn = " 7702000004";
    PaymentOrderValues odd;  // a date without its leading zeros, no payee INN
    odd.date = "8.9.2003";
    odd.payeeInn.clear();
    const std::string text = ExchangeFileOf({plain, spaced, odd});
    const ScannedText scanned = ScanText(ByteBuffer(text), 1);
    ASSERT_EQ(scanned.layout.documents.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string> record =
            Fields(BuildBankRecord(ParseOrder(scanned.lines, scanned.layout, k)));
        ASSERT_EQ(record.size(), 34u);
        // Number, date, amount, payer's account, payee's account, payee's INN: fields 2, 3, 1, 13, 19, 18.
        const std::string fromRecord =
            record[1] + ";" + record[2] + ";" + record[0] + ";" + record[12] + ";" + record[18] + ";" + record[17];
        EXPECT_EQ(SentOrderKey(ValuesOfDocument(scanned.lines, scanned.layout.documents[k]).fields), fromRecord);
    }
    EXPECT_EQ(SentOrderKey(ValuesOfDocument(scanned.lines, scanned.layout.documents[1]).fields),
              Win1251("12,А;05022026;1500.00;40702810000000001234;40702810300000005678;7702000004"));
}

class SentJournalFile : public ::testing::Test {
protected:
    void SetUp() override {
        run.journalPath = SentJournalPath(dir.ProgramDir());
        run.logPath = dir.Write("log/log.txt", "earlier line\r\n").string();
        run.timeStamp = [] { return kStamp; };
        run.when = kRun;
    }
    std::string Journal() const { return ReadBytes(run.journalPath); }
    void WriteJournal(const std::string& utf8) const { dir.Write(kSentJournalFileName, Win1251(utf8)); }
    std::string Log() const { return Cp1251ToUtf8(ReadBytes(run.logPath)); }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    SentRun run;
};

TEST_F(SentJournalFile, AMissingJournalIsEmptyAndEachRunAddsItsOrdersWithItsTime) {
    EXPECT_EQ(SentJournal::Read(run.journalPath).GetState(), SentJournal::State::Missing);
    EXPECT_TRUE(SentJournal::Read(run.journalPath).IsUnderstood());

    run.when = kEarlierRun;
    ASSERT_TRUE(RecordSentOrders(run, {"1;19122026;100.00;A;B;7702000004", "2;19122026;5.00;A;C;"}).written);
    run.when = kRun;
    ASSERT_TRUE(RecordSentOrders(run, {"2;19122026;5.00;A;C;"}).written);
    EXPECT_EQ(Journal(), kHeader + "19.12.2026 09:05:41;1;19122026;100.00;A;B;7702000004\r\n"
                                   "19.12.2026 09:05:41;2;19122026;5.00;A;C;\r\n"
                                   "20.12.2026 10:15:02;2;19122026;5.00;A;C;\r\n");
    EXPECT_EQ(Log(), "earlier line\r\n");  // nothing to note
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"log", kSentJournalFileName}));

    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_EQ(journal.GetState(), SentJournal::State::Read);
    EXPECT_EQ(journal.DamagedLines(), 0);
    ASSERT_NE(journal.LastSent("1;19122026;100.00;A;B;7702000004"), nullptr);
    EXPECT_EQ(SentRunText(*journal.LastSent("1;19122026;100.00;A;B;7702000004")), "19.12.2026 09:05:41");
    ASSERT_NE(journal.LastSent("2;19122026;5.00;A;C;"), nullptr);
    EXPECT_EQ(SentRunText(*journal.LastSent("2;19122026;5.00;A;C;")), "20.12.2026 10:15:02");  // its last run
    EXPECT_EQ(journal.LastSent("1;19122026;100.00;A;B;"), nullptr);

    // A file of no bytes holds nothing to lose or misread: an empty journal.
    EXPECT_EQ(SentJournal::Parse("").GetState(), SentJournal::State::Read);
}

TEST_F(SentJournalFile, OnlyTheRunsOfTheLast400DaysAreKept) {
    WriteJournal("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
                 "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"
                 "15.11.2025 23:59:59;1;;;;;\r\n"    // 400 days before the run: gone
                 "16.11.2025 00:00:00;2;;;;;\r\n"    // 399 days: kept
                 "21.12.2026 08:00:00;3;;;;;\r\n");  // after the run's day (the clock was put back): kept
    const JournalUpdate update = RecordSentOrders(run, {"4;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_EQ(update.oldLeftOut, 1);
    EXPECT_EQ(Journal(), kHeader + "16.11.2025 00:00:00;2;;;;;\r\n21.12.2026 08:00:00;3;;;;;\r\n"
                                   "20.12.2026 10:15:02;4;;;;;\r\n");
}

TEST_F(SentJournalFile, DamagedLinesAreSkippedCountedAndLeftOutWhenItIsWrittenAgain) {
    WriteJournal("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
                 "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"
                 "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n"
                 "19.12.2026 09:05:41;2;19122026;100.00;A;B\r\n"     // a value short
                 "19.12.2026 09:05:41;3;19122026;100.00;A;B;C;D\r\n"  // one too many
                 "32.12.2026 09:05:41;4;19122026;100.00;A;B;C\r\n"   // no such day
                 "19.12.2026 24:00:00;5;19122026;100.00;A;B;C\r\n"   // no such time
                 "19.12.2026 9:05:41;6;19122026;100.00;A;B;C\r\n"    // not in the journal's form
                 "\r\n"                                              // empty: nothing lost, nothing counted
                 "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"  // not in its place
                 "19.12.2026 09:05:41;7;19122026;100.00;A;B;C\n");   // LF alone ends a line as well
    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_EQ(journal.GetState(), SentJournal::State::Read);
    EXPECT_EQ(journal.DamagedLines(), 6);
    EXPECT_EQ(journal.Entries().size(), 2u);
    EXPECT_NE(journal.LastSent("7;19122026;100.00;A;B;C"), nullptr);
    EXPECT_EQ(Cp1251ToUtf8(SentJournalProblemMessage("/p/sent-orders.txt", journal)),
              "В журнале экспортированных поручений «/p/sent-orders.txt» 6 строк повреждены и пропущены: документы "
              "сравнены с остальными строками. При следующей записи журнала поврежденные строки будут удалены.");
    EXPECT_THAT(Cp1251ToUtf8(SentJournalProblemMessage(
                    "j", SentJournal::Parse(kHeader + "19.12.2026 09:05:41;1;19122026\r\n"))),
                HasSubstr("«j» 1 строка повреждена и пропущена: "));

    const JournalUpdate update = RecordSentOrders(run, {"8;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_EQ(update.damagedLeftOut, 6);
    EXPECT_EQ(Journal(), kHeader + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n"
                                   "19.12.2026 09:05:41;7;19122026;100.00;A;B;C\r\n20.12.2026 10:15:02;8;;;;;\r\n");
    EXPECT_EQ(Log(), "earlier line\r\n" + kStamp + " - из журнала экспортированных поручений удалены поврежденные строки: 6\r\n");
}

TEST_F(SentJournalFile, AJournalItDoesNotUnderstandIsNeitherReadNorWritten) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // the start of what is told
    };
    const std::string entry = "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n";
    const Case cases[] = {
        {"a later version", Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n") + entry,
         "он записан другой версией программы (Kestrin Export: журнал выгруженных для банка поручений, версия 2)"},
        {"another file", "Dear diary\r\n" + entry, "это не журнал экспортированных поручений: его первая строка не «"},
        {"the journal turned into UTF-8 by an editor", Cp1251ToUtf8(kHeader + entry),
         "это не журнал экспортированных поручений"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kSentJournalFileName, c.bytes);
        const SentJournal journal = SentJournal::Read(run.journalPath);
        EXPECT_EQ(journal.GetState(), SentJournal::State::NotUnderstood);
        EXPECT_TRUE(journal.Entries().empty());
        EXPECT_THAT(Cp1251ToUtf8(journal.Problem()), ::testing::StartsWith(c.problem));
        EXPECT_THAT(Cp1251ToUtf8(SentJournalProblemMessage(run.journalPath, journal)),
                    ::testing::StartsWith("Журнал экспортированных поручений «" + run.journalPath +
                                          "» не прочитан: " + c.problem));

        const JournalUpdate update = RecordSentOrders(run, {"8;;;;;"});
        EXPECT_FALSE(update.written);
        EXPECT_EQ(Journal(), c.bytes);
        EXPECT_THAT(Cp1251ToUtf8(update.failure),
                    ::testing::StartsWith("Журнал экспортированных поручений «" + run.journalPath +
                                          "» не дополнен: он не прочитан (" + c.problem));
        EXPECT_THAT(Cp1251ToUtf8(update.failure), ::testing::EndsWith(") и оставлен как был"));
        EXPECT_THAT(Log(), HasSubstr(kStamp + " - журнал экспортированных поручений «" + run.journalPath +
                                     "» не дополнен: он не прочитан (" + c.problem));
        EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)),
                    HasSubstr("Файл для банка записан верно, но при следующем экспорте программа не узнает эти "
                              "поручения как уже экспортированные"));
        // What to do about it stays in the message.
        EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)),
                    ::testing::EndsWith("\nИсправьте файл журнала или переименуйте его: тогда программа начнет новый "
                                        "журнал."));
    }

    std::filesystem::remove(run.journalPath);
    std::filesystem::create_directory(run.journalPath);  // a folder of its name
    EXPECT_EQ(Cp1251ToUtf8(SentJournal::Read(run.journalPath).Problem()), "это не файл, а папка или устройство");
    EXPECT_FALSE(RecordSentOrders(run, {"8;;;;;"}).written);
    EXPECT_TRUE(std::filesystem::is_directory(run.journalPath));
}

TEST_F(SentJournalFile, AJournalThatCannotBeReadIsToldAndLeftAlone) {
    if (!PermissionsAreEnforced()) GTEST_SKIP() << "this user reads files whatever their permissions";
    const std::string before = kHeader + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n";
    dir.Write(kSentJournalFileName, before);
    std::filesystem::permissions(run.journalPath, std::filesystem::perms::none);
    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_FALSE(journal.IsUnderstood());
    EXPECT_EQ(journal.Problem(), Win1251("нет прав на его чтение (Cannot open file ") + run.journalPath + ")");
    EXPECT_FALSE(RecordSentOrders(run, {"8;;;;;"}).written);
    std::filesystem::permissions(run.journalPath, std::filesystem::perms::owner_all);
    EXPECT_EQ(Journal(), before);
}

TEST_F(SentJournalFile, AJournalThatCannotBeWrittenStaysAsItWasAndTheLogSaysWhy) {
    const std::string before = kHeader + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n";
    const WriteFault faults[] = {{kSentJournalFileName, WriteStep::Open},
                                 {kSentJournalFileName, WriteStep::Write, 40},
                                 {kSentJournalFileName, WriteStep::Sync},
                                 {kSentJournalFileName, WriteStep::Rename}};
    for (const WriteFault& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.step));
        dir.Write(kSentJournalFileName, before);
        dir.Write("log/log.txt", "");
        JournalUpdate update;
        {
            const ScopedWriteFault full(fault);
            update = RecordSentOrders(run, {"8;;;;;"});
        }
        EXPECT_FALSE(update.written);
        const std::string failure =
            "Не удалось записать журнал экспортированных поручений «" + run.journalPath + "»: на диске нет места (Disk full)";
        EXPECT_EQ(Cp1251ToUtf8(update.failure), failure);
        EXPECT_EQ(Cp1251ToUtf8(update.failureStep), "Освободите место на диске");
        EXPECT_EQ(Journal(), before);
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"log", kSentJournalFileName}));  // no copy left behind
        EXPECT_EQ(Log(), kStamp + " - не удалось записать журнал экспортированных поручений «" + run.journalPath +
                             "»: на диске нет места (Disk full)\r\n");
    }
    // A log that cannot be told either is said in the message.
    std::filesystem::remove(run.logPath);
    const ScopedWriteFault full({kSentJournalFileName, WriteStep::Rename});
    const JournalUpdate update = RecordSentOrders(run, {"8;;;;;"});
    EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)), HasSubstr("\nЗаписать это в log-файл тоже не удалось: не удалось записать строку в log-файл «"));
}

#ifndef _WIN32
// A child process runs an export and records it in the journal, as the
// program does, and is killed at moments spread over that work: whatever the
// moment, the bank file and the journal are each as they were or the run's,
// whole, and the journal is the run's only when the bank file is.
TEST(SentJournalKill, AKillAtAnyMomentOfARunLeavesTheJournalAsItWasOrWholeWithTheRun) {
    TempDir dir;
    std::vector<PaymentOrderValues> orders(400);
    for (std::size_t i = 0; i < orders.size(); ++i) orders[i].number = std::to_string(i + 1);
    LoadedFile file;
    file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf(orders)).string());

    ExportRunSetup setup;
    setup.exportPath = dir.Write("export/bank.txt", "old bank file\r\n").string();
    setup.logPath = dir.Write("log/log.txt", "").string();
    setup.docCount = file.DocCount();
    setup.readDocument = [&](int k, TPaymentOrder& order) { ReadOrder(file.Lines(), file.Layout(), k, order); };
    setup.timeStamp = [] { return kStamp; };
    SentRun run{SentJournalPath(dir.ProgramDir()), setup.logPath, setup.timeStamp, kRun};
    const std::vector<std::string> keys = SentOrderKeys(file.Lines(), file.Layout(), [](int) { return true; });

    // A journal of many earlier orders, so that writing it takes a while to be caught in.
    SentJournal earlier;
    std::vector<std::string> earlierKeys;
    for (int i = 0; i < 30000; ++i) earlierKeys.push_back(std::to_string(i) + ";19122026;100.00;A;B;C");
    earlier.Add(kEarlierRun, earlierKeys);
    const std::string journalBefore = earlier.Text();
    SentJournal after = SentJournal::Parse(journalBefore);
    after.Add(kRun, keys);
    const std::string journalAfter = after.Text();
    const std::string bankBefore = "old bank file\r\n";
    // Starts the run in a child process, from the files as they were, once it has begun.
    const auto runInChild = [&]() -> pid_t {
        dir.Write(kSentJournalFileName, journalBefore);
        dir.Write("export/bank.txt", bankBefore);
        int started[2];
        if (pipe(started) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(started[0]);
            const char go = 'g';
            (void)!write(started[1], &go, 1);
            const bool ok = RunExport(setup).outcome == ExportOutcome::Succeeded && RecordSentOrders(run, keys).written;
            _exit(ok ? 0 : 1);
        }
        close(started[1]);
        char go = 0;
        (void)!read(started[0], &go, 1);
        close(started[0]);
        return child;
    };

    // Once unkilled, to learn how long the work takes and what it leaves.
    const auto begun = std::chrono::steady_clock::now();
    const pid_t whole = runInChild();
    ASSERT_GT(whole, 0);
    int status = 0;
    ASSERT_EQ(waitpid(whole, &status, 0), whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto took = std::chrono::steady_clock::now() - begun;
    ASSERT_EQ(ReadBytes(run.journalPath), journalAfter);
    const std::string bankAfter = ReadBytes(setup.exportPath);
    ASSERT_NE(bankAfter, bankBefore);

    constexpr int kTrials = 20;
    int leftAsItWas = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t child = runInChild();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(took * trial / (kTrials - 4));  // the last few land after the end
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string journal = ReadBytes(run.journalPath);
        const std::string bank = ReadBytes(setup.exportPath);
        SCOPED_TRACE("trial " + std::to_string(trial));
        EXPECT_TRUE(bank == bankBefore || bank == bankAfter);
        if (journal == journalBefore) {
            ++leftAsItWas;
        } else {
            EXPECT_EQ(journal, journalAfter) << "the journal is neither the one before nor the run's";
            EXPECT_EQ(bank, bankAfter) << "the journal names orders the bank file lacks";
        }
        // Whatever copies a kill left beside it, the journal reads whole.
        const SentJournal read = SentJournal::Read(run.journalPath);
        EXPECT_EQ(read.DamagedLines(), 0);
        EXPECT_EQ(read.GetState(), SentJournal::State::Read);
    }
    EXPECT_GT(leftAsItWas, 0);  // at least the kill at once came before the journal was replaced
}
#endif

}  // namespace
