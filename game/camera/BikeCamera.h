#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// The chase camera of a level: a smoothed view behind the bike, or one of the fixed views
// mounted on it.
class BikeCamera : public Behaviour {
public:
    static void describe(TypeInfo<BikeCamera>& t);

    struct Shared {
        bool HudFlag = false;  // true exactly while the second fixed view is live
    };

    Ref<Transform> target;
    Ref<Transform> BikerMan;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<Ref<Transform>> cameraSwitchView;
    int lineOfSightMask = 0;
    float yVelocity = 0;
    int Switch = 0;
    bool isGlider = false;
    bool isInFlip = false;
    bool ignoreChangeDisWithCollision = false;
    int modeSelected = 0;
};

} // namespace rr
