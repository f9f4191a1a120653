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

std::size_t KeyTable::SlotOf(std::uint64_t head, std::uint64_t tail, std::size_t length) const {
    const std::uint64_t mixed = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ length) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(mixed >> 40) & mask_;
}

KeyTable::KeyTable(const std::vector<std::pair<std::string, int>>& keys) {
    std::size_t size = 16;
    while (size < keys.size() * 4) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    for (const auto& [key, number] : keys) {
        if (key.empty() || key.size() > kMaxKeyLength || key.find('=') != key.size() - 1)
            throw std::logic_error("KeyTable: a key is short text ending in its only '='");
        Entry entry;
        Words(key, entry.head, entry.middle, entry.tail);
        entry.key = key;
        entry.number = number;
        std::size_t slot = SlotOf(entry.head, entry.tail, key.size());
        while (!slots_[slot].key.empty()) {
            if (slots_[slot].key == key) throw std::logic_error("KeyTable: a key given twice");
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = std::move(entry);
    }
}

int KeyTable::Find(std::string_view key) const {
    const std::size_t n = key.size();
    if (n == 0 || n > kMaxKeyLength) return kNone;
    std::uint64_t head, middle, tail;
    Words(key, head, middle, tail);
    // Keys of 24 bytes or less are whole in the three words; longer ones are compared in full.
    for (std::size_t slot = SlotOf(head, tail, n);; slot = (slot + 1) & mask_) {
        const Entry& e = slots_[slot];
        if (e.key.empty()) return kNone;
        if (e.head == head && e.tail == tail && e.middle == middle && e.key.size() == n &&
            (n <= 24 || std::memcmp(e.key.data(), key.data(), n) == 0))
            return e.number;
    }
}
