#include "core/exchange/ImportLines.h"

#include "core/base/Errors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> AllLines(const ImportLines& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i));
    return out;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(ImportLines, LinesEndAtCrLfOrCrLfAndTextEndsAtNul) {
    using namespace std::string_literals;
    const SplitCase cases[] = {
        {"empty file", "", {}},
        {"one line without end", "a", {"a"}},
        {"every kind of line end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"final line end adds no line", "a\r\nb\r\n", {"a", "b"}},
        {"a lone line end is one empty line", "\n", {""}},
        {"blank lines", "a\n\nb\r\n\r\nc", {"a", "", "b", "", "c"}},
        {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"LF then CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR-only file", "a\rb\r\rc\r", {"a", "b", "", "c"}},
        {"NUL ends the text", "ab\0cd\r\nef"s, {"ab"}},
        {"NUL right after a line end", "x\n\0\ny"s, {"x"}},
        {"NUL first", "\0abc"s, {}},
        {"bytes stay as they are", "\x98\xFF\xB9 \t=;x  \r\n\x01\x7F", {"\x98\xFF\xB9 \t=;x  ", "\x01\x7F"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(AllLines(ImportLines::FromBytes(c.bytes)), c.lines) << c.name;
        if (c.bytes.find('\0') == std::string::npos) {
            EXPECT_EQ(bytescan::CountLines(c.bytes.data(), c.bytes.size()), c.lines.size()) << c.name;
        }
    }
}

// Lines of every length from 0 to 40 bytes, so that each kind of line end
// falls at every place of the search's 8- and 16-byte steps, with bytes next
// to CR and LF in value around them.
TEST(ImportLines, LineEndsAreFoundAtEveryPlaceOfALongerLine) {
    const char* const ends[] = {"\r\n", "\n", "\r"};
    const std::string filler = "\x0C\x0E\x8D\x8A\x0B\x09=\xFF";
    std::string text;
    std::vector<std::string> expected;
    for (std::size_t length = 0; length <= 40; ++length)
        for (const char* end : ends) {
            std::string line;
            for (std::size_t i = 0; i < length; ++i) line += filler[(i + length) % filler.size()];
            text += line + end;
            expected.push_back(line);
        }
    EXPECT_EQ(AllLines(ImportLines::FromBytes(text)), expected);
    EXPECT_EQ(bytescan::CountLines(text.data(), text.size()), expected.size());  // counted without splitting
    text += std::string(37, 'x');  // a last line without a line end, longer than one step
    expected.push_back(std::string(37, 'x'));
    EXPECT_EQ(AllLines(ImportLines::FromBytes(text)), expected);
    EXPECT_EQ(bytescan::CountLines(text.data(), text.size()), expected.size());
}

// Long runs of line ends alone: every byte of the counter's steps is a line
// end, long enough for its tallies to be summed many times.
TEST(ImportLines, LinesAreCountedInLongRunsOfLineEnds) {
    for (const char* end : {"\n", "\r", "\r\n", "\n\r"}) {
        std::string text;
        for (int i = 0; i < 10000; ++i) text += end;
        EXPECT_EQ(bytescan::CountLines(text.data(), text.size()), ImportLines::FromBytes(text).Count()) << end;
    }
}

TEST(ImportLines, IndexOutsideTheLinesIsAnIndexError) {
    const ImportLines three = ImportLines::FromBytes("a\nb\nc");
    EXPECT_EQ(three.Line(2), "c");
    try {
        three.Line(3);
        FAIL() << "no error";
    } catch (const IndexError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (3)");
    }
    const ImportLines none;
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_THROW(none.Line(0), IndexError);
}

TEST(ImportLines, LoadsAFileOrRaisesCannotOpen) {
    TempDir dir;
    const auto file = dir.Write("in.txt", "1CClientBankExchange\r\n\xC2\xE5\xF0\xF1\xE8\xFF=1.02");
    const ImportLines lines = LoadImportLines(file.string());
    ASSERT_EQ(lines.Count(), 2u);
    EXPECT_EQ(lines.Line(1), "\xC2\xE5\xF0\xF1\xE8\xFF=1.02");

    const std::string missing = (dir.Path() / "missing.txt").string();
    try {
        LoadImportLines(missing);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
    }
}

}  // namespace
