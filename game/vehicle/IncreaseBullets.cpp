/*
 * Turns a collider's entry into ammunition once per pickup. The GunManager is resolved in start,
 * and the trigger handler then adds to its count and punches the matching text. Without a
 * GunManager the pickup still plays its sound and disappears.
 */
#include "game/vehicle/IncreaseBullets.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/GunManager.h"
#include "kit/tween/Tween.h"

namespace rr {

namespace {
void punchCount(const Ref<ui::Text>& text) {
    if (auto* t = text.get()) tween::punchScale(t->transform(), Vec3(1), 1, 10, 1).link(t->transform());
}
} // namespace

void increaseBullets::describe(TypeInfo<increaseBullets>& t) {
    t.field("increaseBullet", &increaseBullets::increaseBullet)
        .field("increaseMissile", &increaseBullets::increaseMissile)
        .field("gunManager", &increaseBullets::gunManager);
}

void increaseBullets::start() {
    if (gunManager) return;
    // A manager assigned by the scene wins; this lookup expects one on the level controller's own
    // object.
    if (auto* gc = world().findObjectOfType<GameControllerScript>())
        gunManager = Ref<GunManager>(gc->gameObject().getComponent<GunManager>());
}

void increaseBullets::onTriggerEnter(Collider& other) {
    if (taken_ || !other.gameObject().compareTag("Player")) return;
    taken_ = true;
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    if (GunManager* gm = gunManager.get()) {
        // With both flags set only the bullets are given.
        if (increaseBullet) {
            gm->addBullets(10);
            punchCount(gm->bulletCountText);
        } else if (increaseMissile) {
            gm->addMissiles(2);
            punchCount(gm->MissilesCountText);
        }
    }
    // The AudioSource sits on this object, so the one-second delay gives the sound time to be
    // heard.
    world().destroy(gameObject(), 1);
}

} // namespace rr
