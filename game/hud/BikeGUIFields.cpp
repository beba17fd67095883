/*
 * Binds field names to the public data members of BikeGUI; its private path and read-out state
 * stays out. BikeGUI::start searches by tag or type only for references still empty, so one
 * already set is kept.
 */
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/BikeGUI.h"
#include "kit/bike/BikeController.h"

namespace rr {

void BikeGUI::describe(TypeInfo<BikeGUI>& t) {
    t.field("tachometerNeedle", &BikeGUI::tachometerNeedle)
        .field("speedText", &BikeGUI::speedText)
        .field("GearText", &BikeGUI::GearText)
        .field("gear", &BikeGUI::gear)
        .field("speed", &BikeGUI::speed)
        .field("needle", &BikeGUI::needle)
        .field("shift", &BikeGUI::shift)
        .field("gearst", &BikeGUI::gearst)
        .field("thisAngle", &BikeGUI::thisAngle)
        .field("bikeScript", &BikeGUI::bikeScript);
}

} // namespace rr
