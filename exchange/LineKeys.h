#pragma once
// How lines are matched to keys. A line "key=value" matches its key only at
// the start of the line, and every key ends with "=", so the text of a line up
// to and including its first "=" is the one key it can match: each line costs
// one look-up, whatever the number of keys.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text up to and including the first "=", or empty when the line has none.
inline std::string_view LineKey(std::string_view line) {
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq + 1);
}

inline bool StartsWith(std::string_view line, std::string_view marker) {
    return line.size() >= marker.size() && line.compare(0, marker.size(), marker) == 0;
}

// A fixed set of keys (1251 text, each ending in "="), each with a small
// number the caller chooses. Keys are grouped by length, so a look-up compares
// the line's key only with the keys of its own length.
class KeyTable {
public:
    static constexpr int kNone = -1;

    explicit KeyTable(std::vector<std::pair<std::string, int>> keys);

    // The number of the key that is exactly key, or kNone.
    int Find(std::string_view key) const;

private:
    static constexpr std::size_t kMaxLength = 40;
    std::vector<std::pair<std::string, int>> keys_;
    // Keys of length n are keys_[first_[n]] up to keys_[first_[n + 1]].
    std::array<std::size_t, kMaxLength + 2> first_{};
};
