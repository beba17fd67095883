#pragma once
#include <cstdint>
#include <random>

namespace rr {

// The world's random source; a run with the same seed draws the same numbers.
class Random {
public:
    explicit Random(uint32_t seed = 0) : engine_(seed) {}
    void setSeed(uint32_t seed) { engine_.seed(seed); }
    // 0 ... 1, both included.
    float value();
    // min ... max-1; min when the range is empty.
    int range(int min, int maxExclusive);
    // min ... max, both included.
    float range(float min, float max);

private:
    std::mt19937 engine_;
};

} // namespace rr
