#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// The line a level marks for the riding bot (--autoplay): points along the course in riding
// order, in world space, and the speed in km/h to ride at each (0 or left out: no limit). The
// bot steers from point to point, brakes down to each point's speed before it and leaves the
// finish zone as its last goal. On the pieces leading to the points listed in `nitro` it fires
// the bike's nitro. Players never see it.
class AutoRoute : public Behaviour {
public:
    static void describe(TypeInfo<AutoRoute>& t);

    std::vector<Vec3> points;
    std::vector<float> speeds;
    std::vector<int> nitro;  // indices of points

    float speedAt(size_t i) const { return i < speeds.size() ? speeds[i] : 0.0f; }
    bool nitroAt(size_t i) const;
};

} // namespace rr
