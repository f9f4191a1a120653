#include "core/base/TextDecoding.h"

#include "core/base/Cp1251.h"

namespace {

// Code points of the DOS code page's bytes 0x80..0xFF.
const char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

constexpr char32_t kInvalid = 0xFFFFFFFF;

class Cp1251Writer {
public:
    explicit Cp1251Writer(std::size_t expected) { text_.cp1251.reserve(expected); }
    void Put(char32_t codePoint) {
        if (codePoint == kInvalid) ++text_.broken;
        const int byte = codePoint == kInvalid ? -1 : UnicodeToCp1251(codePoint);
        if (byte < 0) {
            text_.replaced.push_back(text_.cp1251.size());
            text_.cp1251 += '?';
        } else {
            text_.cp1251 += static_cast<char>(byte);
        }
    }
    DecodedText Take() { return std::move(text_); }

private:
    DecodedText text_;
};

// One UTF-8 sequence at bytes[i], strictly: no overlong forms, no surrogates.
char32_t NextUtf8(std::string_view bytes, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return kInvalid;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (static_cast<unsigned char>(bytes[i++]) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
    return cp;
}

}  // namespace

DecodedText DecodeUtf8(std::string_view bytes) {
    Cp1251Writer out(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) out.Put(NextUtf8(bytes, i));
    return out.Take();
}

DecodedText DecodeUtf16(std::string_view bytes, bool bigEndian) {
    Cp1251Writer out(bytes.size() / 2);
    auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (char32_t(a) << 8 | b) : (char32_t(b) << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.Put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        out.Put(u >= 0xD800 && u <= 0xDFFF ? kInvalid : u);
    }
    if (i < bytes.size()) out.Put(kInvalid);  // half a unit at the end
    return out.Take();
}

DecodedText DecodeCp866(std::string_view bytes) {
    Cp1251Writer out(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.Put(byte < 0x80 ? char32_t(byte) : char32_t(kCp866High[byte - 0x80]));
    }
    return out.Take();
}
