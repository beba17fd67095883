/*
 * Collects stars and clears the level when none are left. A star touched by the bike calls the
 * manager on its parent object and then destroys itself; the manager keeps the counts, updates the
 * counter and schedules the clear. The star must therefore be a direct child of the manager's
 * object.
 */
#include "game/play/StarCollector.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"

namespace rr {

void starCollector::onTriggerEnter(Collider& other) {
    // The flag is set before anything else happens, so a bike with several "Player" colliders
    // still lowers the count by one per star.
    if (!other.gameObject().compareTag("Player") || callOnce) return;
    callOnce = true;
    Transform* parent = transform().parent();
    if (auto* manager = parent ? parent->gameObject().getComponent<starCollectorManager>() : nullptr)
        manager->starCollected();
    else
        world().log().write("starCollector " + gameObject().name() + ": no starCollectorManager on its parent");
    // The star goes even when no manager was found; only the count is missed then.
    world().destroy(gameObject());
}

void starCollectorManager::describe(TypeInfo<starCollectorManager>& t) {
    t.field("totalStars", &starCollectorManager::totalStars)
        .field("starsCount", &starCollectorManager::starsCount)
        .method("starCollected", &starCollectorManager::starCollected)
        .method("callLevelClear", &starCollectorManager::callLevelClear);
}

void starCollectorManager::starCollected() {
    --totalStars;
    ++totalStarsCollected;
    // Played from the manager's object, because the star itself is destroyed right after this
    // call.
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    if (starsCount) {
        starsCount->text = std::to_string(totalStarsCollected);
        // A punch still running ends first, so stars in quick succession leave the counter at
        // its own size.
        punch_.kill(true);
        punch_ = tween::punchScale(starsCount->transform(), {1, 1, 1}, 1.0f, 10, 1.0f);
    }
    // With totalStars at 3, the first two stars leave 2 and 1 and stop here; the third leaves 0
    // and goes on to the clear.
    if (totalStars > 0) return;
    if (starsCount) starsCount->color = Color{0, 1, 0, 1};
    invoke(&starCollectorManager::callLevelClear, 2.0f);
}

void starCollectorManager::callLevelClear() {
    if (auto* gc = world().findObjectOfType<GameControllerScript>()) gc->LevelClear();
}

} // namespace rr
