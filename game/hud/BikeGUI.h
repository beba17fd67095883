#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/hud/HudGauges.h"

namespace rr {

template <class T>
class TypeInfo;
class BikeController;
namespace ui {
class Image;
class Text;
}

// On each bike: drives the head-up gauges the level controller hands it from the bike's own
// controller (speed figure, gear letter or number with its colour, tachometer needle). While
// the controller is switched off (in flight) the speed figure shows how fast the bike moves
// along its path, and the gear and the needle what the gearbox would run at that speed. It
// reads the bike late in the frame, once everything has moved it.
class BikeGUI : public Behaviour {
public:
    static void describe(TypeInfo<BikeGUI>& t);

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

    Ref<ui::Image> tachometerNeedle;
    Ref<ui::Text> speedText;
    Ref<ui::Text> GearText;
    Ref<GameObject> gear, speed;
    Ref<GameObject> needle;
    Ref<GameObject> shift;
    int gearst = 0;
    float thisAngle = -150;
    Ref<BikeController> bikeScript;

    // The speed its figure shows, km/h: the controller's, or the bike's along its path in flight.
    float shownSpeedKmh() const { return shownKmh_; }
    // The engine speed its needle shows, rpm: the controller's, or the gearbox's at that speed
    // in flight.
    float shownRpm() const { return shownRpm_; }
    // The bike was put back (a reset, a checkpoint): the next frame's distance is no speed.
    void putBack() { path_.skip(); }

private:
    gauges::PathSpeed path_;
    float shownKmh_ = 0;
    float shownRpm_ = 0;
};

} // namespace rr
