/*
 * Copies position and heading from the followed transform on every update, while followObject sets
 * the scale once, when the target is chosen. A later change of the stored selection therefore
 * leaves the size alone until followObject runs again.
 */
#include "game/camera/FollowScript.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/PrefsKeys.h"

namespace rr {

namespace {
// The marker's size for each bike, and with a trailer; y is near zero so the marker is flat.
struct MarkerSize {
    Vec3 plain, trailer;
};
// Indexed by the stored vehicle number: vehicle 1 is 7 by 4 alone and 15 by 4 with a trailer.
constexpr std::array<MarkerSize, 8> kSizes{{
    {{10, 0.000001f, 4.4f}, {10, 0.000001f, 4.4f}},
    {{7, 0.000001f, 4}, {15, 0.000001f, 4}},
    {{15, 0.0000001f, 5.5f}, {10, 0.0000001f, 4}},
    {{8.5f, 0.000001f, 3.5f}, {8.5f, 0.000001f, 3.5f}},
    {{11.5f, 0.000001f, 5.5f}, {11.5f, 0.000001f, 5.5f}},
    {{10, 0.0000001f, 5}, {10, 0.0000001f, 5}},
    {{9, 0.000001f, 4}, {9, 0.000001f, 4}},
    {{9, 0.000001f, 4}, {9, 0.000001f, 4}},
}};
} // namespace

void FollowScript::describe(TypeInfo<FollowScript>& t) { t.field("followTransform", &FollowScript::followTransform); }

void FollowScript::update() {
    if (!followTransform) return;
    transform().setPosition(followTransform->position());
    transform().setEulerAngles({0, followTransform->eulerAngles().y + 90, 0});
}

void FollowScript::followObject(Transform* toFollow, bool isTrailer) {
    followTransform = Ref<Transform>(toFollow);
    const int vehicle = world().prefs().getInt(keys::kSelectedVehicle);
    // Keeps the table index within 0 to 7; outside it the new target is still followed, at the
    // scale the marker already has.
    if (vehicle < 0 || vehicle >= static_cast<int>(kSizes.size())) {
        world().log().write("Error");
        return;
    }
    const MarkerSize& size = kSizes[static_cast<size_t>(vehicle)];
    transform().setLocalScale(isTrailer ? size.trailer : size.plain);
}

} // namespace rr
