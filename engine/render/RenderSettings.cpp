/*
 * Ties a scene's light, fog and sky settings to their scene-file fields and to the world's shared
 * list of enabled settings, from which one is picked as in force.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void RenderSettings::describe(TypeInfo<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight);
    t.field("fog", &RenderSettings::fog);
    t.field("fogMode", &RenderSettings::fogMode);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogDensity", &RenderSettings::fogDensity);
    t.field("fogStartDistance", &RenderSettings::fogStartDistance);
    t.field("fogEndDistance", &RenderSettings::fogEndDistance);
    t.field("skybox", &RenderSettings::skybox);
    t.field("fogFromSky", &RenderSettings::fogFromSky);
    t.field("lightFromSky", &RenderSettings::lightFromSky);
}

// Creation order decides, not list order: a component disabled and enabled again moves to the
// list's end but still wins if it was created first.
RenderSettings* RenderSettings::active(World& world) { return firstCreated(renderables(world).settings); }

void RenderSettings::onEnable() { enlist(renderables(world()).settings, this); }
void RenderSettings::onDisable() { delist(renderables(world()).settings, this); }

} // namespace rr
