/*
 * Picks one enabled component per world and copies its pose and field of view onto the main
 * camera. Enabling enters the component in a per-world list and among the draw hooks, and
 * disabling takes it out of both, so neither is left pointing at a disabled one. The choice is
 * worked out afresh on each call, so a changed priority takes effect at the next drive.
 */
#include "kit/camera/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "engine/core/DrawnPose.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {

// The enabled virtual cameras of one world.
struct VirtualCameras {
    std::vector<VirtualCamera*> enabled;
    // Only counts up, so two enables in one world never share a number and a tie in priority has
    // one winner.
    uint64_t enables = 0;
};

} // namespace

void VirtualCamera::describe(TypeInfo<VirtualCamera>& t) {
    t.field("priority", &VirtualCamera::priority);
    t.field("fieldOfView", &VirtualCamera::fieldOfView);
}

void VirtualCamera::onEnable() {
    auto& all = world().classWide<VirtualCameras>();
    enabledAt_ = ++all.enables;
    enlist(all.enabled, this);
    enlist(renderables(world()).drawHooks, static_cast<DrawHook*>(this));
}

void VirtualCamera::onDisable() {
    delist(world().classWide<VirtualCameras>().enabled, this);
    delist(renderables(world()).drawHooks, static_cast<DrawHook*>(this));
}

VirtualCamera* VirtualCamera::live(World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : world.classWide<VirtualCameras>().enabled)
        if (!best || v->priority > best->priority || (v->priority == best->priority && v->enabledAt_ > best->enabledAt_))
            best = v;
    return best;
}

bool VirtualCamera::isLive() const { return live(world()) == this; }

void VirtualCamera::lateUpdate() { drive(); }
void VirtualCamera::beforeDraw() { drive(); }

void VirtualCamera::drive() {
    if (!isLive()) return;
    Camera* cam = Camera::main(world());
    // When this sits on the main camera's own object, neither the pose nor the field of view is
    // written.
    if (!cam || &cam->gameObject() == &gameObject()) return;
    // Drawn pose: a virtual camera mounted on a moving body sees what is drawn of it.
    const Pose at = drawnPose(transform());
    cam->transform().setPositionAndRotation(at.position, at.rotation);
    cam->fieldOfView = fieldOfView;
}

} // namespace rr
