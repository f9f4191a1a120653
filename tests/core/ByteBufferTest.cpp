#include "core/base/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Small blocks and the large ones an exchange file is read into come from
// different memory; the bytes must survive a move and a growth from either
// into either.
TEST(ByteBuffer, KeepsItsBytesWhenMovedAndGrownAcrossBlockSizes) {
    for (const std::size_t size : {std::size_t(2), std::size_t(4096), std::size_t(9) << 20}) {
        ByteBuffer buffer = ByteBuffer::Uninitialized(size);
        std::memset(buffer.data(), 'a', size);
        buffer.data()[size - 1] = 'z';
        const char* const block = buffer.data();
        ByteBuffer moved = std::move(buffer);
        EXPECT_EQ(moved.data(), block) << size;
        EXPECT_TRUE(buffer.empty()) << size;
        moved.Grow(size + (std::size_t(10) << 20));
        ASSERT_EQ(moved.size(), size + (std::size_t(10) << 20)) << size;
        EXPECT_EQ(moved.data()[0], 'a') << size;
        EXPECT_EQ(moved.data()[size - 1], 'z') << size;
    }
    EXPECT_EQ(ByteBuffer(std::string_view("abc")).view(), "abc");
    EXPECT_TRUE(ByteBuffer::Uninitialized(0).empty());
}

}  // namespace
