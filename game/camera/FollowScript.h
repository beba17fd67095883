#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// A flat marker that copies another object's position and heading (turned a quarter), sized
// for the selected bike.
class FollowScript : public Behaviour {
public:
    static void describe(TypeInfo<FollowScript>& t);

    Ref<Transform> followTransform;

    void update() override;
    // Follows `toFollow` and takes the size of the stored "SelectedVehicle" (a trailer's size
    // where it has one).
    void followObject(Transform* toFollow, bool isTrailer);
};

} // namespace rr
