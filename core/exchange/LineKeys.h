#pragma once
// How lines are matched to keys. A line "key=value" matches its key only at
// the start of the line, and every key ends with "=", so the text of a line up
// to and including its first "=" is the one key it can match: each line costs
// one look-up, whatever the number of keys.
#include "core/exchange/ByteScan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// No key of the exchange file is longer than this (in bytes, with its "=").
inline constexpr std::size_t kMaxKeyLength = 40;

// The text up to and including the first "=", or empty when the line has none
// among its first kMaxKeyLength bytes (a longer text cannot be a key).
inline std::string_view LineKey(std::string_view line) {
    const std::size_t limit = line.size() < kMaxKeyLength ? line.size() : kMaxKeyLength;
    const std::size_t eq = bytescan::FindByte(line.data(), limit, '=');
    return eq < limit ? line.substr(0, eq + 1) : std::string_view();
}

inline bool StartsWith(std::string_view line, std::string_view marker) {
    return line.size() >= marker.size() && line.compare(0, marker.size(), marker) == 0;
}

// A fixed set of keys (1251 text, each ending in its only "="), each with a
// small number the caller chooses. A key is taken as 64-bit words: its first
// eight bytes, its last eight and, past 16 bytes, the eight after the first
// (the whole key when it is 24 bytes or less; longer ones are also compared
// in full). The words and the length pick a slot of a small open hash table,
// so that a line's key costs one probe, seldom two, whatever the keys.
class KeyTable {
public:
    static constexpr int kNone = -1;

    explicit KeyTable(const std::vector<std::pair<std::string, int>>& keys);

    // The number of the key that is exactly key, or kNone.
    int Find(std::string_view key) const;

private:
    struct Entry {
        std::uint64_t head = 0, middle = 0, tail = 0;
        std::string key;  // empty: a free slot
        int number = kNone;
    };
    static void Words(std::string_view key, std::uint64_t& head, std::uint64_t& middle, std::uint64_t& tail);
    std::size_t SlotOf(std::uint64_t head, std::uint64_t tail, std::size_t length) const;

    std::vector<Entry> slots_;  // a power of two, at least four times the keys
    std::size_t mask_ = 0;
};
