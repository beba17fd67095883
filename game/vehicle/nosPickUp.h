#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class NosEffect;

// A nitro canister on the course: the player's bike riding through it tops up the bike's tank
// by `amount` (up to the tank's maxnospoints), the canister vanishes, and the pickup's
// NosEffect (a flash and a sound) plays before the pickup is removed.
class nosPickUp : public Behaviour {
public:
    static void describe(TypeInfo<nosPickUp>& t);

    float amount = 100;
    Ref<GameObject> canister;  // the part that vanishes at once
    Ref<NosEffect> effect;     // on this object when left empty
    float effectTime = 1;      // seconds the effect shows, after which the pickup is gone

    void awake() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool taken_ = false;
};

} // namespace rr
