/*
 * Adds up the time the player's bike spends tilted and logs once the sum passes 4 s. Nothing is
 * counted until the delayed instantiation has looked up the player and set the flag that update
 * tests first.
 */
#include "game/vehicle/TruckFlip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"
#include "game/play/GameControllerScript.h"

namespace rr {

void truckflip::describe(TypeInfo<truckflip>& t) {
    t.field("resetTime", &truckflip::resetTime);
    t.method("instantiation", &truckflip::instantiation);
}

void truckflip::start() {
    playerRotationCheckActivate = false;
    invoke(&truckflip::instantiation, 10.0f);
}

void truckflip::instantiation() {
    resetTime = 0;
    World& w = world();
    gameController = Ref<GameObject>(w.findWithTag("GameController"));
    if (gameController) gameManager = Ref<GameControllerScript>(gameController->getComponent<GameControllerScript>());
    player = Ref<GameObject>(w.findWithTag("Player"));
    playerRotationCheckActivate = true;
}

bool truckflip::countTilt(float degrees, float dt) {
    // Angles are read as running from 0 to 360: a lean of 30 degrees the other way is 330 and
    // passes as upright, while 90 and 270 both count as tilted.
    if (degrees <= 60 || degrees >= 300) return false;
    resetTime += dt;
    if (resetTime > 4 && !reported_) {
        world().log().write("level fail due to rotation");
        reported_ = true;
    }
    return true;
}

void truckflip::update() {
    if (!playerRotationCheckActivate || !player) return;
    if (world().prefs().getInt(keys::kMode) != mode::kExpert) return;
    const Vec3 e = player->transform().eulerAngles();
    const float dt = world().time().deltaTime;
    // Both axes are counted before the results are combined, since a direct || would skip the
    // pitch whenever the roll was tilted.
    const bool rolled = countTilt(e.z, dt);
    const bool pitched = countTilt(e.x, dt);
    // One line for each stretch the bike stays tilted, not one every frame of it.
    if (!rolled && !pitched) reported_ = false;
}

} // namespace rr
