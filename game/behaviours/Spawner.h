#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Drives in circles (moveAmount units forward and turnAmount degrees right every frame) and
// drops a copy of `prefabToSpawn`, unturned, every `spawnFrequency` seconds of game time.
class Spawner : public Behaviour {
public:
    static void describe(TypeInfo<Spawner>& t);

    Ref<GameObject> prefabToSpawn;
    float spawnFrequency = 6;
    bool spawnOnStart = false;
    float moveAmount = 5;
    float turnAmount = 5;

    void start() override;
    void update() override;

private:
    void spawn();

    float spawnTimer = 0;
};

} // namespace rr
