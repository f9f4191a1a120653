/*
 * Checks the text decoders and the 1251 conversions on the same raw bytes, taken in two ways.
 * CheckRoundTrips reads them as 1251 text, which must survive the way out to Unicode and back.
 * CheckDecoded reads them as text in each of four encodings, where damage is expected but must be
 * recorded properly. The first fault found is returned, and an empty string means there was none.
 */
#include "fuzz/FuzzBodies.h"

#include "core/base/Cp1251.h"
#include "core/base/TextDecoding.h"

namespace {

// Every replacement recorded points at a "?" of the text, in order, and no
// more of them are broken sequences than there are replacements.
std::string CheckReplacements(const DecodedText& text, const char* decoder) {
    std::size_t previous = 0;
    for (std::size_t i = 0; i < text.replaced.size(); ++i) {
        const std::size_t at = text.replaced[i];
        if (at >= text.cp1251.size() || text.cp1251[at] != '?')
            return std::string(decoder) + ": a replacement that is not a \"?\" of the text";
        // Positions must strictly rise, so one "?" recorded twice is a fault as well.
        if (i > 0 && at <= previous) return std::string(decoder) + ": replacements out of order";
        previous = at;
    }
    if (text.broken > text.replaced.size()) return std::string(decoder) + ": more broken sequences than replacements";
    return {};
}

// Each character becomes one 16-bit unit, with no byte order mark. The byte 0xC0 is U+0410,
// written 10 04 in little-endian order and 04 10 in big-endian.
std::string Utf16Of(std::string_view cp1251, bool bigEndian) {
    std::string bytes;
    for (const char c : cp1251) {
        const char32_t u = Cp1251ToUnicode(static_cast<unsigned char>(c));
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// 1251 text out to UTF-8 and UTF-16 and back is the same text, nothing replaced.
std::string CheckRoundTrips(std::string_view cp1251) {
    // The input may hold any byte, so this also covers 0x98, which the code page leaves
    // unassigned.
    const DecodedText utf8 = DecodeUtf8(Cp1251ToUtf8(cp1251));
    if (utf8.cp1251 != cp1251 || !utf8.replaced.empty()) return "1251 -> UTF-8 -> 1251 is not the same text";
    for (const bool bigEndian : {false, true}) {
        const DecodedText utf16 = DecodeUtf16(Utf16Of(cp1251, bigEndian), bigEndian);
        if (utf16.cp1251 != cp1251 || !utf16.replaced.empty()) return "1251 -> UTF-16 -> 1251 is not the same text";
    }
    for (const char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        if (UnicodeToCp1251(Cp1251ToUnicode(byte)) != byte) return "a 1251 byte does not round-trip";
    }
    return {};
}

// Any bytes decoded: replacements recorded, and the text decoded a second
// time (as UTF-8 of what came out) is the same.
std::string CheckDecoded(std::string_view bytes) {
    // The checks after the loop pick rows by index (0 for UTF-8, 1 for UTF-16LE, 3 for CP866), so
    // the order of the rows matters.
    const struct {
        const char* name;
        DecodedText text;
    } decoded[] = {
        {"UTF-8", DecodeUtf8(bytes)},
        {"UTF-16LE", DecodeUtf16(bytes, false)},
        {"UTF-16BE", DecodeUtf16(bytes, true)},
        {"CP866", DecodeCp866(bytes)},
    };
    for (const auto& d : decoded) {
        if (std::string fault = CheckReplacements(d.text, d.name); !fault.empty()) return fault;
        const DecodedText again = DecodeUtf8(Cp1251ToUtf8(d.text.cp1251));
        if (again.cp1251 != d.text.cp1251 || !again.replaced.empty())
            return std::string(d.name) + ": what it gave does not round-trip";
    }
    if (decoded[3].text.cp1251.size() != bytes.size()) return "CP866: a byte did not give one character";
    // An odd last byte counts as a unit of its own: 5 bytes make (5 + 1) / 2 = 3 characters.
    // Another count is accepted only where a replacement was recorded, as for a surrogate pair
    // that becomes one "?".
    if (decoded[1].text.cp1251.size() != (bytes.size() + 1) / 2 && decoded[1].text.replaced.empty())
        return "UTF-16: more characters than units without a surrogate pair";
    // Valid UTF-8 comes out as the source literals' conversion makes it.
    if (decoded[0].text.broken == 0 && Win1251(bytes) != decoded[0].text.cp1251)
        return "Win1251 and DecodeUtf8 differ on valid UTF-8";
    const std::string lower = LowerFirstLetter(std::string(bytes)), upper = UpperFirstLetter(std::string(bytes));
    // The sizes are compared first, and substr(1) is reached only with two bytes or more, because
    // it throws on an empty string.
    if (lower.size() != bytes.size() || upper.size() != bytes.size() ||
        (bytes.size() > 1 && (lower.substr(1) != bytes.substr(1) || upper.substr(1) != bytes.substr(1))))
        return "a first letter's change touched more than the first letter";
    return {};
}

}  // namespace

std::string CheckTextInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string fault = CheckRoundTrips(bytes);
    if (fault.empty()) fault = CheckDecoded(bytes);
    return fault;
}
