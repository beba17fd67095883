/*
 * Registers the bake's four agent measures by name and picks the component whose values a bake
 * uses.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void NavMeshSettings::describe(TypeInfo<NavMeshSettings>& t) {
    t.field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("agentClimb", &NavMeshSettings::agentClimb)
        .field("agentSlope", &NavMeshSettings::agentSlope);
}

NavMeshSettings* NavMeshSettings::active(World& world) {
    // With several enabled, the order of the lookup decides. On null, Navigation::bake() keeps the
    // defaults of NavBakeSettings.
    for (NavMeshSettings* s : world.findObjectsOfType<NavMeshSettings>())
        if (s->enabled()) return s;
    return nullptr;
}

} // namespace rr
