/*
 * Shows or hides the dashboard objects to match the HudFlag that BikeCamera sets whenever it
 * places the view.
 */
#include "game/camera/CameraSetPlayer.h"

#include "engine/core/GameObject.h"
#include "game/camera/BikeCamera.h"

namespace rr {

void CameraSetPlayer::update() {
    const bool dashboard = BikeCamera::shared(world()).HudFlag;
    for (const Ref<GameObject>& o : {Hneedle, Hspeed})
        if (o && o->activeSelf() != dashboard) o->setActive(dashboard);
}

} // namespace rr
