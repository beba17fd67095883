#include "game/hud/HudDashboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/TypeInfo.h"
#include "game/hud/BikeGUI.h"
#include "game/hud/HudGauges.h"
#include "kit/bike/BikeController.h"

namespace rr {

void HudNeedleManager::describe(TypeInfo<HudNeedleManager>& t) { t.field("thisAngle", &HudNeedleManager::thisAngle); }

void HudNeedleManager::update() {
    thisAngle = gauges::needleAngle(world().classWide<BikeController::Shared>().engineRpm);
    const Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, -thisAngle});
}

void HudSpeedManager::lateUpdate() {
    const BikeController* bike = gameObject().getComponentInParent<BikeController>();
    const BikeGUI* onScreen = gameObject().getComponentInParent<BikeGUI>();
    const float kmh = bike && onScreen && !bike->enabled() ? onScreen->shownSpeedKmh()
                                                           : world().classWide<BikeController::Shared>().speed;
    if (auto* text = gameObject().getComponent<TextMesh>()) text->text = gauges::speedFigure(kmh);
}

} // namespace rr
