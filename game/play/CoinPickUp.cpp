/*
 * Pays for coins touched on the course. A coin reacts to the tagged collider, starts its flight
 * and passes the payment to the purse on its parent, which plays a sound, adds to the stored cash
 * and refreshes the text. The purse keeps no tally of its own: showCash reads the store each time.
 */
#include "game/play/CoinPickUp.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"
#include "kit/tween/Tween.h"

namespace rr {

namespace {
// The coin's flight: up and to the side, in its parent's frame, then gone.
constexpr Vec3 kFlight{3, 10, 0};
constexpr float kFlightSeconds = 0.5f;
// Longer than kFlightSeconds, so the flight has ended before the coin is destroyed.
constexpr float kRemoveAfterSeconds = 1.0f;
} // namespace

void coinPickUp::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    tween::moveLocalBy(transform(), kFlight, kFlightSeconds).setEase(tween::Ease::InOutFlash);
    Transform* parent = transform().parent();
    // Only the direct parent is searched; a coin nested deeper pays nothing, yet still flies off
    // and is removed.
    if (auto* purse = parent ? parent->gameObject().getComponent<coinPickUpSystem>() : nullptr)
        purse->coinPicked();
    else
        world().log().write("coinPickUp " + gameObject().name() + ": no coinPickUpSystem on its parent");
    world().destroy(gameObject(), kRemoveAfterSeconds);
}

void coinPickUpSystem::describe(TypeInfo<coinPickUpSystem>& t) {
    t.method("coinPicked", &coinPickUpSystem::coinPicked);
}

void coinPickUpSystem::start() {
    // Without a controller the text stays unset and showCash does nothing, but coins still pay.
    if (auto* gc = world().findObjectOfType<GameControllerScript>()) coinsText = gc->coinsText;
    showCash();
}

void coinPickUpSystem::coinPicked() {
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    PrefsStore& prefs = world().prefs();
    prefs.setInt(keys::kCash, prefs.getInt(keys::kCash) + kCoinValue);
    showCash();
}

void coinPickUpSystem::showCash() {
    if (coinsText) coinsText->text = std::to_string(world().prefs().getInt(keys::kCash));
}

} // namespace rr
