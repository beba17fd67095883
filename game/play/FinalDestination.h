#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;

// The finish zone: an object tagged `desiredTag` that stays inside its trigger for 1.7 s clears
// the level. With `reverseParking` only an entry with the nose pointing out of the zone (within
// 45 degrees of the zone's backward direction) starts the hold.
class FinalDestination : public Behaviour {
public:
    static void describe(TypeInfo<FinalDestination>& t);

    // Kept for the whole class: set by the zone that completes, cleared by every zone that starts.
    struct Shared {
        bool reached = false;
    };
    static Shared& shared(World& world) { return world.classWide<Shared>(); }

    // How long the player must stay inside, in seconds of game time.
    static constexpr float kHoldSeconds = 1.7f;
    // The widest angle, in degrees, a reverse-parked bike may stand off the zone's backward axis.
    static constexpr float kReverseParkingAngle = 45.0f;

    Ref<GameObject> parkingSign;
    bool reverseParking = false;
    std::vector<Ref<GameObject>> upDownCubes;
    std::string desiredTag;
    Ref<GameControllerScript> gameManagerScript;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void CheckParking();

    bool holding() const { return startTimer; }
    float heldFor() const { return timer; }

private:
    bool counts(Collider& other) const;

    bool startTimer = false;
    float timer = 0;
};

} // namespace rr
