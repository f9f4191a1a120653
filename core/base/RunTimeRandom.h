#pragma once
// The run-time library's pseudo-random generator: a 32-bit linear
// congruential sequence, reseeded by the caller, drawing 0 to range-1.
#include <cstdint>

class RunTimeRandom {
public:
    void Seed(std::uint32_t seed) { state_ = seed; }
    int Next(int range) {
        state_ = state_ * 0x08088405u + 1u;
        return static_cast<int>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(range)) >> 32);
    }

private:
    std::uint32_t state_ = 0;
};

// The next maker's banner for one image: one draw from 0 to 10 is thrown away,
// then draws go on until one is neither 0 nor the other image's number.
template <typename Draw>
int NextBannerNumber(Draw&& draw, int otherNumber) {
    draw(11);
    for (;;) {
        const int candidate = draw(11);
        if (candidate != 0 && candidate != otherNumber) return candidate;
    }
}
