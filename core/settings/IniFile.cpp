#include "core/settings/IniFile.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"

#include <cstdint>
#include <optional>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows compares names without regard to case, Cyrillic letters included.
unsigned char FoldCase(unsigned char c) {
    if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
    if (c == 0xA8) return 0xB8;
    return static_cast<unsigned char>(AsciiLower(static_cast<char>(c)));
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The name of a section head "[name]", if the line is one.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return TrimBlanks(line.substr(1));
    return TrimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

IniFile::IniFile(std::string contents) : contents_(std::move(contents)) {}

bool IniFile::NextLine(std::size_t from, Line& line) const {
    if (from >= contents_.size()) return false;
    // CR LF, LF and a CR alone all end a line: a CR is never part of a value.
    const auto end = contents_.find_first_of("\r\n", from);
    line.begin = from;
    line.end = end == std::string::npos ? contents_.size() : end;
    line.next = line.end;
    if (line.next < contents_.size() && contents_[line.next] == '\r') ++line.next;
    if (line.next < contents_.size() && contents_[line.next] == '\n') ++line.next;
    return true;
}

std::string_view IniFile::LineText(const Line& line) const {
    return std::string_view(contents_).substr(line.begin, line.end - line.begin);
}

bool IniFile::EndsWithLineEnd() const {
    return contents_.empty() || contents_.back() == '\n' || contents_.back() == '\r';
}

std::string IniFile::LineEnd() const {
    const auto lf = contents_.find('\n');
    if (lf != std::string::npos && (lf == 0 || contents_[lf - 1] != '\r')) return "\n";
    return "\r\n";
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, const std::string& fallback) const {
    bool inSection = false;
    Line line{};
    for (std::size_t pos = 0; NextLine(pos, line); pos = line.next) {
        const std::string_view text = LineText(line);
        if (const auto name = SectionName(text)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        const auto kv = SplitKeyLine(text);
        if (!kv || !SameName(kv->key, key)) continue;
        const std::string_view value = Unquote(kv->value);
        return std::string(value.substr(0, kMaxValueLength));
    }
    return fallback;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    int value = 0;
    return ParseIniInteger(ReadString(section, key, std::string()), value) ? value : fallback;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Such a value would end its line early and put the rest outside its key.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw UserFacingError(Win1251("Настройка ") + std::string(key) +
                              Win1251(" не сохранена: в ее значении есть перевод строки или нулевой символ. Исправьте "
                                      "значение и нажмите OK снова."));
    const std::string newLine = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    bool sectionFound = false;
    std::size_t insertAt = std::string::npos;  // after the section's last key line
    Line line{};
    for (std::size_t pos = 0; NextLine(pos, line); pos = line.next) {
        const std::string_view text = LineText(line);
        if (const auto name = SectionName(text)) {
            if (inSection) break;  // the section has ended without the key
            inSection = SameName(*name, section);
            if (inSection) {
                sectionFound = true;
                insertAt = line.next;
            }
            continue;
        }
        if (!inSection) continue;
        const auto kv = SplitKeyLine(text);
        if (kv && SameName(kv->key, key)) {
            contents_.replace(line.begin, line.end - line.begin, newLine);
            return;
        }
        if (!TrimBlanks(text).empty()) insertAt = line.next;
    }
    const std::string eol = LineEnd();
    if (sectionFound) {
        std::string insertion = newLine + eol;
        // A section that is the file's last line may lack its line end.
        if (insertAt == contents_.size() && !EndsWithLineEnd()) insertion = eol + newLine + eol;
        contents_.insert(insertAt, insertion);
        return;
    }
    if (!EndsWithLineEnd()) contents_ += eol;
    contents_ += "[" + std::string(section) + "]" + eol + newLine + eol;
}

bool ParseIniInteger(std::string_view text, int& value) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    std::int64_t magnitude = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        magnitude = magnitude * base + digit;
        if (magnitude > (std::int64_t{1} << 32)) return false;
    }
    // Hexadecimal spells the 32-bit pattern, so $FFFFFFFF is -1.
    if (base == 16 && magnitude <= 0xFFFFFFFFLL && magnitude > 0x7FFFFFFFLL) magnitude -= (std::int64_t{1} << 32);
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
    value = static_cast<int>(signedValue);
    return true;
}
