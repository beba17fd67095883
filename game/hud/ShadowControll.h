#pragma once
#include <set>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class Collider;

// On a trigger of a vehicle: shows the vehicle's shadow objects while the trigger is on a city
// road (a collider tagged "cityRoad") and hides them when it leaves the road. The shadows are
// looked up 2 s after the first frame; until then road entries and exits change nothing.
// Scenes 1, 2, 5, 7 and 9 have no trailer, so there the trailer's shadow is never touched.
class shadowControll : public Behaviour {
public:
    static void describe(TypeInfo<shadowControll>& t);

    Ref<GameObject> truckShadow;
    Ref<GameObject> trailerShadow;
    bool activateTrigger = false;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void findShadows();

private:
    bool hasTrailer() const;
    void showShadows(bool on);
    // The city-road colliders the trigger overlaps now. A road is laid in pieces: leaving one
    // piece for the next must not hide the shadow, so it goes only when the last piece is left.
    std::set<const Collider*> roads_;
};

} // namespace rr
