#pragma once
// Scanning text eight bytes at a time for particular byte values, in plain
// C++: a word holds a byte b exactly when HasByte is non-zero. The search for
// line ends, which stops at every line of a file, takes sixteen bytes a step
// with SSE2 where the compiler offers it (every x86-64 processor has it).
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The byte of a little-endian word that the lowest high bit of a non-zero hit marks.
inline std::size_t FirstMarked(std::uint64_t hit) {
#if defined(__GNUC__)
    return static_cast<std::size_t>(__builtin_ctzll(hit)) / 8;
#else
    std::size_t byte = 0;
    while (!((hit >> (8 * byte + 7)) & 1)) ++byte;
    return byte;
#endif
}

// Index of the first byte c among the first limit bytes of p, or limit when there is none.
inline std::size_t FindByte(const char* p, std::size_t limit, char c) {
    std::size_t i = 0;
    if (LittleEndian()) {
        for (; i + 8 <= limit; i += 8) {
            const std::uint64_t hit = HasByte(Load(p + i), static_cast<unsigned char>(c));
            if (hit) return i + FirstMarked(hit);
        }
    }
    for (; i < limit; ++i)
        if (p[i] == c) return i;
    return limit;
}

// Index of the first CR or LF among the first limit bytes of p, or limit when
// there is none: one pass for both, where two searches would each stop at
// every line (the OR of two words' marks has its lowest bit at the first of either).
inline std::size_t FindLineEnd(const char* p, std::size_t limit) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= limit; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int hit = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (hit) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hit)));
    }
#endif
    if (LittleEndian()) {
        for (; i + 8 <= limit; i += 8) {
            const std::uint64_t word = Load(p + i);
            const std::uint64_t hit = HasByte(word, '\r') | HasByte(word, '\n');
            if (hit) return i + FirstMarked(hit);
        }
    }
    for (; i < limit; ++i)
        if (p[i] == '\r' || p[i] == '\n') return i;
    return limit;
}

// The number of lines in the n bytes at p, which begin a line and end where
// one begins or where the text ends: one for each LF, each CR not followed by
// an LF among them (a CR LF is one line end), and one for a last line without
// a line end. Sixteen bytes a step with SSE2, without stopping at each line.
inline std::size_t CountLines(const char* p, std::size_t n) {
    std::size_t ends = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    // Each step also looks at the byte after its sixteen, to tell CR LF from a
    // lone CR. A line end's byte of the comparison is 0xFF (-1): subtracting
    // it counts up that byte of the tally, which is summed before it can
    // overflow, every 255 steps.
    while (i + 17 <= n) {
        __m128i tally = zero;
        for (int step = 0; step < 255 && i + 17 <= n; ++step, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr));
            tally = _mm_sub_epi8(tally, _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), loneCr));
        }
        const __m128i sums = _mm_sad_epu8(tally, zero);  // the bytes of each half summed
        ends += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == '\n' || (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n'))) ++ends;
    }
    const bool unended = n > 0 && p[n - 1] != '\n' && p[n - 1] != '\r';
    return ends + (unended ? 1 : 0);
}

}  // namespace bytescan
