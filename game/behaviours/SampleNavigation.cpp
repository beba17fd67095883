/*
 * Sends the navigation agent on its own object round a closed loop of points. awake finds the
 * agent and lists the children of pointsParent, start picks the first point, and a repeating
 * changePoint moves the index on, which goToCurrent turns into a destination. awake has to run
 * before start, because start checks its index against the list that awake fills.
 */
#include "game/behaviours/SampleNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void SampleNavigation::describe(TypeInfo<SampleNavigation>& t) {
    t.field("startingPoint", &SampleNavigation::startingPoint)
        .field("pointsParent", &SampleNavigation::pointsParent)
        .field("raycastPoint", &SampleNavigation::raycastPoint)
        .method("changePoint", &SampleNavigation::changePoint)
        .property("currentPoint", &SampleNavigation::currentWaypoint);
}

void SampleNavigation::awake() {
    currentAgent = Ref<NavMeshAgent>(gameObject().getComponent<NavMeshAgent>());
    pointsArray.clear();
    if (pointsParent)
        for (Transform* child : pointsParent->children()) pointsArray.emplace_back(child);
}

void SampleNavigation::start() {
    if (startingPoint <= 0) {
        world().log().write("Dont use Zero for Starting Point");
        currentPoint = 0;
    } else {
        // The scene counts from 1 and the list from 0, so a startingPoint of 3 becomes index 2.
        currentPoint = startingPoint - 1;
    }
    // A starting point past the last waypoint starts the loop from its beginning.
    if (currentPoint >= static_cast<int>(pointsArray.size())) currentPoint = 0;
    goToCurrent();
    if (currentAgent) speed = currentAgent->speed;
    invokeRepeating(&SampleNavigation::changePoint, 2, 1);
}

void SampleNavigation::changePoint() {
    if (!currentAgent || pointsArray.empty()) return;
    if (currentAgent->remainingDistance() < 10) {
        // Wraps round at the end: with 4 points, index 3 goes to (3 + 1) % 4 = 0. The empty check
        // above keeps the divisor from being 0.
        currentPoint = (currentPoint + 1) % static_cast<int>(pointsArray.size());
        goToCurrent();
    }
}

void SampleNavigation::goToCurrent() {
    if (!currentAgent || currentPoint >= static_cast<int>(pointsArray.size())) return;
    if (const Ref<Transform>& point = pointsArray[static_cast<size_t>(currentPoint)])
        currentAgent->setDestination(point->position());
}

} // namespace rr
