// The journal of the orders sent: an order's key and entry as the bank
// record has them, the file written after a run and read back (a journal of
// version 1 read as it is and written in the program's version), its 400
// days, damaged lines, journals it does not understand, writes that fail,
// and a run killed at any moment.
#include "core/sentorders/PendingRun.h"
#include "core/sentorders/RecordSentOrders.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"

#include "core/base/FileLock.h"
#include "core/base/FileReplacement.h"

#include "core/bankexport/BankRecord.h"
#include "core/bankexport/ExportRun.h"
#include "core/base/Cp1251.h"
#include "core/base/WriteFaults.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/LoadedFile.h"
#include "support/ExchangeFileBuilder.h"
#include "support/ChildProcess.h"
#include "support/HeldFile.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using ::testing::HasSubstr;

const LocalDateTime kRun{2026, 12, 20, 10, 15, 2, 0};
const LocalDateTime kEarlierRun{2026, 12, 19, 9, 5, 41, 0};
const std::string kStamp = "20.12.2026 10:15:02";
const std::string kJournalLock = std::string(kSentJournalFileName) + ".lock";
// The head of a journal of version 1, as the program wrote it before, and of the program's own version.
const std::string kHeaderOfVersion1 =
    Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
            "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n");
const std::string kHeader =
    Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
            "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n");
const std::string kBankFile = "C:\\Buh\\export\\bank.txt";
// The line of the test's run, kRun to kBankFile.
const std::string kRunLine = Win1251("Экспорт;") + kStamp + ";" + kBankFile + "\r\n";

std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    std::stringstream in(record);
    for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
    return fields;
}

// A run's entries are made once however often they are asked for, and made
// anew, never doubled, where their first going-through was broken off.
TEST(EntriesMadeOnce, AreMadeOnceAndHandedOutAlikeEachTime) {
    int made = 0;
    const EachSentEntry entries = EntriesMadeOnce([&made](const std::function<void(std::string_view)>& take) {
        ++made;
        take("A;1;;;;;");
        take("B;2;;;;;");
    });
    const auto taken = [&entries] {
        std::vector<std::string> all;
        entries([&all](std::string_view entry) { all.emplace_back(entry); });
        return all;
    };
    EXPECT_THROW(entries([](std::string_view entry) {
                     if (entry[0] == 'B') throw std::runtime_error("disk full");
                 }),
                 std::runtime_error);
    const std::vector<std::string> expected{"A;1;;;;;", "B;2;;;;;"};
    EXPECT_EQ(taken(), expected);
    EXPECT_EQ(taken(), expected);
    EXPECT_EQ(made, 2);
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
    // The entry puts the payee before the key, as the record writes it: trimmed, № as N, a ";" as ",".
    PaymentOrderValues named;
    named.payee = Win1251(" ООО «Ёлка» № 5; филиал\t");
    const ScannedText one = ScanText(ByteBuffer(ExchangeFileOf({named})), 1);
    const std::string entry = SentOrderEntry(ValuesOfDocument(one.lines, one.layout.documents[0]).fields);
    EXPECT_EQ(Cp1251ToUtf8(entry), "ООО «Елка» N 5, филиал;1;20122026;100.00;40702810000000001234;40702810300000005678;"
                                   "7702000004");
    EXPECT_EQ(Cp1251ToUtf8(std::string(PayeeOfEntry(entry))), "ООО «Елка» N 5, филиал");
    EXPECT_EQ(KeyOfEntry(entry), SentOrderKey(ValuesOfDocument(one.lines, one.layout.documents[0]).fields));
}

class SentJournalFile : public ::testing::Test {
protected:
    void SetUp() override {
        run.journalPath = SentJournalPath(dir.ProgramDir());
        run.logPath = dir.Write("log/log.txt", "earlier line\r\n").string();
        run.timeStamp = [] { return kStamp; };
        run.when = kRun;
        run.bankFile = kBankFile;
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
    run.bankFile = "/home/buh/bank.txt";
    ASSERT_TRUE(RecordSentOrders(run, {"Alpha;1;19122026;100.00;A;B;7702000004", ";2;19122026;5.00;A;C;"}).written);
    run.when = kRun;
    run.bankFile = kBankFile;
    ASSERT_TRUE(RecordSentOrders(run, {"Gamma;2;19122026;5.00;A;C;"}).written);
    EXPECT_EQ(Journal(), kHeader + Win1251("Экспорт;19.12.2026 09:05:41;/home/buh/bank.txt\r\n") +
                             "19.12.2026 09:05:41;Alpha;1;19122026;100.00;A;B;7702000004\r\n"
                             "19.12.2026 09:05:41;;2;19122026;5.00;A;C;\r\n" +
                             kRunLine + "20.12.2026 10:15:02;Gamma;2;19122026;5.00;A;C;\r\n");
    EXPECT_EQ(Log(), "earlier line\r\n");  // nothing to note
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"log", kSentJournalFileName, kJournalLock}));

    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_EQ(journal.GetState(), SentJournal::State::Read);
    EXPECT_EQ(journal.Version(), 2);
    EXPECT_EQ(journal.DamagedLines(), 0);
    ASSERT_EQ(journal.Runs().size(), 2u);
    EXPECT_EQ(journal.BankFileOf(0), "/home/buh/bank.txt");
    EXPECT_EQ(journal.BankFileOf(1), kBankFile);
    ASSERT_EQ(journal.Entries().size(), 3u);
    EXPECT_EQ(journal.Entries()[0].payee, "Alpha");
    EXPECT_EQ(journal.Entries()[1].payee, "");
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
    const JournalUpdate update = RecordSentOrders(run, {";4;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_EQ(update.oldLeftOut, 1);
    // Written in the program's version: the orders of version 1 with no payee, the run with its line.
    EXPECT_EQ(Journal(), kHeader + "16.11.2025 00:00:00;;2;;;;;\r\n21.12.2026 08:00:00;;3;;;;;\r\n" + kRunLine +
                             "20.12.2026 10:15:02;;4;;;;;\r\n");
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
                    "j", SentJournal::Parse(kHeaderOfVersion1 + "19.12.2026 09:05:41;1;19122026\r\n"))),
                HasSubstr("«j» 1 строка повреждена и пропущена: "));

    const JournalUpdate update = RecordSentOrders(run, {";8;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_EQ(update.damagedLeftOut, 6);
    EXPECT_EQ(Journal(), kHeader + "19.12.2026 09:05:41;;1;19122026;100.00;A;B;C\r\n"
                                   "19.12.2026 09:05:41;;7;19122026;100.00;A;B;C\r\n" +
                             kRunLine + "20.12.2026 10:15:02;;8;;;;;\r\n");
    EXPECT_EQ(Log(), "earlier line\r\n" + kStamp + " - из журнала экспортированных поручений удалены поврежденные строки: 6\r\n");
}

// A line that would lose its order's mark without a word: the key holds what
// no order's value holds, or the file ends inside the line. Each is counted
// as damaged, told, and left out when the journal is next written.
TEST_F(SentJournalFile, KeysThatNoOrderHasAndALineCutShortAreDamaged) {
    const std::string good = "19.12.2026 09:05:41;1;19122026;100.00;A;B;7702000004";
    const std::string goodWritten = "19.12.2026 09:05:41;;1;19122026;100.00;A;B;7702000004";
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"a NUL in the key", "19.12.2026 09:05:41;2;19122026;1" + std::string(1, '\0') + "0.00;A;B;7702000004\r\n"},
        {"a CR inside the key", "19.12.2026 09:05:41;3;19122026;100.00;A;B\r;7702000004\r\n"},
        {"a CR before the line's CR LF", "19.12.2026 09:05:41;4;19122026;100.00;A;B;7702000004\r\r\n"},
        {"the file ends inside the INN", "19.12.2026 09:05:41;5;19122026;100.00;A;B;77020"},
        {"the file ends between CR and LF", "19.12.2026 09:05:41;6;19122026;100.00;A;B;7702000004\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kSentJournalFileName, kHeaderOfVersion1 + good + "\r\n" + c.line);
        const SentJournal journal = SentJournal::Read(run.journalPath);
        EXPECT_EQ(journal.DamagedLines(), 1);
        EXPECT_EQ(journal.EntryCount(), 1);
        EXPECT_NE(journal.LastSent("1;19122026;100.00;A;B;7702000004"), nullptr);
        EXPECT_THAT(Cp1251ToUtf8(SentJournalProblemMessage("j", journal)), HasSubstr("1 строка повреждена и пропущена"));
        const JournalUpdate update = RecordSentOrders(run, {";8;;;;;"});
        EXPECT_EQ(update.damagedLeftOut, 1);
        EXPECT_EQ(Journal(), kHeader + goodWritten + "\r\n" + kRunLine + kStamp + ";;8;;;;;\r\n");
    }
    // A key with a line end is no key of the journal's, even one its line's end would seem to close.
    EXPECT_EQ(SentJournal::Parse(kHeaderOfVersion1 + good + "\r\n").LastRunOf("1;19122026;100.00;A;B;7702000004\r"),
              -1);
}

// An editor that ends lines with a CR alone: the journal reads as it would
// with CR LF, and is written with CR LF again; an LF inside one of its lines
// is damage. Its first line is found as such too, so a later version's is
// quoted alone, and a first line of megabytes only by its start.
TEST_F(SentJournalFile, CrLineEndsAreLineEndsAndABadFirstLineIsQuotedByItsStart) {
    std::string crOnly =
        kHeaderOfVersion1 + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n19.12.2026 09:05:41;2;;;;;\r\n";
    for (std::size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) crOnly.replace(at, 2, "\r");
    dir.Write(kSentJournalFileName, crOnly + "19.12.2026 09:05:41;3;;;\n;;\r");
    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_EQ(journal.GetState(), SentJournal::State::Read);
    EXPECT_EQ(journal.EntryCount(), 2);
    EXPECT_EQ(journal.DamagedLines(), 1);
    EXPECT_NE(journal.LastSent("1;19122026;100.00;A;B;C"), nullptr);
    ASSERT_TRUE(RecordSentOrders(run, {";8;;;;;"}).written);
    EXPECT_EQ(Journal(), kHeader + "19.12.2026 09:05:41;;1;19122026;100.00;A;B;C\r\n19.12.2026 09:05:41;;2;;;;;\r\n" +
                             kRunLine + kStamp + ";;8;;;;;\r\n");

    const std::string later = Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 3");
    EXPECT_EQ(Cp1251ToUtf8(SentJournal::Parse(later + "\r" + std::string(5000000, 'x')).Problem()),
              "он записан другой версией программы (Kestrin Export: журнал выгруженных для банка поручений, версия 3), "
              "которой эта версия не понимает");
    const std::string huge = later + std::string(10000000, 'x') + "\r\n";
    const std::string told = SentJournal::Parse(huge).Problem();
    EXPECT_LT(told.size(), 300u);
    EXPECT_THAT(Cp1251ToUtf8(told), HasSubstr("версия 3xxxxxxxx"));
    EXPECT_THAT(Cp1251ToUtf8(told), HasSubstr("xxx…), которой"));
}

// What a run leaves out of the journal is logged. A computer's date more than
// 400 days past the newest run would leave out everything: nothing is, and
// the user is told the date looks wrong.
TEST_F(SentJournalFile, WhatIsLeftOutIsLoggedAndAClockFarAheadLeavesOutNothing) {
    const std::string journal = kHeaderOfVersion1 + "01.10.2025 08:00:00;1;;;;;\r\n15.11.2025 23:59:59;2;;;;;\r\n"
                                                    "16.11.2025 00:00:00;3;;;;;\r\n";
    WriteJournal(Cp1251ToUtf8(journal));
    JournalUpdate update = RecordSentOrders(run, {";4;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_EQ(update.oldLeftOut, 2);
    EXPECT_FALSE(update.clockLooksWrong);
    EXPECT_EQ(JournalUpdateMessage(update), "");
    EXPECT_EQ(Log(), "earlier line\r\n" + kStamp +
                         " - из журнала экспортированных поручений удалены строки экспортов старше 400 дней "
                         "(с 01.10.2025 по 15.11.2025): 2\r\n");

    dir.Write("log/log.txt", "");
    WriteJournal(Cp1251ToUtf8(journal));
    run.when = LocalDateTime{2026, 12, 22, 9, 0, 0, 0};  // 401 days after the newest run, 16.11.2025
    update = RecordSentOrders(run, {";4;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_TRUE(update.clockLooksWrong);
    EXPECT_EQ(update.oldLeftOut, 0);
    EXPECT_EQ(Journal(), kHeader + "01.10.2025 08:00:00;;1;;;;;\r\n15.11.2025 23:59:59;;2;;;;;\r\n"
                                   "16.11.2025 00:00:00;;3;;;;;\r\n" +
                             Win1251("Экспорт;22.12.2026 09:00:00;") + kBankFile +
                             "\r\n22.12.2026 09:00:00;;4;;;;;\r\n");
    EXPECT_EQ(Cp1251ToUtf8(JournalUpdateMessage(update)),
              "\nДата компьютера больше чем на 400 дней позже последнего экспорта в журнале экспортированных поручений "
              "(16.11.2025): похоже, она неверна. Старые строки журнала не удалены; проверьте дату и время компьютера.");
    EXPECT_EQ(Log(), kStamp + " - дата компьютера больше чем на 400 дней позже последнего экспорта в журнале "
                              "(16.11.2025): похоже, она неверна; старые строки журнала не удалены\r\n");
}

// A journal is never written larger than the program reads: the oldest runs
// make way for the new one, and a run that does not fit alone leaves the
// journal as it was; each is told.
TEST_F(SentJournalFile, AJournalAtItsLimitMakesWayOrIsLeftAsItWasBeforeItIsWritten) {
    const std::string first = "01.12.2026 08:00:00;;1;;;;;\r\n", second = "02.12.2026 08:00:00;;2;;;;;\r\n",
                      third = "03.12.2026 08:00:00;;3;;;;;\r\n", added = kRunLine + kStamp + ";;4;;;;;\r\n";
    const std::string before = kHeader + second + first + third;  // not in the order of the runs
    run.maxJournalBytes = kHeader.size() + 2 * first.size() + added.size();
    WriteJournal(Cp1251ToUtf8(before));
    JournalUpdate update = RecordSentOrders(run, {";4;;;;;"});
    ASSERT_TRUE(update.written);
    EXPECT_EQ(update.leftOutForSize, 1);
    EXPECT_EQ(Journal(), kHeader + second + third + added);
    EXPECT_LE(Journal().size(), run.maxJournalBytes);
    EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)),
                HasSubstr("достиг 256 МБ: из него удалены самые старые экспорты (по 01.12.2026)"));
    EXPECT_THAT(Log(), HasSubstr("удалены строки самых старых экспортов (по 01.12.2026), чтобы журнал не превысил 256 МБ: 1"));

    WriteJournal(Cp1251ToUtf8(before));
    run.maxJournalBytes = kHeader.size() + added.size() - 1;
    update = RecordSentOrders(run, {";4;;;;;"});
    EXPECT_FALSE(update.written);
    EXPECT_EQ(Journal(), before);
    EXPECT_THAT(Cp1251ToUtf8(update.failure), HasSubstr("не помещаются в журнал (он стал бы больше 256 МБ)"));
}

// Another program holds the journal's lock across its own read, addition and
// replacement, begun before ours: our run waits for it, reads the journal
// again and keeps both runs. (Without the lock, ours would write the journal
// first and the other's replacement, made from what it read before, would
// drop our run.)
TEST_F(SentJournalFile, TwoWritersUnderTheLockKeepBothRuns) {
    WriteJournal(Cp1251ToUtf8(kHeader + "19.12.2026 09:05:41;;1;;;;;\r\n"));
    FileLock other;
    ASSERT_TRUE(other.TryTake(SentJournalLockPath(run.journalPath)));
    const std::string readByOther = Journal();
    JournalUpdate ours;
    std::thread runOfOurs([&] { ours = RecordSentOrders(run, {";ours;;;;;"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ReplaceFileContents(run.journalPath, readByOther + "19.12.2026 10:00:00;;theirs;;;;;\r\n");
    other.Release();
    runOfOurs.join();
    ASSERT_TRUE(ours.written) << Cp1251ToUtf8(ours.failure);
    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_NE(journal.LastSent("theirs;;;;;"), nullptr);
    EXPECT_NE(journal.LastSent("ours;;;;;"), nullptr);
    EXPECT_NE(journal.LastSent("1;;;;;"), nullptr);
}

TEST_F(SentJournalFile, ALockNotLetGoInTimeIsToldAsTheJournalInUse) {
    WriteJournal(Cp1251ToUtf8(kHeader));
    FileLock other;
    ASSERT_TRUE(other.TryTake(SentJournalLockPath(run.journalPath)));
    FileLock second;  // a second holder, in the same process too, does not get it
    EXPECT_FALSE(second.Take(SentJournalLockPath(run.journalPath), std::chrono::milliseconds(50)));
    other.Release();
    EXPECT_TRUE(second.TryTake(SentJournalLockPath(run.journalPath)));
}

TEST_F(SentJournalFile, AFolderThatCannotKeepTheRenameIsAFailureToWriteTheJournal) {
    WriteJournal(Cp1251ToUtf8(kHeader));
    JournalUpdate update;
    {
        const ScopedWriteFault failing({kSentJournalFileName, WriteStep::FolderSync});
        update = RecordSentOrders(run, {";8;;;;;"});
    }
    EXPECT_FALSE(update.written);
    EXPECT_THAT(Cp1251ToUtf8(update.failure),
                ::testing::StartsWith("Не удалось записать журнал экспортированных поручений «" + run.journalPath +
                                      "»: ошибка диска или системы (I/O error "));
    EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)), HasSubstr("не экспортируйте их повторно"));
}

// A run recorded as pending and not confirmed is found at the next start,
// with its orders and whether the bank file is the run's; a record whose run
// the journal holds goes by itself; the answers confirm or drop it.
TEST_F(SentJournalFile, APendingRunIsFoundWithItsOrdersAndConfirmedOrDropped) {
    const std::string bank = dir.Write("export/bank.txt", "new bank file\r\n").string();
    FileStamp stamp;
    ASSERT_TRUE(StampOf(bank, stamp));
    const std::vector<std::string> entries = {Win1251("ООО «Альфа»;105;19122026;1500.00;A;B;7728654321"),
                                              ";106;19122026;7.50;A;C;"};
    const auto each = [&](const std::function<void(std::string_view)>& take) {
        for (const std::string& entry : entries) take(entry);
    };
    EXPECT_TRUE(FindPendingRuns(run.journalPath).empty());
    EXPECT_FALSE(HasPendingRecords(run.journalPath));
    const std::string record = RecordPendingRun(run, bank, stamp, each);
    EXPECT_TRUE(HasPendingRecords(run.journalPath));
    std::vector<PendingRun> found = FindPendingRuns(run.journalPath);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].recordPath, record);
    EXPECT_EQ(found[0].entries, entries);
    EXPECT_EQ(SentRunText(found[0].when), kStamp);
    EXPECT_EQ(found[0].bankFile, bank);
    EXPECT_TRUE(BankFileIsTheRuns(found[0]));
    EXPECT_EQ(Cp1251ToUtf8(PendingRunQuestion(found[0])),
              "Экспорт 20.12.2026 в 10:15 был прерван: возможно, эти документы уже в файле для банка «" + bank +
                  "», но в журнале экспортированных поручений они не отмечены (2 документа):\n№ 105 на сумму 1500.00\n"
                  "№ 106 на сумму 7.50\nФайл для банка — тот, что записал этот экспорт.\nЕсли этот файл загружен или "
                  "будет загружен в «Банк-клиент», отметьте документы как экспортированные, чтобы программа не выгрузила "
                  "их повторно.");
    dir.Write("export/bank.txt", "another bank file\r\n");
    EXPECT_FALSE(BankFileIsTheRuns(found[0]));

    ASSERT_TRUE(ConfirmPendingRun(found[0], run.journalPath, run.logPath, run.timeStamp).written);
    EXPECT_FALSE(std::filesystem::exists(record));
    // Its orders go into the journal with their payees, the run's time and its bank file.
    const SentJournal confirmed = SentJournal::Read(run.journalPath);
    EXPECT_EQ(SentRunText(*confirmed.LastSent(KeyOfEntry(entries[1]))), kStamp);
    EXPECT_EQ(confirmed.BankFileOf(0), bank);
    EXPECT_EQ(confirmed.Entries()[0].payee, Win1251("ООО «Альфа»"));

    // A record the program wrote before, of version 1, is read as well: its orders have no payee.
    const std::string recordOfVersion1 = run.journalPath + ".pending-0000abcd";
    dir.Write(std::filesystem::path(recordOfVersion1).filename().string(),
              Win1251("Kestrin Export: экспорт, не записанный в журнал, версия 1\r\nФайл для банка;5;7;") + bank +
                  "\r\n21.12.2026 07:00:00;107;19122026;1.00;A;D;\r\n");
    found = FindPendingRuns(run.journalPath);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].entries, std::vector<std::string>{";107;19122026;1.00;A;D;"});
    DropPendingRun(found[0]);

    // The journal holds the run already (the program stopped before the record went): it goes by itself.
    const std::string recorded = RecordPendingRun(run, bank, stamp, each);
    EXPECT_TRUE(FindPendingRuns(run.journalPath).empty());
    EXPECT_FALSE(std::filesystem::exists(recorded));

    run.when = LocalDateTime{2026, 12, 21, 8, 0, 0, 0};
    RecordPendingRun(run, bank, stamp, each);
    found = FindPendingRuns(run.journalPath);
    ASSERT_EQ(found.size(), 1u);
    DropPendingRun(found[0]);
    EXPECT_TRUE(FindPendingRuns(run.journalPath).empty());
    EXPECT_FALSE(HasPendingRecords(run.journalPath));
    EXPECT_EQ(SentRunText(*SentJournal::Read(run.journalPath).LastSent(KeyOfEntry(entries[1]))),
              kStamp);  // not the dropped run's
}

// Orders marked as not reaching the bank stay in the journal but are no
// longer sent: a look-up finds the last run that sent them unmarked, or
// none. The program writes the marks first; a journal with a mark after the
// orders it concerns (an editor's) reads the same.
TEST_F(SentJournalFile, OrdersMarkedAsNotReachingTheBankAreThereButNoLongerSent) {
    const std::string marks = Win1251("Не дошло до банка;21.12.2026 09:00:00;19.12.2026 09:05:41\r\n"
                                      "Не дошло до банка;21.12.2026 09:10:00;20.12.2026 10:15:02;X;;;;;\r\n");
    const std::string orders = Win1251("Экспорт;19.12.2026 09:05:41;old.txt\r\n") +
                               "19.12.2026 09:05:41;;k1;;;;;\r\n19.12.2026 09:05:41;;k2;;;;;\r\n" + kRunLine +
                               "20.12.2026 10:15:02;;X;;;;;\r\n20.12.2026 10:15:02;;Y;;;;;\r\n"
                               "18.12.2026 08:00:00;;X;;;;;\r\n";
    for (const std::string& text : {kHeader + marks + orders, kHeader + orders + marks}) {
        const SentJournal journal = SentJournal::Parse(text);
        ASSERT_EQ(journal.DamagedLines(), 0);
        EXPECT_EQ(journal.EntryCount(), 5);
        EXPECT_EQ(journal.LastSent("k1;;;;;"), nullptr);  // the whole run is marked
        EXPECT_EQ(journal.LastSent("k2;;;;;"), nullptr);
        ASSERT_NE(journal.LastSent("X;;;;;"), nullptr);  // marked in its last run: the run before it counts
        EXPECT_EQ(SentRunText(*journal.LastSent("X;;;;;")), "18.12.2026 08:00:00");
        ASSERT_NE(journal.LastSent("Y;;;;;"), nullptr);
        EXPECT_EQ(SentRunText(*journal.LastSent("Y;;;;;")), kStamp);
        ASSERT_EQ(journal.NotReached().size(), 2u);
        EXPECT_EQ(journal.NotReached()[1].key, "X;;;;;");
        std::vector<bool> notReached;
        for (const SentEntry& entry : journal.Entries()) notReached.push_back(entry.notReached);
        EXPECT_EQ(notReached, (std::vector<bool>{true, true, true, false, false}));
        // Written again, the marks come first.
        EXPECT_EQ(journal.Text(), kHeader + marks + orders);
    }

    // A run adds to it as to any other: the marks first, then the lines in their order; a mark goes with its run.
    WriteJournal(Cp1251ToUtf8(kHeader + orders + marks));
    run.when = LocalDateTime{2027, 12, 20, 8, 0, 0, 0};  // 365 days after the runs of 20.12.2026, 366 after 19.12
    const std::string later = Win1251("Экспорт;20.12.2027 08:00:00;") + kBankFile + "\r\n20.12.2027 08:00:00;;Z;;;;;\r\n";
    ASSERT_TRUE(RecordSentOrders(run, {";Z;;;;;"}).written);
    EXPECT_EQ(Journal(), kHeader + marks + orders + later);
    run.when = LocalDateTime{2028, 1, 23, 8, 0, 0, 0};  // 400 days after 19.12.2026 and 399 after 20.12.2026
    ASSERT_TRUE(RecordSentOrders(run, {";Z;;;;;"}).written);
    EXPECT_EQ(Journal(), kHeader + Win1251("Не дошло до банка;21.12.2026 09:10:00;20.12.2026 10:15:02;X;;;;;\r\n") +
                             kRunLine + "20.12.2026 10:15:02;;X;;;;;\r\n20.12.2026 10:15:02;;Y;;;;;\r\n" + later +
                             Win1251("Экспорт;23.01.2028 08:00:00;") + kBankFile + "\r\n23.01.2028 08:00:00;;Z;;;;;\r\n");
}

// The lines of version 2 that do not read: a run's line or a mark without
// its times, an order's line without its payee, a NUL in a payee or a bank
// file; each is damaged, counted and left out when the journal is next
// written. Lines of the new kinds mean nothing in a journal of version 1.
TEST_F(SentJournalFile, LinesOfTheNewKindsThatDoNotReadAreDamaged) {
    const std::string good = "20.12.2026 10:15:02;P;1;;;;;\r\n";
    const std::string damaged[] = {
        Win1251("Экспорт;20.12.2026 10:15\r\n"),
        Win1251("Экспорт;20.12.2026 10:15:02\r\n"),
        Win1251("Экспорт;20.12.2026 10:15:02;a") + std::string(1, '\0') + "b\r\n",
        Win1251("Не дошло до банка;21.12.2026 09:00:00;\r\n"),
        Win1251("Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;1;;\r\n"),
        Win1251("Не дошло до банка;21.12.2026 09:00:00\r\n"),
        "20.12.2026 10:15:02;1;;;;;\r\n",
        "20.12.2026 10:15:02;P" + std::string(1, '\0') + ";2;;;;;\r\n",
    };
    std::string text = kHeader + good;
    for (const std::string& line : damaged) text += line;
    const SentJournal journal = SentJournal::Parse(text);
    EXPECT_EQ(journal.DamagedLines(), static_cast<int>(std::size(damaged)));
    EXPECT_EQ(journal.EntryCount(), 1);
    EXPECT_TRUE(journal.NotReached().empty());
    dir.Write(kSentJournalFileName, text);
    const JournalUpdate update = RecordSentOrders(run, {";8;;;;;"});
    EXPECT_EQ(update.damagedLeftOut, static_cast<int>(std::size(damaged)));
    EXPECT_EQ(Journal(), kHeader + good + kRunLine + kStamp + ";;8;;;;;\r\n");

    const SentJournal old = SentJournal::Parse(kHeaderOfVersion1 + kRunLine +
                                               Win1251("Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02\r\n"));
    EXPECT_EQ(old.DamagedLines(), 2);
}

TEST_F(SentJournalFile, OnlyTheCopiesAKilledRunLeftOfTheFileAreRemoved) {
    const char* left[] = {"sent-orders.txt.~0123abcd.tmp", "sent-orders.txt.~DEADBEEF.tmp"};
    const char* kept[] = {"sent-orders.txt.~0123abc.tmp", "sent-orders.txt.~0123abcg.tmp", "other.txt.~0123abcd.tmp",
                          "sent-orders.txt.~0123abcd.tmp.txt", "sent-orders.txt.pending-0123abcd"};
    for (const char* name : left) dir.Write(name, "copy");
    for (const char* name : kept) dir.Write(name, "theirs");
    EXPECT_EQ(RemoveLeftCopies(run.journalPath), 2);
    for (const char* name : left) EXPECT_FALSE(std::filesystem::exists(dir.Path() / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir.Path() / name)) << name;
}

TEST_F(SentJournalFile, AJournalItDoesNotUnderstandIsNeitherReadNorWritten) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // the start of what is told
    };
    const std::string entry = "19.12.2026 09:05:41;;1;19122026;100.00;A;B;C\r\n";
    const Case cases[] = {
        {"a later version", Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 3\r\n") + entry,
         "он записан другой версией программы (Kestrin Export: журнал выгруженных для банка поручений, версия 3)"},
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

        const JournalUpdate update = RecordSentOrders(run, {";8;;;;;"});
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
    EXPECT_FALSE(RecordSentOrders(run, {";8;;;;;"}).written);
    EXPECT_TRUE(std::filesystem::is_directory(run.journalPath));
}

TEST_F(SentJournalFile, AJournalThatCannotBeReadIsToldAndLeftAlone) {
    if (!PermissionsAreEnforced()) GTEST_SKIP() << "this user reads files whatever their permissions";
    const std::string before = kHeaderOfVersion1 + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n";
    dir.Write(kSentJournalFileName, before);
    std::filesystem::permissions(run.journalPath, std::filesystem::perms::none);
    const SentJournal journal = SentJournal::Read(run.journalPath);
    EXPECT_FALSE(journal.IsUnderstood());
    EXPECT_EQ(journal.Problem(), Win1251("нет прав на его чтение (Cannot open file ") + run.journalPath + ")");
    EXPECT_FALSE(RecordSentOrders(run, {";8;;;;;"}).written);
    std::filesystem::permissions(run.journalPath, std::filesystem::perms::owner_all);
    EXPECT_EQ(Journal(), before);
}

TEST_F(SentJournalFile, AJournalThatCannotBeWrittenStaysAsItWasAndTheLogSaysWhy) {
    const std::string before = kHeaderOfVersion1 + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n";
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
            update = RecordSentOrders(run, {";8;;;;;"});
        }
        EXPECT_FALSE(update.written);
        const std::string failure =
            "Не удалось записать журнал экспортированных поручений «" + run.journalPath + "»: на диске нет места (Disk full)";
        EXPECT_EQ(Cp1251ToUtf8(update.failure), failure);
        EXPECT_EQ(Cp1251ToUtf8(update.failureStep), "Освободите место на диске");
        EXPECT_EQ(Journal(), before);
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"log", kSentJournalFileName, kJournalLock}));  // no copy left behind
        EXPECT_EQ(Log(), kStamp + " - не удалось записать журнал экспортированных поручений «" + run.journalPath +
                             "»: на диске нет места (Disk full)\r\n");
    }
    // A log that cannot be told either is said in the message.
    std::filesystem::remove(run.logPath);
    const ScopedWriteFault full({kSentJournalFileName, WriteStep::Rename});
    const JournalUpdate update = RecordSentOrders(run, {";8;;;;;"});
    EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)), HasSubstr("\nЗаписать это в log-файл тоже не удалось: не удалось записать строку в log-файл «"));
}

// A journal open in another program: the run is told that cause and what to
// do, whether the holder lets it be read (a spreadsheet) or not even that.
TEST_F(SentJournalFile, AJournalAnotherProgramHoldsIsToldByThatCause) {
    const std::string before = kHeaderOfVersion1 + "19.12.2026 09:05:41;1;19122026;100.00;A;B;C\r\n";
    const std::string step = "Закройте программу, в которой открыт журнал (например, Excel)";
    const std::string notWritten = "Не удалось записать журнал экспортированных поручений «" + run.journalPath +
                                   "»: файл занят другой программой (";
    const std::string notRead = "Журнал экспортированных поручений «" + run.journalPath +
                                "» не дополнен: он не прочитан (файл занят другой программой (";
    struct Hold {
        const char* name;
        std::string failure;
        unsigned long share;
    };
#ifdef _WIN32
    const Hold holds[] = {{"shared for reading", notWritten, FILE_SHARE_READ}, {"not shared", notRead, 0}};
#else
    const Hold holds[] = {{"held as Windows holds it", notWritten, 0}};
#endif
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        dir.Write(kSentJournalFileName, before);
        JournalUpdate update;
        {
#ifdef _WIN32
            const HeldFile holder(run.journalPath, hold.share);
            ASSERT_TRUE(holder.IsHeld());
#else
            const ScopedWriteFault holder({kSentJournalFileName, WriteStep::Rename, 0, true});
#endif
            update = RecordSentOrders(run, {";8;;;;;"});
        }
        EXPECT_FALSE(update.written);
        EXPECT_THAT(Cp1251ToUtf8(update.failure), ::testing::StartsWith(hold.failure));
        EXPECT_THAT(Cp1251ToUtf8(JournalUpdateMessage(update)),
                    ::testing::EndsWith("не экспортируйте их повторно.\n" + step + "."));
        EXPECT_EQ(Journal(), before);
    }
#ifdef _WIN32
    // Not read at a load either: the user is told to close it, not to rename it.
    const HeldFile holder(run.journalPath);
    EXPECT_THAT(Cp1251ToUtf8(SentJournalProblemMessage(run.journalPath, SentJournal::Read(run.journalPath))),
                ::testing::EndsWith("и не допишет в этот журнал новые. " + step + ", и нажмите «Обновить»."));
#endif
}

#ifndef _WIN32
// A child process runs an export and records it in the journal, as the
// program does (the run recorded as pending before the bank file is
// replaced, confirmed in the journal after), and is killed at moments spread
// over that work: whatever the moment, the bank file and the journal are each
// as they were or the run's, whole, and the journal is the run's only when
// the bank file is; a new bank file whose orders the journal lacks is found
// as a pending run at the next start; and the copies a kill left go then.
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
    SentRun run;
    run.journalPath = SentJournalPath(dir.ProgramDir());
    run.logPath = setup.logPath;
    run.timeStamp = setup.timeStamp;
    run.when = kRun;
    run.bankFile = setup.exportPath;
    const std::vector<std::string> entries = SentOrderEntries(file.Lines(), file.Layout(), [](int) { return true; });
    const EachSentEntry eachEntry = [&](const std::function<void(std::string_view)>& take) {
        for (const std::string& entry : entries) take(entry);
    };

    // A journal of many earlier orders, so that writing it takes a while to be caught in.
    SentJournal earlier;
    std::vector<std::string> earlierEntries;
    for (int i = 0; i < 30000; ++i) earlierEntries.push_back("Payee;" + std::to_string(i) + ";19122026;100.00;A;B;C");
    earlier.Add(kEarlierRun, earlierEntries, "/earlier/bank.txt");
    const std::string journalBefore = earlier.Text();
    SentJournal after = SentJournal::Parse(journalBefore);
    after.Add(kRun, entries, setup.exportPath);
    const std::string journalAfter = after.Text();
    const std::string bankBefore = "old bank file\r\n";
    // Starts the run in a child process, from the files as they were, once it has begun.
    const auto runInChild = [&]() -> pid_t {
        dir.Write(kSentJournalFileName, journalBefore);
        dir.Write("export/bank.txt", bankBefore);
        return StartInChild([&] {
            ExportRunSetup pending = setup;
            SentRun recorded = run;
            pending.beforeReplacing = [&](const FileStamp& newBankFile) {
                recorded.pendingRecord = RecordPendingRun(recorded, setup.exportPath, newBankFile, eachEntry);
            };
            const bool ok =
                RunExport(pending).outcome == ExportOutcome::Succeeded && RecordSentOrders(recorded, entries).written;
            return ok ? 0 : 1;
        });
    };

    // Once unkilled, to learn how long the work takes and what it leaves.
    const auto begun = std::chrono::steady_clock::now();
    const pid_t whole = runInChild();
    ASSERT_GT(whole, 0);
    ASSERT_TRUE(ChildSucceeded(whole));
    int status = 0;
    const auto took = std::chrono::steady_clock::now() - begun;
    ASSERT_EQ(ReadBytes(run.journalPath), journalAfter);
    const std::string bankAfter = ReadBytes(setup.exportPath);
    ASSERT_NE(bankAfter, bankBefore);
    ASSERT_TRUE(FindPendingRuns(run.journalPath).empty());

    // What the folders hold once the next start has cleared up after a kill.
    const auto names = [](const std::filesystem::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> programFolder = names(dir.Path());
    constexpr int kTrials = 20;
    int leftAsItWas = 0, pendingFound = 0;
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
        // The next start: a new bank file whose orders the journal lacks is a run to ask about.
        const std::vector<PendingRun> pending = FindPendingRuns(run.journalPath);
        if (bank == bankAfter && journal == journalBefore) {
            ++pendingFound;
            ASSERT_EQ(pending.size(), 1u) << "the bank file holds orders the journal lacks, and nothing says so";
            EXPECT_EQ(pending[0].entries, entries);
            EXPECT_TRUE(BankFileIsTheRuns(pending[0]));
        }
        if (journal == journalAfter) {
            EXPECT_TRUE(pending.empty());
        }
        for (const PendingRun& run : pending) DropPendingRun(run);
        RemoveLeftCopies(run.journalPath);
        RemoveLeftCopies(setup.exportPath);
        EXPECT_EQ(names(dir.Path()), programFolder);
        EXPECT_EQ(names(dir.Path() / "export"), std::vector<std::string>{"bank.txt"});
    }
    EXPECT_GT(leftAsItWas, 0);  // at least the kill at once came before the journal was replaced
    RecordProperty("pendingRunsFound", pendingFound);
}
#endif

}  // namespace
