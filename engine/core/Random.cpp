#include "engine/core/Random.h"

#include <sstream>

namespace rr {

// Hand-rolled draws: the standard distributions may differ between library versions, and a
// seeded run must draw the same numbers everywhere.
float Random::value() { return static_cast<float>(engine_() / 4294967295.0); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

std::string Random::state() const {
    std::ostringstream out;
    out << engine_;
    return out.str();
}

bool Random::setState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937 read;
    in >> read;
    if (in.fail()) return false;
    engine_ = read;
    return true;
}

} // namespace rr
