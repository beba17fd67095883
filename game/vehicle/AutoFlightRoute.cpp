/*
 * Describes the flight route's two fields by name; the route holds data only.
 */
#include "game/vehicle/AutoFlightRoute.h"

#include "engine/scene/TypeInfo.h"

namespace rr {

void AutoFlightRoute::describe(TypeInfo<AutoFlightRoute>& t) {
    t.field("points", &AutoFlightRoute::points).field("takeOffDistance", &AutoFlightRoute::takeOffDistance);
}

} // namespace rr
