#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// The agent a scene's navigation mesh is baked for, as one component on any object of the
// scene: the free space around it, its height, the ledge it may step up and the steepest
// slope it may walk. The first enabled one counts; without one the defaults below hold.
class NavMeshSettings : public Behaviour {
public:
    float agentRadius = 0.5f;   // metres
    float agentHeight = 2.0f;   // metres
    float agentClimb = 0.4f;    // metres
    float agentSlope = 45.0f;   // degrees

    static void describe(TypeInfo<NavMeshSettings>& t);
    // The settings in force: the first enabled one in the loaded scenes, or null.
    static NavMeshSettings* active(World& world);
};

} // namespace rr
