/*
 * Keeps the glow level in Tint and copies it to the material after each step. Contact raises it in
 * fixed physics steps; the end of contact sets invertColor, and update() then lowers it frame by
 * frame until it reaches 0.
 */
#include "game/track/BarrierTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kSecondsToFull = 3;

bool touchesPlayer(const Collision& c) { return c.gameObject && c.gameObject->compareTag("Player"); }
} // namespace

void BarrierTrigger::describe(TypeInfo<BarrierTrigger>& t) {
    t.field("invertColor", &BarrierTrigger::invertColor).field("Tint", &BarrierTrigger::Tint);
}

void BarrierTrigger::onCollisionStay(const Collision& collision) {
    if (!touchesPlayer(collision)) return;
    // With a fixed step of 0.02 s each call adds about 0.0067, so three seconds of contact bring
    // Tint from 0 to 1.
    Tint += world().time().fixedDeltaTime / kSecondsToFull;
    showTint();
}

void BarrierTrigger::onCollisionExit(const Collision& collision) {
    if (!touchesPlayer(collision)) return;
    world().log().write("Player");
    invertColor = true;
}

void BarrierTrigger::update() {
    if (!invertColor) return;
    Tint -= world().time().deltaTime / kSecondsToFull;
    showTint();
    if (Tint <= 0) {
        Tint = 0;
        invertColor = false;
    }
}

void BarrierTrigger::showTint() {
    // Without a MeshRenderer, Tint still changes but nothing is shown.
    if (auto* r = gameObject().getComponent<MeshRenderer>()) r->material().setColor("_TintColor", {1, 1, 1, Tint});
}

} // namespace rr
