/*
 * Registers the route's fields by name and answers questions about single points, turning them
 * from the route object's space into world space.
 */
#include "game/vehicle/AutoRoute.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void AutoRoute::describe(TypeInfo<AutoRoute>& t) {
    t.field("points", &AutoRoute::points).field("speeds", &AutoRoute::speeds).field("nitro", &AutoRoute::nitro)
        .field("straight", &AutoRoute::straight)
        .field("steadySteering", &AutoRoute::steadySteering);
}

bool AutoRoute::nitroAt(size_t i) const {
    return std::find(nitro.begin(), nitro.end(), static_cast<int>(i)) != nitro.end();
}

// The index goes unchecked here, unlike in speedAt and straightAt: keep it below points.size().
Vec3 AutoRoute::worldPoint(size_t i) const { return transform().transformPoint(points[i]); }

} // namespace rr
