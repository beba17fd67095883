/*
 * Both components hand their object to one shared helper, which does nothing when the object
 * carries no LegacyAnimation.
 */
#include "game/hud/GuideAnimations.h"

#include "engine/animation/LegacyAnimation.h"
#include "engine/core/GameObject.h"

namespace rr {

namespace {
void playBobbing(GameObject& object) {
    auto* animation = object.getComponent<LegacyAnimation>();
    if (!animation) return;
    // Set before play, so the clip runs slowly from its start: one second of it takes four.
    animation->speed = 0.25f;
    animation->play("UpDownAnim");
}
} // namespace

void PlayArrowAnimation::start() { playBobbing(gameObject()); }

void PlayParkAnimation::start() { playBobbing(gameObject()); }

} // namespace rr
