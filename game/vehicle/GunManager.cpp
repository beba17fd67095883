/*
 * Paces and counts the shots of the current gun. Bullets repeat while the button is held: update()
 * starts a routine when allowToShoot is set, and the routine sets it again after fireRate.
 * Missiles go one per press, with a flag and reload of their own. Each flag is cleared before its
 * routine starts, so shots of one kind cannot overlap.
 */
#include "game/vehicle/GunManager.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "game/vehicle/Gun.h"

namespace rr {

namespace {
constexpr float kMissileReload = 3;

void showCount(const Ref<ui::Text>& text, float count) {
    if (auto* t = text.get()) t->text = plainDecimal(count);
}
} // namespace

void GunManager::describe(TypeInfo<GunManager>& t) {
    t.field("isBulletsLimited", &GunManager::isBulletsLimited)
        .field("bulletCount", &GunManager::bulletCount)
        .field("bulletCountText", &GunManager::bulletCountText)
        .field("isMissilesLimited", &GunManager::isMissilesLimited)
        .field("MissilesCount", &GunManager::MissilesCount)
        .field("MissilesCountText", &GunManager::MissilesCountText)
        .field("currentGun", &GunManager::currentGun)
        .field("playerCollider", &GunManager::playerCollider);
    t.method("onShootButtonPress", &GunManager::onShootButtonPress)
        .method("onShootButtonReleased", &GunManager::onShootButtonReleased)
        .method("initializeDeclarations", &GunManager::initializeDeclarations)
        .method("Shoot", &GunManager::Shoot);
}

void GunManager::awake() {
    invoke(&GunManager::initializeDeclarations, 3.0f);
    if (isMissilesLimited) showCount(MissilesCountText, MissilesCount);
    if (isBulletsLimited) showCount(bulletCountText, bulletCount);
}

void GunManager::initializeDeclarations() {
    World& w = world();
    auto* gc = w.findObjectOfType<GameControllerScript>();
    // In a superhero level the gun is the ridden bike's, handed over when it is taken; a gun on a
    // parked bike is nobody's.
    if (!currentGun && !(gc && gc->isSuperHeroMode))
        if (GameObject* holder = w.findWithTag("Gun")) currentGun = Ref<Gun>(holder->getComponent<Gun>());
    if (auto* gun = currentGun.get()) fireRate = gun->fireRate;
    if (gc) player = gc->playerRef;
    // Colliders are gathered only if the list is still empty, so one filled in the scene is kept
    // as it is.
    if (playerCollider.empty() && player)
        for (Collider* c : player->getComponentsInChildren<Collider>(true)) playerCollider.emplace_back(c);
}

// Disabling stops the firing routines before they could make the gun ready again.
void GunManager::onEnable() {
    allowToShoot = true;
    allowToShootMissile = true;
}

void GunManager::onShootButtonPress(int value) {
    // 1 fires a missile at once; any other value only marks the bullet trigger as held, and
    // update() does the firing.
    if (value != 1) {
        if (isBulletsLimited && bulletCount <= 0) return;
        isShootingButtonPressed = true;
        return;
    }
    // Tested before the count is touched, so a press during the reload or without a gun costs no
    // missile.
    if (!allowToShootMissile || !currentGun) return;
    if (isMissilesLimited) {
        if (MissilesCount <= 0) return;
        MissilesCount -= 1;
        showCount(MissilesCountText, MissilesCount);
    }
    allowToShootMissile = false;
    startRoutine(fireMissile());
}

void GunManager::onShootButtonReleased() { isShootingButtonPressed = false; }

void GunManager::update() {
    if (isShootingButtonPressed && allowToShoot) {
        allowToShoot = false;
        startRoutine(fireGun());
    }
}

void GunManager::Shoot() {
    Gun* gun = currentGun.get();
    if (!gun) return;
    if (isBulletsLimited) {
        if (bulletCount <= 0) {
            isShootingButtonPressed = false;  // empty: the held button fires no more
            return;
        }
        bulletCount -= 1;
        showCount(bulletCountText, bulletCount);
    }
    std::vector<Collider*> own;
    for (const auto& c : playerCollider)
        if (c) own.push_back(c.get());
    gun->Shoot(own);
}

Routine GunManager::fireGun() {
    Shoot();
    // fireRate is the wait between shots in seconds, not shots per second: 0.25 gives about four a
    // second. The wait follows the shot, so the first one leaves without delay.
    co_await waitSeconds(fireRate);
    allowToShoot = true;
}

Routine GunManager::fireMissile() {
    if (auto* gun = currentGun.get()) gun->shootMissile();
    co_await waitSeconds(kMissileReload);
    allowToShootMissile = true;
}

// The text is refreshed even if bullets are unlimited, unlike in awake(). Shoot() drops the
// trigger when it finds the count empty, so firing after a refill needs a new press.
void GunManager::addBullets(float n) {
    bulletCount += n;
    showCount(bulletCountText, bulletCount);
}

void GunManager::addMissiles(float n) {
    MissilesCount += n;
    showCount(MissilesCountText, MissilesCount);
}

} // namespace rr
