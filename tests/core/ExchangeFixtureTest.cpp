// The fixture table: each folder under tests/data/exchange holds an exchange
// file and the bank import file its export must write, byte for byte.
#include "core/bankexport/ExportRun.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/PaymentOrder.h"

#include "core/bankexport/BankRecord.h"
#include "core/base/Cp1251.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct FixtureCase {
    const char* folder;
    int documents;
};

const FixtureCase kFixtures[] = {
    {"crlf-full-header", 3},
    {"lf-no-final-line-end", 2},
    {"short-header-other-kinds", 3},
    {"no-documents", 0},
    {"enp-tax-payment", 2},
};

class ExchangeFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ExchangeFixture, ExportWritesTheExpectedBankFile) {
    const std::string folder = std::string("exchange/") + GetParam().folder + "/";
    ASSERT_TRUE(std::filesystem::exists(TestData(folder + "expected-bank.txt"))) << folder;
    const ImportLines lines = LoadImportLines(TestData(folder + "input.txt").string());
    int headerValues = 0;
    ScanHeader(lines, [&](HeaderField, std::string_view) { ++headerValues; });
    EXPECT_GE(headerValues, 5);
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(layout.DocCount, GetParam().documents);
    ASSERT_EQ(PayeeList(lines).size(), layout.documents.size());

    TempDir dir;
    ExportRunSetup setup;
    setup.exportPath = (dir.Path() / "bank.txt").string();
    setup.logPath = dir.Write("log.txt", "").string();
    setup.docCount = layout.DocCount;
    setup.readDocument = [&](int k, TPaymentOrder& order) { ReadOrder(lines, layout, k, order); };
    setup.timeStamp = [] { return std::string("20.12.2026 10:00:00"); };
    const ExportOutcome outcome = RunExport(setup).outcome;
    if (layout.DocCount == 0) {
        // Nothing to write: no bank file is made.
        EXPECT_EQ(outcome, ExportOutcome::NothingToWrite);
        EXPECT_FALSE(std::filesystem::exists(setup.exportPath));
        EXPECT_EQ(ReadBytes(TestData(folder + "expected-bank.txt")), "");
        return;
    }
    ASSERT_EQ(outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(ReadBytes(setup.exportPath), ReadBytes(TestData(folder + "expected-bank.txt")));
}

INSTANTIATE_TEST_SUITE_P(Files, ExchangeFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The sample file the program ships for its demonstration.
TEST(DemoFile, LoadsItsSevenOrders) {
    const ImportLines lines = LoadImportLines(TestData("../../demo/1c_to_kl.txt").string());
    std::string encoding;
    ScanHeader(lines, [&](HeaderField field, std::string_view value) {
        if (field == HeaderField::Encoding) encoding = value;
    });
    EXPECT_EQ(encoding, "Windows");
    const DocumentLayout layout = MeasureLayout(lines);
    const std::string treasury = Win1251("УФК по г. Москве (ИФНС России № 99 по г. Москве)");
    EXPECT_EQ(PayeeList(lines),
              (std::vector<std::string>{Win1251("ООО «Канцтовары-Опт»"), Win1251("ООО «Бизнес-центр \"Северная звезда\"»"),
                                        treasury, Win1251("ИП Ёлкин Пётр Семёнович"), Win1251("ПАО «Энергосбыт Центр»"),
                                        treasury, Win1251("АО «Ромашка-Инвест»")}));
    EXPECT_EQ(Cp1251ToUtf8(BuildBankRecord(ParseOrder(lines, layout, 2))),
              "48230.00;103;03022026;0;Платежное поручение;;3;03022026;"
              "Налог на доходы физических лиц за январь 2026 г.;;э;"
              "7799000012;40702810700000012345;ООО «Кестрин-Трейд»;044599901;30101810000000000901;АКБ \"ТАЛВА\" (АО);"
              "7799000090;03100643000000019900;УФК по г. Москве (ИФНС России N 99 по г. Москве);004599999;"
              "40102810700000000999;ГУ БАНКА РОССИИ ПО ЦФО//УФК ПО Г. МОСКВЕ г. Москва;"
              "03022026;779901001;779901001;0;0;0;0;0;0;0;0;");
}

}  // namespace
