#include "game/hud/BikeGUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/bike/BikeController.h"

namespace rr {

namespace {
template <class T>
Ref<T> onTagged(World& world, std::string_view tag) {
    GameObject* o = world.findWithTag(tag);
    return Ref<T>(o ? o->getComponent<T>() : nullptr);
}
} // namespace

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

void BikeGUI::update() {
    BikeController* bike = gameObject().getComponent<BikeController>();
    if (!bike) return;
    gearst = bike->currentGear();
    const float speed = bike->groundSpeedKmh();
    if (speedText) speedText->text = std::to_string(static_cast<int>(speed));
    if (GearText) {
        auto show = [&](std::string label, Color color) {
            GearText->text = std::move(label);
            GearText->color = color;
        };
        if (gearst >= 1 && speed > 1) show(std::to_string(gearst), Color{0, 1, 0, 1});
        else if (speed > 1) show("R", Color{1, 0, 0, 1});
        else show("N", Color{1, 1, 1, 1});
    }
    thisAngle = std::clamp(bike->engineRpm() / 20.0f - 175.0f, -180.0f, 90.0f);
    if (tachometerNeedle) tachometerNeedle->transform().setEulerAngles({0, 0, -thisAngle});
}

} // namespace rr
