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
    // 0: the bot takes off as soon as it rides. Above 0 it rides the ground first and takes off
    // within this many metres (across the ground) of the first point, a gap's edge, say; put
    // back before that point after a fall, it takes off there again.
    float takeOffDistance = 0;
};

} // namespace rr
