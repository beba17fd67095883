#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class Collider;
class GunManager;

// An ammunition pickup (a trigger): the player's bike driving or flying through it adds 10
// bullets or 2 missiles, punches the count's text, and the pickup goes a second later. The
// first of the bike's colliders to enter takes it; the others find it taken.
class increaseBullets : public Behaviour {
public:
    static void describe(TypeInfo<increaseBullets>& t);

    bool increaseBullet = false;
    bool increaseMissile = false;
    Ref<GunManager> gunManager;

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool taken_ = false;
};

} // namespace rr
