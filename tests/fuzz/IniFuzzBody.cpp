/*
 * Takes a fuzz input apart into the contents of an INI file, a section, a key and a value, and
 * holds reading and writing against each other. CheckIniInput draws the choices from the front of
 * the input and leaves the rest as contents. CheckReads then looks up a fixed grid of names, and
 * CheckWrite writes one of them and compares the grid before and after. A fault comes back as its
 * text; an empty string means that no check failed.
 */
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzInput.h"

#include "core/base/Errors.h"
#include "core/settings/IniFile.h"

#include <string>
#include <vector>

namespace {

// The names a write is given: those of the settings and a few others, in
// other letter cases too; the file around them is whatever the input says.
const char* const kSections[] = {"Main", "MAIN", "Other", "main"};
const char* const kKeys[] = {"ImportFile", "ExportFile", "LogSize", "importfile", "Other"};

// Only A to Z are folded, so "MAIN" and "main" are one name, while bytes outside ASCII must be
// equal as they stand.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The values come section by section with the keys inside, five to a section, so "MAIN" with
// "ImportFile" is at 5. CheckWrite counts its index in the same order, and the two loops must stay
// alike.
std::vector<std::string> ReadEveryName(const IniFile& file) {
    std::vector<std::string> values;
    for (const char* section : kSections)
        for (const char* key : kKeys) values.push_back(file.ReadString(section, key, "<absent>"));
    return values;
}

// The stretch of before that a write changed: between what both begin with and what both end with.
std::string_view ChangedPart(const std::string& before, const std::string& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    // The suffix stops where the prefix ended, so the two never overlap and the length below
    // cannot wrap. From "a=1\n" to "a=11\n" the prefix is 3 and the suffix 1, which leaves nothing
    // of before: a pure insertion changes no old byte.
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return std::string_view(before).substr(prefix, before.size() - prefix - suffix);
}

std::string CheckReads(const IniFile& file) {
    for (const char* section : kSections)
        for (const char* key : kKeys) {
            const std::string value = file.ReadString(section, key, "");
            if (value.size() > IniFile::kMaxValueLength) return "a value longer than 2047 characters was read";
            int number = 0;
            const bool isNumber = ParseIniInteger(value, number);
            // Text that is no number must give the default passed in, here -12345.
            if (file.ReadInteger(section, key, -12345) != (isNumber ? number : -12345))
                return "ReadInteger differs from the string it reads";
            int again = 0;
            if (isNumber && (!ParseIniInteger(std::to_string(number), again) || again != number))
                return "a whole number read does not read back from its decimal digits";
        }
    return {};
}

std::string CheckWrite(const std::string& contents, std::string_view section, std::string_view key,
                       const std::string& value) {
    IniFile file(contents);
    const std::vector<std::string> before = ReadEveryName(file);
    // The length 3 is needed: without it the set would end at its own NUL, and a NUL in the value
    // would go unnoticed.
    const bool refused = value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
    try {
        file.WriteString(section, key, value);
    } catch (const ExportError&) {
        // A refusal is right only for a value with one of those bytes, and it must leave the
        // contents byte for byte as they were.
        if (!refused) return "a value without a line end or NUL was refused";
        if (file.Contents() != contents) return "a refused value changed the file";
        return {};
    }
    if (refused) return "a value with a line end or NUL was written";
    // Only the old bytes that were replaced are searched, so line ends that the write itself adds,
    // as for a new line, are no fault.
    if (ChangedPart(contents, file.Contents()).find_first_of("\r\n") != std::string_view::npos)
        return "a write changed more than its key's line";
    // The value reads back as the same line alone in its section would read.
    const std::string expected = IniFile("[" + std::string(section) + "]\r\n" + std::string(key) + "=" + value)
                                     .ReadString(section, key, "<absent>");
    if (file.ReadString(section, key, "<absent>") != expected) return "a value written does not read back";
    const std::vector<std::string> after = ReadEveryName(file);
    std::size_t i = 0;
    for (const char* s : kSections)
        for (const char* k : kKeys) {
            // Names that differ from the written one in letter case alone may change with it.
            // Writing "ImportFile" in "Main" exempts 6 of the 20 values: three spellings of the
            // section times two of the key.
            if (!(SameName(s, section) && SameName(k, key)) && before[i] != after[i])
                return std::string("writing ") + std::string(key) + " changed what " + k + " reads";
            ++i;
        }
    return CheckReads(file);
}

}  // namespace

std::string CheckIniInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const char* section = kSections[choice % std::size(kSections)];
    // One byte chooses both names: 22 gives section 22 % 4 = 2, "Other", and key 22 / 4 % 5 = 0,
    // "ImportFile".
    const char* key = kKeys[(choice / 4) % std::size(kKeys)];
    const std::string value = input.Short();
    const std::string contents = input.Rest();
    if (std::string fault = CheckReads(IniFile(contents)); !fault.empty()) return fault;
    return CheckWrite(contents, section, key, value);
}
