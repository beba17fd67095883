#include "game/hud/BikeGUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudGauges.h"
#include "kit/bike/BikeController.h"

namespace rr {

namespace {
template <class T>
Ref<T> onTagged(World& world, std::string_view tag) {
    GameObject* o = world.findWithTag(tag);
    return Ref<T>(o ? o->getComponent<T>() : nullptr);
}
} // namespace

// Switched off (the rider got off) and on again, the bike may stand elsewhere: measure afresh.
void BikeGUI::onEnable() { path_ = {}; }

void BikeGUI::start() {
    World& w = world();
    if (!bikeScript) bikeScript = Ref<BikeController>(w.findObjectOfType<BikeController>());
    if (!tachometerNeedle) {
        needle = Ref<GameObject>(w.findWithTag("Needle"));
        tachometerNeedle = onTagged<ui::Image>(w, "Needle");
        w.log().write("Sucess");
    }
    if (!speedText) speedText = onTagged<ui::Text>(w, "SpeedText");
    if (!GearText) GearText = onTagged<ui::Text>(w, "GearText");
}

void BikeGUI::lateUpdate() {
    BikeController* bike = gameObject().getComponent<BikeController>();
    if (!bike) return;
    gearst = bike->currentGear();
    // Measured every frame, so that the first frame of a flight has a figure already.
    const float moved = path_.read(transform().position(), world().time().deltaTime);
    // A switched-off controller (the bike in flight) keeps the speed it had at take-off.
    const float speed = shownKmh_ = bike->enabled() ? bike->groundSpeedKmh() : moved;
    if (speedText) speedText->text = gauges::speedFigure(speed);
    if (GearText) {
        gauges::GearIndicator shown = gauges::gearIndicator(gearst, speed);
        GearText->text = std::move(shown.text);
        GearText->color = shown.color;
    }
    thisAngle = gauges::needleAngle(bike->engineRpm());
    if (tachometerNeedle) tachometerNeedle->transform().setEulerAngles({0, 0, -thisAngle});
}

} // namespace rr
