#pragma once
#include "engine/core/Math.h"

namespace rr {

// A rigid pose: where something is and how it is turned, without scale.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation = kIdentity;
    bool operator==(const Pose&) const = default;
};

} // namespace rr
