/*
 * Registers enabled lights in the world's shared list, from which the scene's one light is picked.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void Light::describe(TypeInfo<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
    t.field("shadowStrength", &Light::shadowStrength);
    t.field("shadowDistance", &Light::shadowDistance);
}

// The choice is made anew at each call, so a disabled light gives way to another enabled one
// without further bookkeeping.
Light* Light::main(World& world) { return firstCreated(renderables(world).lights); }

Vec3 Light::direction() const { return transform().forward(); }

void Light::onEnable() { enlist(renderables(world()).lights, this); }
void Light::onDisable() { delist(renderables(world()).lights, this); }

} // namespace rr
