#pragma once
// Components that tune or end the particle effect on their object.
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Each time it is enabled, sets its particle system's simulation speed to `simulationSpeed`
// `callDelay` seconds later; disabled before then, it leaves the speed alone.
class particleSimulationSpeed : public Behaviour {
public:
    static void describe(TypeInfo<particleSimulationSpeed>& t);

    float simulationSpeed = 1;
    float callDelay = 2;

    void onEnable() override;
    void onDisable() override;
    void changeSimulationSpeed();
    void changeSimulationSpeedExternal(float speed);
};

// Removes its object once more than `lifespan` seconds of physics time have passed since it
// started.
class killParticle : public Behaviour {
public:
    static void describe(TypeInfo<killParticle>& t);

    float lifespan = 0;

    void start() override;
    void update() override;

private:
    double startTime = 0;
};

} // namespace rr
