#pragma once
// Bytes in one block of memory that is not cleared when it is made, so that a
// file is read straight into it (a large block comes in large pages where the
// system has them: BlockMemory.h), and that stays where it is when the buffer
// is moved, so that views into it stay good (a short std::string would move
// its bytes along with it).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view bytes);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // size bytes whose contents are whatever the memory held.
    static ByteBuffer Uninitialized(std::size_t size);

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return std::string_view(bytes_.get(), size_); }

    // Keeps the first size bytes (size at most size()); the block stays where it is.
    void Shorten(std::size_t size) { size_ = size < size_ ? size : size_; }
    // Makes room for size bytes (at least size()) in a new block, copying the bytes there.
    void Grow(std::size_t size);

private:
    struct FreeBlock {
        void operator()(char* block) const;
    };
    std::unique_ptr<char[], FreeBlock> bytes_;
    std::size_t size_ = 0;
};
