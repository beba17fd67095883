#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// The line a level marks for the riding bot (--autoplay): points along the course in riding
// order, in the space of the route's object (a copied track segment carries its own), and the
// speed in km/h to ride at each (0 or left out: no limit). The bot steers from point to point, brakes down to each point's speed before it and leaves the
// finish zone as its last goal. A point marked `straight` is ridden at with the bars straight
// and full throttle from the point before it (round a loop, where the way on is not where the
// bike points) while the bike is near that point, and that point before it with only small
// corrections, so the bike meets it upright. On the pieces leading to the points listed in `nitro` it fires the bike's nitro.
// With `steadySteering` it steers at a point ahead on the route and presses the bars for a
// share of the frames, for courses whose jumps and narrow tracks want a steadier line.
// Players never see it.
class AutoRoute : public Behaviour {
public:
    static void describe(TypeInfo<AutoRoute>& t);

    std::vector<Vec3> points;
    std::vector<float> speeds;
    std::vector<int> nitro;  // indices of points
    std::vector<bool> straight;
    bool steadySteering = false;

    float speedAt(size_t i) const { return i < speeds.size() ? speeds[i] : 0.0f; }
    bool nitroAt(size_t i) const;
    bool straightAt(size_t i) const { return i < straight.size() && straight[i]; }
    Vec3 worldPoint(size_t i) const;
};

} // namespace rr
