#pragma once
// What the bike's gauges show for the bike's speed, gear and engine speed: the on-screen
// cluster (BikeGUI) and the dashboard of the cockpit view (HudNeedleManager, HudSpeedManager)
// read the same figures the same way.
#include <string>

#include "engine/core/Math.h"

namespace rr::gauges {

// The tachometer needle's angle in degrees for an engine speed in revolutions per minute:
// -175 at a standstill, one degree more for every 20 rpm, held within -180 ... 90. A needle
// turned by -angle about its depth axis stands at 175 degrees at rest and stops at -90.
float needleAngle(float rpm);

// The speed figure: km/h truncated towards zero, as a decimal integer ("87" at 87.9).
std::string speedFigure(float kmh);

struct GearIndicator {
    std::string text;
    Color color;
    bool operator==(const GearIndicator&) const = default;
};
// A forward gear in green while moving, a red "R" when moving in no forward gear, a white
// "N" at speeds of 1 km/h or less.
GearIndicator gearIndicator(int gear, float kmh);

} // namespace rr::gauges
