#pragma once
// Scanning text eight bytes at a time for particular byte values, in plain
// C++ (no intrinsics): a word holds a byte b exactly when HasByte is non-zero.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bytescan {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ull;

inline std::uint64_t Load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// Non-zero when some byte of word equals b; the lowest set high bit marks the first such byte
// on a little-endian machine (a borrow can only mark bytes above the first match).
inline std::uint64_t HasByte(std::uint64_t word, unsigned char b) {
    const std::uint64_t x = word ^ (kOnes * b);
    return (x - kOnes) & ~x & kHighs;
}

inline bool LittleEndian() {
    const std::uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// Index of the first byte c among the first limit bytes of p, or limit when there is none.
inline std::size_t FindByte(const char* p, std::size_t limit, char c) {
    std::size_t i = 0;
    if (LittleEndian()) {
        for (; i + 8 <= limit; i += 8) {
            const std::uint64_t hit = HasByte(Load(p + i), static_cast<unsigned char>(c));
            if (hit) {
                std::size_t byte = 0;
                while (!((hit >> (8 * byte + 7)) & 1)) ++byte;
                return i + byte;
            }
        }
    }
    for (; i < limit; ++i)
        if (p[i] == c) return i;
    return limit;
}

}  // namespace bytescan
