#include "core/bankexport/ExportRun.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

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
const std::string kEarlierLog = "earlier line\r\n";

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

class ExportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        setup.exportPath = dir.Write("export/bank.txt", "old contents\r\n").string();
        setup.logPath = dir.Write("log/log.txt", kEarlierLog).string();
        setup.docCount = 2;
        setup.parseDocument = [this](int k) {
            parsed.push_back(k);
            return Orders().at(static_cast<std::size_t>(k));
        };
        setup.timeStamp = [] { return kStamp; };
    }
    std::string Bank() const { return Cp1251ToUtf8(ReadBytes(setup.exportPath)); }
    std::string Log() const { return Cp1251ToUtf8(ReadBytes(setup.logPath)); }

    TempDir dir;
    ExportRunSetup setup;
    std::vector<int> parsed;
};

TEST_F(ExportRunTest, ExportAllWritesEveryRecordAndFourLogLines) {
    ASSERT_EQ(RunExport(setup), ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), std::string(kRecords[0]) + kRecords[1]);
    EXPECT_EQ(Log(), kEarlierLog + kStart + kDocumentLines[0] + kDocumentLines[1] + kEnd);
    EXPECT_FALSE(HeldOpen(setup.exportPath));
    EXPECT_FALSE(HeldOpen(setup.logPath));
}

TEST_F(ExportRunTest, ExportSelectedWritesOnlyTheSelectedInOrderButParsesEvery) {
    setup.docCount = 3;
    const std::vector<bool> selected = {true, false, true};
    setup.isSelected = [&](int k) { return selected.at(static_cast<std::size_t>(k)); };
    ASSERT_EQ(RunExport(setup), ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), std::string(kRecords[0]) + kRecords[2]);
    EXPECT_EQ(Log(), kEarlierLog + kStart + kDocumentLines[0] + kDocumentLines[2] + kEnd);
    EXPECT_EQ(parsed, (std::vector<int>{0, 1, 2}));
}

TEST_F(ExportRunTest, NothingSelectedOrNoDocumentsGivesAnEmptyFileAndTwoLines) {
    setup.isSelected = [](int) { return false; };
    ASSERT_EQ(RunExport(setup), ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), "");
    EXPECT_EQ(Log(), kEarlierLog + kStart + kEnd);

    setup.isSelected = nullptr;
    setup.docCount = 0;
    ASSERT_EQ(RunExport(setup), ExportOutcome::Succeeded);
    EXPECT_EQ(Bank(), "");
    EXPECT_EQ(Log(), kEarlierLog + kStart + kEnd + kStart + kEnd);
}

TEST_F(ExportRunTest, BankFileThatCannotBeCreatedLeavesTheLogAlone) {
    for (const std::string& path : {(dir.Path() / "missing" / "bank.txt").string(), std::string()}) {
        setup.exportPath = path;
        EXPECT_EQ(RunExport(setup), ExportOutcome::Failed) << path;
        EXPECT_EQ(Log(), kEarlierLog) << path;
        EXPECT_TRUE(parsed.empty());
    }
}

TEST_F(ExportRunTest, LogThatCannotBeOpenedFailsWithTheBankFileEmptiedAndClosed) {
    std::filesystem::remove(setup.logPath);
    EXPECT_EQ(RunExport(setup), ExportOutcome::Failed);
    EXPECT_EQ(Bank(), "");
    EXPECT_FALSE(HeldOpen(setup.exportPath));
    EXPECT_FALSE(std::filesystem::exists(setup.logPath));  // the run never creates the log
    EXPECT_TRUE(parsed.empty());
}

TEST_F(ExportRunTest, FailureMidwayKeepsTheRecordsBeforeAndLogsTheError) {
    struct Case {
        const char* name;
        std::function<TPaymentOrder(int)> parse;
        std::function<bool(int)> isSelected;
    };
    const Case cases[] = {
        {"index error while parsing the second document",
         [](int k) -> TPaymentOrder {
             if (k == 1) throw IndexError(1);
             return Orders()[static_cast<std::size_t>(k)];
         },
         nullptr},
        {"selection list without an entry for the second document",
         [](int k) { return Orders()[static_cast<std::size_t>(k)]; },
         [](int k) -> bool {
             if (k >= 1) throw IndexError(k);
             return true;
         }},
        {"a non-export error from the window",
         [](int k) -> TPaymentOrder {
             if (k == 1) throw std::runtime_error("boom");
             return Orders()[static_cast<std::size_t>(k)];
         },
         nullptr},
    };
    for (const Case& c : cases) {
        dir.Write("log/log.txt", kEarlierLog);
        setup.docCount = 3;
        setup.parseDocument = c.parse;
        setup.isSelected = c.isSelected;
        EXPECT_EQ(RunExport(setup), ExportOutcome::Failed) << c.name;
        EXPECT_EQ(Bank(), kRecords[0]) << c.name;
        EXPECT_EQ(Log(), kEarlierLog + kStart + kDocumentLines[0] + kFailed) << c.name;
        EXPECT_FALSE(HeldOpen(setup.exportPath)) << c.name;
        EXPECT_FALSE(HeldOpen(setup.logPath)) << c.name;
    }
}

TEST_F(ExportRunTest, WriteFailuresFailTheRunWithoutThrowing) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // The bank file cannot be written: the log gets the error line.
    {
        ExportRunSetup full = setup;
        full.exportPath = "/dev/full";
        EXPECT_EQ(RunExport(full), ExportOutcome::Failed);
        EXPECT_EQ(Log(), kEarlierLog + kStart + kDocumentLines[0] + kDocumentLines[1] + kFailed);
    }
    // The log cannot be written: the bank file is complete, but the run failed
    // and its error line cannot be written either.
    {
        ExportRunSetup full = setup;
        full.logPath = "/dev/full";
        EXPECT_EQ(RunExport(full), ExportOutcome::Failed);
        EXPECT_EQ(Bank(), std::string(kRecords[0]) + kRecords[1]);
    }
}

}  // namespace
