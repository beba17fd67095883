#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// On each bike template: the bike's rider and fixed camera views for the chase camera, and the
// dashboard needle and speed read-out shown only in the second fixed view.
class CameraSetPlayer : public Behaviour {
public:
    static void describe(TypeInfo<CameraSetPlayer>& t);

    Ref<Transform> PlayerBiker;
    Ref<Transform> View1, View2, View3;
    Ref<GameObject> Hneedle, Hspeed;

    void update() override;
};

} // namespace rr
