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

namespace {
// The gauges of the bike the dash sits on while that bike flies: its controller is switched off
// then, so the class-wide values stand still at take-off.
const BikeGUI* flyingGauges(GameObject& dash) {
    const BikeController* bike = dash.getComponentInParent<BikeController>();
    const BikeGUI* onScreen = dash.getComponentInParent<BikeGUI>();
    return bike && onScreen && !bike->enabled() ? onScreen : nullptr;
}
} // namespace

void HudNeedleManager::update() {
    const BikeGUI* flying = flyingGauges(gameObject());
    thisAngle = gauges::needleAngle(flying ? flying->shownRpm() : world().classWide<BikeController::Shared>().engineRpm);
    const Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, -thisAngle});
}

void HudSpeedManager::lateUpdate() {
    const BikeGUI* flying = flyingGauges(gameObject());
    const float kmh = flying ? flying->shownSpeedKmh() : world().classWide<BikeController::Shared>().speed;
    if (auto* text = gameObject().getComponent<TextMesh>()) text->text = gauges::speedFigure(kmh);
}

} // namespace rr
