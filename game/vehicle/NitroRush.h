#pragma once
#include "engine/core/Component.h"
#include "game/vehicle/FieldOfViewHold.h"

namespace rr {

template <class T>
class TypeInfo;
class SpeedLinesEffect;
class VirtualCamera;
class nossystem;

// What a rider sees of nitro: while the bike's tank boosts, the chase camera's view widens and
// its speed lines run; when the boost ends both ease back. Sits on the bike beside the tank.
class NitroRush : public Behaviour {
public:
    static void describe(TypeInfo<NitroRush>& t);

    Ref<nossystem> nitro;  // the tank on this object when left empty
    float wideView = 95;   // degrees while boosting
    float widenSeconds = 0.5f;
    float narrowSeconds = 1;
    Ref<VirtualCamera> virCam;        // the chase camera's, found on the first boost
    Ref<SpeedLinesEffect> warpSpeed;  // among the chase camera's children

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void findCamera();

    FieldOfViewHold view_;
    bool boosting_ = false;
};

} // namespace rr
