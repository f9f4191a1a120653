#pragma once
// Reading and writing of the Windows private-profile ("INI") format on the
// bytes of a file, the way the Windows routines treat it: section and key
// names match without regard to letter case, spaces around keys and values are
// ignored, a value in matching quotes loses them, and a write touches only the
// line of its key, so every other byte of the file stays as it was. CR LF, LF
// and a CR alone each end a line.
#include <string>
#include <string_view>

class IniFile {
public:
    explicit IniFile(std::string contents);

    // The value, or fallback when the section or key is absent. Values are cut
    // to their first 2047 characters, as the Windows routines' buffer does.
    std::string ReadString(std::string_view section, std::string_view key, const std::string& fallback) const;

    // The value read as a whole number: decimal with an optional sign, or
    // hexadecimal after "0x", "0X" or "$"; anything else gives fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    // Sets a key: its line is rewritten in place, a missing key is added at the
    // end of its section, a missing section at the end of the file. A value
    // holding a CR, an LF or a NUL raises ExportError, changing nothing.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Contents() const { return contents_; }

    static constexpr std::size_t kMaxValueLength = 2047;

private:
    struct Line {
        std::size_t begin;    // first byte of the line
        std::size_t end;      // one past its last byte, line end excluded
        std::size_t next;     // first byte of the following line
    };
    bool NextLine(std::size_t from, Line& line) const;
    std::string_view LineText(const Line& line) const;
    std::string LineEnd() const;
    bool EndsWithLineEnd() const;

    std::string contents_;
};

// A whole number as the INI routines and the settings read it; false when the
// text is not one (or does not fit 32 bits).
bool ParseIniInteger(std::string_view text, int& value);
