#pragma once
// What the bike's gauges show for the bike's speed, gear and engine speed: the on-screen
// cluster (BikeGUI) and the dashboard of the cockpit view (HudNeedleManager, HudSpeedManager)
// read the same figures the same way.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "kit/bike/Gearbox.h"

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

// The gear and engine speed the bike's automatic gearbox runs in at a steady `kmh` with its
// driven wheel of `wheelRadius` metres rolling along: the lowest forward gear that keeps the
// engine below the upshift point (the top gear past that), the engine held within idle and
// redline. In flight the switched-off controller's gearbox stands still at take-off; the
// gauges show this instead, so the needle rises with the cruising speed and the boost.
struct EngineReading {
    int gear = 1;
    float rpm = 0;
};
EngineReading steadyEngine(const GearboxTuning& tuning, float wheelRadius, float kmh);

// How fast something moves along its path, in km/h, from where it stands at one point of
// every frame: the distance since the last reading over the frame's game time. A bike in
// flight is moved by its transform, with its controller switched off; this is its speed then.
// It is measured to a tenth of a km/h. While no game time passes (paused) the figure stays;
// the first reading gives 0.
class PathSpeed {
public:
    float read(const Vec3& position, float frameTime);
    // The thing was put somewhere else (a reset, a checkpoint): the next reading measures from
    // where it stands then and keeps the figure, so that the jump is no speed.
    void skip() { last_.reset(); }

private:
    std::optional<Vec3> last_;
    float kmh_ = 0;
};

} // namespace rr::gauges
