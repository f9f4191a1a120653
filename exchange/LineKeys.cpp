#include "exchange/LineKeys.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

KeyTable::KeyTable(std::vector<std::pair<std::string, int>> keys) : keys_(std::move(keys)) {
    for (const auto& key : keys_)
        if (key.first.size() > kMaxLength || key.first.empty() || key.first.back() != '=')
            throw std::logic_error("KeyTable: key must end in '=' and be short");
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
    std::size_t k = 0;
    for (std::size_t n = 0; n <= kMaxLength + 1; ++n) {
        while (k < keys_.size() && keys_[k].first.size() < n) ++k;
        first_[n] = k;
    }
}

int KeyTable::Find(std::string_view key) const {
    const std::size_t n = key.size();
    if (n == 0 || n > kMaxLength) return kNone;
    for (std::size_t k = first_[n]; k < first_[n + 1]; ++k)
        if (std::memcmp(keys_[k].first.data(), key.data(), n) == 0) return keys_[k].second;
    return kNone;
}
