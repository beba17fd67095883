#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// A trigger that slows the whole game for one second of game time when the player's bike
// enters it. The time scale always comes back: when the trigger goes (a scene change) while
// its slow motion still holds the scale, it gives the scale back itself.
class SlowMotionScript : public Behaviour {
public:
    static void describe(TypeInfo<SlowMotionScript>& t);

    float slowDownFactor = 1;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onDisable() override;

    void SlowDownMotion();
    void ExitSlowDownMotion();
};

// A testing aid: Q held runs the game at a quarter of its speed, with physics steps shortened
// to match. While enabled it sets the time scale every frame, over everything else.
class SlowMotion : public Behaviour {
public:
    static void describe(TypeInfo<SlowMotion>& t);

    bool enableSloMo = true;

    void update() override;
    void onDisable() override;

private:
    void giveBack();
    bool applied_ = false;  // this aid has set the scale and the step
};

} // namespace rr
