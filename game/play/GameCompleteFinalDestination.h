#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;
class GameControllerScript;

// The last level's finish: the player entering its trigger swaps to the final camera and sets
// off four fireworks a second apart, then the level clears. It runs once.
class GameCompleteFinalDestination : public Behaviour {
public:
    static void describe(TypeInfo<GameCompleteFinalDestination>& t);

    // Found in the scene at start, whatever the scene set.
    Ref<GameControllerScript> GC;
    Ref<GameObject> FinalCamera, Fire1, Fire2, Fire3, Fire4;
    Ref<AudioSource> FireSound;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void Fire2On();
    void Fire3On();
    void Fire4On();
    void LevelClear();

private:
    // Hides `from`, shows `to` and plays the fireworks sound.
    void nextFire(const Ref<GameObject>& from, const Ref<GameObject>& to);

    bool callOnce = false;
};

} // namespace rr
