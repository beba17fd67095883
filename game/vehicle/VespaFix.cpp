/*
 * Looks up two wheel objects by name in awake and overwrites the centre of each one's
 * WheelCollider.
 */
#include "game/vehicle/VespaFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
const Vec3 kMount{0, 0.1f, 0};

// A wheel that was not found or has no WheelCollider is skipped, and the other is still set.
void mount(const Ref<GameObject>& wheel) {
    if (!wheel) return;
    if (auto* collider = wheel->getComponent<WheelCollider>()) collider->center = kMount;
}
} // namespace

void VespaFix::describe(TypeInfo<VespaFix>& t) { t.field("a", &VespaFix::a).field("b", &VespaFix::b); }

void VespaFix::awake() {
    a = Ref<GameObject>(world().find("Wheel_FWheelCollider"));
    b = Ref<GameObject>(world().find("Wheel_BWheelCollider"));
    mount(a);
    mount(b);
}

} // namespace rr
