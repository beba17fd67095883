#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Shakes the object it sits on (a camera) for a moment and charges the player 250 of the
// level's money for it; in the career mode a deduction notice floats up the screen meanwhile.
// The scenes wire DoShake to the events that should shake the view.
class CameraShake : public Behaviour {
public:
    static void describe(TypeInfo<CameraShake>& t);

    bool Shaking = false;
    float ShakeDecay = 0;      // taken off the intensity every frame, not every second
    float ShakeIntensity = 0;  // the largest position offset in metres
    Vec3 OriginalPos{0, 0, 0};
    Quat OriginalRot{1, 0, 0, 0};
    Ref<GameObject> scoreDeduction;
    bool checking = false;  // the notice is up and rising

    void start() override;
    void update() override;
    void onDisable() override;

    void DoShake();
    void scoreDeductionoff();
};

} // namespace rr
