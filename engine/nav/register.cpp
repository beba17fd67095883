/*
 * Makes the navigation components known to the registry, each under the name given beside its
 * type.
 */
#include "engine/nav/register.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/Registry.h"

namespace rr {

void registerNavTypes(Registry& registry) {
    registry.add<NavMeshAgent>("NavMeshAgent");
    registry.add<NavMeshSettings>("NavMeshSettings");
}

} // namespace rr
