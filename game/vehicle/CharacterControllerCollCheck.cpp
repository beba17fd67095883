/*
 * While the left pointer button is held, each frame teleports the object to one fixed spot, asks
 * the controller for a zero move and logs what that move touched.
 */
#include "game/vehicle/CharacterControllerCollCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void CharacterControllerCollCheck::describe(TypeInfo<CharacterControllerCollCheck>& t) {
    t.field("gravity", &CharacterControllerCollCheck::gravity);
}

void CharacterControllerCollCheck::awake() {
    // Looked up once; without a controller on this same object, update still pins the position but
    // logs nothing.
    charControl = Ref<CharacterController>(gameObject().getComponent<CharacterController>());
}

void CharacterControllerCollCheck::update() {
    const Input* input = world().module<Input>();
    if (!input || !input->getPointerButton(PointerButton::Left)) return;
    transform().setPosition({10, 10, 10});
    if (!charControl) return;
    charControl->move({0, 0, 0});
    for (const ControllerColliderHit& h : charControl->lastHits())
        if (h.collider) world().log().write(h.collider->gameObject().name());
}

} // namespace rr
