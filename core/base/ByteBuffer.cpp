#include "core/base/ByteBuffer.h"

#include "core/base/BlockMemory.h"

#include <cstring>

ByteBuffer::ByteBuffer(std::string_view bytes) : ByteBuffer(Uninitialized(bytes.size())) {
    if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept : bytes_(std::move(other.bytes_)), size_(other.size_) {
    other.size_ = 0;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = other.size_;
    other.size_ = 0;
    return *this;
}

ByteBuffer ByteBuffer::Uninitialized(std::size_t size) {
    ByteBuffer buffer;
    // The block is not cleared: no pass over its bytes before they are read into.
    buffer.bytes_.reset(block_memory::Allocate(size));
    buffer.size_ = size;
    return buffer;
}

void ByteBuffer::FreeBlock::operator()(char* block) const { block_memory::Free(block); }

void ByteBuffer::Grow(std::size_t size) {
    if (size <= size_) return;
    ByteBuffer grown = Uninitialized(size);
    if (size_ > 0) std::memcpy(grown.bytes_.get(), bytes_.get(), size_);
    *this = std::move(grown);
}
