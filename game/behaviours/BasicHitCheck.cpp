/*
 * Raises the controller's flag once per visit of a state: entering looks the controller up,
 * updating waits for the set moment, and leaving re-arms the check.
 */
#include "game/behaviours/BasicHitCheck.h"

#include "engine/core/GameObject.h"
#include "engine/scene/StructDecoder.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void AbilityController::describe(TypeInfo<AbilityController>& t) { t.field("hitCheck", &AbilityController::hitCheck); }

StateBehaviourMaker BasicHitCheck::fromFile(const nlohmann::json& entry, DecodeContext& ctx) {
    StructDecoder d(entry, ctx, "a hit check", {"type", "colliderTestTime"});
    float fraction = 0;
    // A failed decode or missing fraction returns an empty maker, so no behaviour is built with a
    // made-up moment.
    if (!d || !d.required("colliderTestTime", fraction)) return {};
    return [fraction] { return std::make_unique<BasicHitCheck>(fraction); };
}

void BasicHitCheck::onStateEnter(Animator& animator, const AnimatorStateInfo&) {
    controller = Ref<AbilityController>(animator.gameObject().getComponent<AbilityController>());
}

void BasicHitCheck::onStateUpdate(Animator&, const AnimatorStateInfo& state) {
    // The comparison is strict: with 0.4, a frame at exactly 0.4 waits and one at 0.41 fires.
    if (collChecked || !(state.normalizedTime > colliderTestTime)) return;
    if (controller) controller->hitCheck = true;
    collChecked = true;
}

void BasicHitCheck::onStateExit(Animator&, const AnimatorStateInfo&) { collChecked = false; }

} // namespace rr
