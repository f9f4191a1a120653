// The fixture table: each folder under tests/data/exchange holds an exchange
// file and the bank import file its export must write, byte for byte.
#include "bankexport/ExportRun.h"
#include "exchange/DocumentLayout.h"
#include "exchange/ExchangeHeader.h"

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
    ASSERT_EQ(PayeeList(lines, layout).size(), layout.documents.size());

    TempDir dir;
    ExportRunSetup setup;
    setup.exportPath = (dir.Path() / "bank.txt").string();
    setup.logPath = dir.Write("log.txt", "").string();
    setup.docCount = layout.DocCount;
    setup.parseDocument = [&](int k) { return ParseOrder(lines, layout, k); };
    setup.timeStamp = [] { return std::string("20.12.2026 10:00:00"); };
    ASSERT_EQ(RunExport(setup), ExportOutcome::Succeeded);
    EXPECT_EQ(ReadBytes(setup.exportPath), ReadBytes(TestData(folder + "expected-bank.txt")));
}

INSTANTIATE_TEST_SUITE_P(Files, ExchangeFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
