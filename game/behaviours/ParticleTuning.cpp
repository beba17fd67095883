/*
 * Two independent timers for particle effects. One sets the simulation speed through a delayed
 * call made on enabling; the other compares physics time with its start time each frame and
 * removes the object.
 */
#include "game/behaviours/ParticleTuning.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void particleSimulationSpeed::describe(TypeInfo<particleSimulationSpeed>& t) {
    t.field("simulationSpeed", &particleSimulationSpeed::simulationSpeed)
        .field("callDelay", &particleSimulationSpeed::callDelay);
    t.method("changeSimulationSpeed", &particleSimulationSpeed::changeSimulationSpeed)
        .method("changeSimulationSpeedExternal", &particleSimulationSpeed::changeSimulationSpeedExternal);
}

void particleSimulationSpeed::onEnable() { invoke(&particleSimulationSpeed::changeSimulationSpeed, callDelay); }

// Drops the pending call, which would otherwise still be due after disabling.
void particleSimulationSpeed::onDisable() { cancelInvoke(); }

void particleSimulationSpeed::changeSimulationSpeed() { changeSimulationSpeedExternal(simulationSpeed); }

void particleSimulationSpeed::changeSimulationSpeedExternal(float speed) {
    // Looked up on each call; an object without a particle system is left alone.
    if (auto* particles = gameObject().getComponent<ParticleSystem>()) particles->simulationSpeed = speed;
}

void killParticle::describe(TypeInfo<killParticle>& t) { t.field("lifespan", &killParticle::lifespan); }

void killParticle::start() { startTime = world().time().fixedTime; }

void killParticle::update() {
    // Strictly greater, so a lifespan of 0 still lasts until physics time has moved on from the
    // start.
    if (world().time().fixedTime - startTime > lifespan) world().destroy(gameObject());
}

} // namespace rr
