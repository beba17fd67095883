#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rr {

template <class T>
class TypeInfo;
class Collider;
class Gun;
namespace ui {
class Text;
}

// The firing logic of a level (on the level controller's object): it fires bullets through the
// current bike's Gun while the fire button is held, one every fireRate seconds, launches a
// missile on the missile button, and keeps the ammunition counts and their texts.
//
// With limited bullets each bullet fired takes one; an empty gun ignores the fire button and
// stops firing while it is held, and fires again once a pickup has refilled it. A missile
// launch is refused, and takes nothing, while the last launch is less than 3 s old.
class GunManager : public Behaviour {
public:
    static void describe(TypeInfo<GunManager>& t);

    bool isBulletsLimited = false;
    float bulletCount = 0;
    Ref<ui::Text> bulletCountText;
    bool isMissilesLimited = false;
    float MissilesCount = 0;
    Ref<ui::Text> MissilesCountText;
    Ref<Gun> currentGun;
    bool isShootingButtonPressed = false;
    float fireRate = 1;
    bool allowToShoot = true;
    bool allowToShootMissile = true;
    Ref<GameObject> player;
    std::vector<Ref<Collider>> playerCollider;

    void awake() override;
    void onEnable() override;
    void update() override;

    void onShootButtonPress(int value);
    void onShootButtonReleased();
    void initializeDeclarations();
    void Shoot();
    Routine fireGun();
    Routine fireMissile();

    // Adds to a count and shows it (the pickups do).
    void addBullets(float n);
    void addMissiles(float n);
};

} // namespace rr
