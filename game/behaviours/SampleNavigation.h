#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class NavMeshAgent;

// A vehicle that drives a loop of waypoints (the children of `pointsParent`, in order) with
// the navigation agent on its object, from waypoint `startingPoint` (counted from 1). Once a
// second it moves on to the next waypoint when it is within 10 units of the current one.
class SampleNavigation : public Behaviour {
public:
    static void describe(TypeInfo<SampleNavigation>& t);

    int startingPoint = 0;
    Ref<Transform> pointsParent;
    Ref<Transform> raycastPoint;

    void awake() override;
    void start() override;
    void changePoint();

    // The waypoint it drives to, counted from 0, and how many the loop has.
    int currentWaypoint() const { return currentPoint; }
    int waypointCount() const { return static_cast<int>(pointsArray.size()); }

private:
    void goToCurrent();

    std::vector<Ref<Transform>> pointsArray;
    Ref<NavMeshAgent> currentAgent;
    int currentPoint = 0;
    float speed = 0;
};

} // namespace rr
