#include "core/exchange/LineKeys.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void KeyTable::Words(std::string_view key, std::uint64_t& head, std::uint64_t& middle, std::uint64_t& tail) {
    head = 0;
    middle = 0;
    tail = 0;
    if (key.size() >= 8) {
        std::memcpy(&head, key.data(), 8);
        std::memcpy(&tail, key.data() + key.size() - 8, 8);
        if (key.size() > 16) std::memcpy(&middle, key.data() + 8, 8);
    } else {
        for (std::size_t i = 0; i < key.size(); ++i)
            head |= static_cast<std::uint64_t>(static_cast<unsigned char>(key[i])) << (8 * i);
    }
}

KeyTable::KeyTable(const std::vector<std::pair<std::string, int>>& keys) {
    for (const auto& [key, number] : keys) {
        if (key.empty() || key.size() > kMaxKeyLength || key.find('=') != key.size() - 1)
            throw std::logic_error("KeyTable: a key is short text ending in its only '='");
        Entry entry{0, 0, 0, key, number};
        Words(key, entry.head, entry.middle, entry.tail);
        entries_.push_back(std::move(entry));
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key.size() < b.key.size(); });
    std::size_t k = 0;
    for (std::size_t n = 0; n < first_.size(); ++n) {
        while (k < entries_.size() && entries_[k].key.size() < n) ++k;
        first_[n] = static_cast<std::uint16_t>(k);
    }
}

int KeyTable::Find(std::string_view key) const {
    const std::size_t n = key.size();
    if (n == 0 || n > kMaxKeyLength) return kNone;
    std::uint64_t head, middle, tail;
    Words(key, head, middle, tail);
    // Keys of 24 bytes or less are whole in the three words; longer ones are compared in full.
    for (std::size_t k = first_[n]; k < first_[n + 1]; ++k) {
        const Entry& e = entries_[k];
        if (e.head == head && e.tail == tail && e.middle == middle &&
            (n <= 24 || std::memcmp(e.key.data(), key.data(), n) == 0))
            return e.number;
    }
    return kNone;
}
