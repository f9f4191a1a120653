#include "core/settings/IniFile.h"

#include "core/base/Errors.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, GivesTheValueAsWindowsWould) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniFile(c.file).ReadString(c.section, c.key, "<absent>"), c.expected);
}

const std::string kLong(3000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, IniRead,
    ::testing::Values(
        ReadCase{"plain", "[Main]\r\nImportFile=C:\\1C\\1c_to_kl.txt\r\n", "Main", "ImportFile", "C:\\1C\\1c_to_kl.txt"},
        ReadCase{"caseOfNames", "[MAIN]\r\nimportfile=a.txt\r\n", "Main", "ImportFile", "a.txt"},
        ReadCase{"spacesAround", "  [ Main ]  \r\n   ImportFile   =   a b.txt   \r\n", "Main", "ImportFile", "a b.txt"},
        ReadCase{"doubleQuotes", "[Main]\r\nImportFile=\" spaced \"\r\n", "Main", "ImportFile", " spaced "},
        ReadCase{"singleQuotes", "[Main]\nImportFile='x.txt'\n", "Main", "ImportFile", "x.txt"},
        ReadCase{"unmatchedQuotes", "[Main]\nImportFile=\"x.txt'\n", "Main", "ImportFile", "\"x.txt'"},
        ReadCase{"emptyValue", "[Main]\r\nImportFile=\r\n", "Main", "ImportFile", ""},
        ReadCase{"keyInOtherSection", "[Other]\r\nImportFile=no\r\n[Main]\r\n", "Main", "ImportFile", "<absent>"},
        ReadCase{"firstOfTwo", "[Main]\r\nLogSize=1\r\nLogSize=2\r\n", "Main", "LogSize", "1"},
        ReadCase{"noFinalLineEnd", "[Main]\r\nLogSize=7", "Main", "LogSize", "7"},
        ReadCase{"equalsInValue", "[Main]\r\nExportFile=a=b\r\n", "Main", "ExportFile", "a=b"},
        ReadCase{"longValueCut", "[Main]\r\nImportFile=" + kLong + "\r\n", "Main", "ImportFile", kLong.substr(0, 2047)},
        ReadCase{"absentSection", "", "Main", "ImportFile", "<absent>"},
        ReadCase{"bareCrEndsALine", "[Main]\rImportFile=C:\\1C\\kl.txt\rExportFile=x\r", "Main", "ImportFile",
                 "C:\\1C\\kl.txt"},
        ReadCase{"keyAfterABareCrStaysInItsSection", "[Main]\rImportFile=a\rExportFile=x\r", "Main", "ExportFile", "x"},
        ReadCase{"crBeforeCrLf", "[Main]\r\nImportFile=C:\\1C\\kl.txt\r\r\n", "Main", "ImportFile", "C:\\1C\\kl.txt"},
        ReadCase{"lfThenCr", "[Main]\n\rImportFile=a\n\r", "Main", "ImportFile", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
    const char* text;
    bool valid;
    int value;
};

TEST(IniInteger, ReadsDecimalSignAndHexAndNothingElse) {
    const IntegerCase cases[] = {
        {"500", true, 500},     {"+12", true, 12},         {"-3", true, -3},       {" 42 ", true, 42},
        {"0x1F", true, 31},     {"0X10", true, 16},        {"$ff", true, 255},     {"$FFFFFFFF", true, -1},
        {"abc", false, 0},      {"", false, 0},            {"12kb", false, 0},     {"1.5", false, 0},
        {"0x", false, 0},       {"99999999999", false, 0}, {"2147483647", true, 2147483647},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseIniInteger(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(IniFile("[Main]\r\nLogSize=letters\r\n").ReadInteger("Main", "LogSize", 0), 0);
}

struct WriteCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheKeysLine) {
    IniFile ini(GetParam().before);
    ini.WriteString("Main", "LogSize", "300");
    EXPECT_EQ(ini.Contents(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniWrite,
    ::testing::Values(
        WriteCase{"inPlace", "; settings\r\n[Main]\r\nlogsize = 500\r\nX=1\r\n\r\n[Other]\r\nLogSize=9\r\n",
                  "; settings\r\n[Main]\r\nLogSize=300\r\nX=1\r\n\r\n[Other]\r\nLogSize=9\r\n"},
        WriteCase{"addedAtEndOfSection", "[Main]\r\nImportFile=a\r\n\r\n[Other]\r\nK=v\r\n",
                  "[Main]\r\nImportFile=a\r\nLogSize=300\r\n\r\n[Other]\r\nK=v\r\n"},
        WriteCase{"sectionHeadOnly", "[Main]\r\n", "[Main]\r\nLogSize=300\r\n"},
        WriteCase{"sectionHeadWithoutLineEnd", "[Main]", "[Main]\r\nLogSize=300\r\n"},
        WriteCase{"sectionAdded", "[Other]\r\nK=v", "[Other]\r\nK=v\r\n[Main]\r\nLogSize=300\r\n"},
        WriteCase{"lfFileKeepsLf", "[Other]\nK=v\n", "[Other]\nK=v\n[Main]\nLogSize=300\n"},
        WriteCase{"emptyFile", "", "[Main]\r\nLogSize=300\r\n"},
        WriteCase{"bareCrLinesKeepTheirEnds", "[Main]\rLogSize=500\rX=1\r", "[Main]\rLogSize=300\rX=1\r"},
        WriteCase{"strayCrBeforeCrLfStaysALineEnd", "[Main]\r\nLogSize=500\r\r\nX=1\r\n",
                  "[Main]\r\nLogSize=300\r\r\nX=1\r\n"},
        WriteCase{"sectionEndingInABareCr", "[Main]\r", "[Main]\rLogSize=300\r\n"},
        WriteCase{"addedAfterABareCrKey", "[Main]\rImportFile=a\r[Other]\rK=v\r",
                  "[Main]\rImportFile=a\rLogSize=300\r\n[Other]\rK=v\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniWrite, RefusesAValueThatWouldEndItsLineAndChangesNothing) {
    const std::string before = "[Main]\r\nImportFile=a\r\nLogSize=1\r\n";
    for (const std::string& value :
         std::vector<std::string>{"a\rLogSize=9", "a\nLogSize=9", "a\r\n[Other]", std::string("a\0b", 3)}) {
        IniFile ini(before);
        EXPECT_THROW(ini.WriteString("Main", "ImportFile", value), ExportError) << value;
        EXPECT_EQ(ini.Contents(), before) << value;
    }
}

}  // namespace
