#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// The line a flying level marks for the riding bot (--autoplay): points in the air in flying
// order, in world space. The bot takes off, flies from point to point, climbing or diving to
// each one's height, fires at the targets ahead on the way, and lands after the last point;
// then it rides to the finish zone as on any level. Players never see it.
class AutoFlightRoute : public Behaviour {
public:
    static void describe(TypeInfo<AutoFlightRoute>& t);

    std::vector<Vec3> points;
};

} // namespace rr
