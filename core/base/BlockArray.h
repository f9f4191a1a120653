#pragma once
// A fixed number of plain values (trivially copyable: offsets, indices) in
// one block of BlockMemory, not cleared when it is made, so that whoever
// fills it writes each value once, and a large one comes in large pages.
#include "core/base/BlockMemory.h"

#include <cstddef>
#include <memory>
#include <type_traits>

template <class T>
class BlockArray {
    static_assert(std::is_trivially_copyable_v<T>, "a BlockArray holds plain values");

public:
    BlockArray() = default;
    // count values whose contents are whatever the memory held.
    explicit BlockArray(std::size_t count)
        : block_(count > 0 ? block_memory::Allocate(count * sizeof(T)) : nullptr), count_(count) {}
    BlockArray(BlockArray&& other) noexcept : block_(std::move(other.block_)), count_(other.count_) {
        other.count_ = 0;
    }
    BlockArray& operator=(BlockArray&& other) noexcept {
        block_ = std::move(other.block_);
        count_ = other.count_;
        other.count_ = 0;
        return *this;
    }

    std::size_t size() const { return count_; }
    T* data() { return reinterpret_cast<T*>(block_.get()); }
    const T* data() const { return reinterpret_cast<const T*>(block_.get()); }
    T& operator[](std::size_t index) { return data()[index]; }
    const T& operator[](std::size_t index) const { return data()[index]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count_; }

private:
    struct FreeBlock {
        void operator()(char* block) const { block_memory::Free(block); }
    };
    std::unique_ptr<char[], FreeBlock> block_;
    std::size_t count_ = 0;
};
