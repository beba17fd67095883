#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace rr {

// The world's random source; a run with the same seed draws the same numbers.
class Random {
public:
    explicit Random(uint32_t seed = 0) : engine_(seed) {}
    void setSeed(uint32_t seed) { engine_.seed(seed); }
    // The whole state as text, and back: a replay resumes the draws where its run began.
    // False, leaving the state as it was, when `text` is not such a state.
    std::string state() const;
    bool setState(const std::string& text);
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
