/*
 * Ties each animation component class to the text name the registry knows it by.
 */
#include "engine/animation/register.h"

#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/scene/Registry.h"

namespace rr {

void registerAnimationTypes(Registry& registry) {
    registry.add<Animator>("Animator");
    registry.add<LegacyAnimation>("LegacyAnimation");
}

} // namespace rr
