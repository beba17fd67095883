/*
 * Moves its object a fixed step each frame and drops a prefab copy whenever spawnTimer fills. A
 * copy made in start leaves the timer alone, so the next still waits the full spawnFrequency.
 */
#include "game/behaviours/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void Spawner::describe(TypeInfo<Spawner>& t) {
    t.field("prefabToSpawn", &Spawner::prefabToSpawn)
        .field("spawnFrequency", &Spawner::spawnFrequency)
        .field("spawnOnStart", &Spawner::spawnOnStart)
        .field("moveAmount", &Spawner::moveAmount)
        .field("turnAmount", &Spawner::turnAmount);
}

void Spawner::start() {
    if (spawnOnStart) spawn();
}

void Spawner::update() {
    spawnTimer += world().time().deltaTime;
    if (spawnTimer >= spawnFrequency) {
        // Restarts from 0, so time beyond the limit is not carried over.
        spawnTimer = 0;
        spawn();
    }
    transform().translate({0, 0, moveAmount});
    transform().rotate(axis::up, turnAmount);
}

void Spawner::spawn() {
    if (prefabToSpawn) world().instantiate(*prefabToSpawn, transform().position(), kIdentity);
}

} // namespace rr
