/*
 * Registers the character kit's three component types with the scene registry, each under a string
 * equal to its class name.
 */
#include "kit/character/register.h"

#include "engine/scene/Registry.h"
#include "kit/character/CharacterFigure.h"
#include "kit/character/ThirdPersonCamera.h"
#include "kit/character/ThirdPersonCharacter.h"

namespace rr {

void registerCharacterKitTypes(Registry& registry) {
    registry.add<ThirdPersonCharacter>("ThirdPersonCharacter");
    registry.add<CharacterFigure>("CharacterFigure");
    registry.add<ThirdPersonCamera>("ThirdPersonCamera");
}

} // namespace rr
