#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// An explosive obstacle: hit by an object tagged `tagToDetect` it blows up, throws the player's
// bike and itself, and fails the level `gameOverDelay` seconds later.
class explosionCollision : public Behaviour {
public:
    static void describe(TypeInfo<explosionCollision>& t);

    std::string tagToDetect = "Player";
    float gameOverDelay = 3;
    Ref<GameObject> particleEffect;  // a template, copied for each explosion

    void onCollisionEnter(const Collision& collision) override;
    void callGameOver();

private:
    void explode();
};

} // namespace rr
