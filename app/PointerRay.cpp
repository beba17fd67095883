/*
 * Turns the pointer position into a ray through the main camera and passes it to physics at each
 * frame's start, or does nothing while input, physics or camera is missing.
 */
#include "app/PointerRay.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace rr {

void PointerRay::beginFrame() {
    Input* input = world_.module<Input>();
    PhysicsWorld* physics = world_.module<PhysicsWorld>();
    Camera* camera = Camera::main(world_);
    if (!input || !physics || !camera) return;
    const Ray ray = camera->screenPointToRay(input->pointerPosition());
    physics->updatePointer(ray.origin, ray.direction);
}

} // namespace rr
