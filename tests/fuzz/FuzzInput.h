#pragma once
// The bytes a fuzz target is given, taken apart into the values it needs:
// a byte, a number, a string of a length the input chooses. When the bytes
// run out every value is empty or zero, so that any input is a valid one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return at_ >= bytes_.size(); }
    std::uint8_t Byte() { return Empty() ? 0 : static_cast<std::uint8_t>(bytes_[at_++]); }
    std::uint64_t Number(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | Byte();
        return value;
    }
    // A string of up to 255 bytes, its length the byte before it.
    std::string Short() { return Take(Byte()); }
    std::string Take(std::size_t length) {
        const std::string_view taken = bytes_.substr(at_ < bytes_.size() ? at_ : bytes_.size(), length);
        at_ += taken.size();
        return std::string(taken);
    }
    // What is left.
    std::string Rest() { return Take(bytes_.size()); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};
