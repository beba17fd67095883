#include "game/vehicle/AutoRoute.h"

#include "engine/scene/TypeInfo.h"

namespace rr {

void AutoRoute::describe(TypeInfo<AutoRoute>& t) {
    t.field("points", &AutoRoute::points).field("speeds", &AutoRoute::speeds).field("straight", &AutoRoute::straight);
}

} // namespace rr
