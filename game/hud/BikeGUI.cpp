#include "game/hud/BikeGUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudGauges.h"
#include "kit/bike/BikeController.h"

namespace rr {

namespace {
// The shipped bikes' wheel, for a bike built without its rear wheel collider.
constexpr float kFallbackWheelRadius = 0.33f;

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
    // Measured every frame, so that the first frame of a flight has a figure already.
    const float moved = path_.read(transform().position(), world().time().deltaTime);
    if (bike->enabled()) {
        gearst = bike->currentGear();
        shownKmh_ = bike->groundSpeedKmh();
        shownRpm_ = bike->engineRpm();
    } else {
        // A switched-off controller (the bike in flight) keeps the speed, gear and engine speed
        // it had at take-off.
        const WheelCollider* driven = bike->rearWheel.get();
        const gauges::EngineReading engine =
            gauges::steadyEngine(bike->gearbox, driven ? driven->radius : kFallbackWheelRadius, moved);
        gearst = engine.gear;
        shownKmh_ = moved;
        shownRpm_ = engine.rpm;
    }
    if (speedText) speedText->text = gauges::speedFigure(shownKmh_);
    if (GearText) {
        gauges::GearIndicator shown = gauges::gearIndicator(gearst, shownKmh_);
        GearText->text = std::move(shown.text);
        GearText->color = shown.color;
    }
    thisAngle = gauges::needleAngle(shownRpm_);
    if (tachometerNeedle) tachometerNeedle->transform().setEulerAngles({0, 0, -thisAngle});
}

} // namespace rr
