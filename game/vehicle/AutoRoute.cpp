#include "game/vehicle/AutoRoute.h"

#include "engine/core/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void AutoRoute::describe(TypeInfo<AutoRoute>& t) {
    t.field("points", &AutoRoute::points).field("speeds", &AutoRoute::speeds).field("straight", &AutoRoute::straight);
}

Vec3 AutoRoute::worldPoint(size_t i) const { return transform().transformPoint(points[i]); }

} // namespace rr
