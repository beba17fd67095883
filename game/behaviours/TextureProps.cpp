/*
 * Keeps a material offset and a scale in step with values held by the components. One class adds
 * up its offset from the frame time; the other remembers the last values it applied and writes
 * again only when they differ.
 */
#include "game/behaviours/TextureProps.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void RotateGlow::describe(TypeInfo<RotateGlow>&) {}

void RotateGlow::start() {
    rate = {1, 1};
    val = {0, 0};
    if (auto* r = gameObject().getComponent<MeshRenderer>()) {
        r->material();  // makes the renderer's own copy
        mat = r->sharedMaterial();
    }
}

void RotateGlow::update() {
    val += rate * world().time().deltaTime * 0.1f;
    if (mat) mat->setMainTextureOffset(val);
}

void RadialAngler::describe(TypeInfo<RadialAngler>& t) {
    t.field("angle", &RadialAngler::angle)
        .field("range", &RadialAngler::range)
        .field("diameter", &RadialAngler::diameter)
        .field("helper", &RadialAngler::helper);
}

void RadialAngler::applyRange() {
    if (diameter) diameter->setLocalScale(Vec3(2 * range));
}

// Needed for a range left at 1: it equals the initial oldRange, so update would see no change.
void RadialAngler::start() { applyRange(); }

void RadialAngler::update() {
    if (angle != oldAngle) {
        // Half a texture height covers 360 degrees: angle 360 gives 0, 180 gives 0.25 and 0 gives
        // 0.5.
        if (helper) helper->material().setMainTextureOffset({0, 0.5f - angle / 720});
        oldAngle = angle;
    }
    if (range != oldRange) {
        applyRange();
        oldRange = range;
    }
}

} // namespace rr
