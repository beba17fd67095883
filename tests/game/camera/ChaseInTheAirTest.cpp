// The chase camera behind the reference bike over the ramp: it stands further back while the
// bike flies and comes back in after the landing.
#include <gtest/gtest.h>

#include "engine/core/DrawnPose.h"
#include "game/camera/BikeCamera.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

TEST(ChaseInTheAir, TheCameraStandsBackWhileTheBikeFliesAndComesBackAfter) {
    test::BikeRig rig;
    const float rampStart = 70;
    rig.rampCourse(rampStart);
    GameObject& bikeObject = rig.spawnBike({0, 0.2f, 0});
    auto* bike = bikeObject.getComponent<BikeController>();
    auto* camera = rig.w->createObject("ChaseCamera").addComponent<BikeCamera>();
    camera->target = Ref<Transform>(&bikeObject.transform());
    camera->lookAhead = 0;  // only the pull-back here
    auto back = [&] {
        const Vec3 pivot = drawnPose(bikeObject.transform()).position + Vec3(0, camera->height, 0);
        return glm::distance(camera->transform().position(), pivot);
    };
    float farthestInAir = 0, airborne = 0;
    rig.run(12, [&] {
        const bool before = bikeObject.transform().position().z < rampStart;
        bike->input.throttle = before ? std::clamp((58 - bike->speedKmh()) / 5, 0.0f, 1.0f) : 0.3f;
        bike->input.lean = 0;
        if (!before && !bike->grounded()) {
            airborne += 1.0f / 60;
            farthestInAir = std::max(farthestInAir, back());
        }
    });
    ASSERT_GT(airborne, 0.5f);
    EXPECT_GT(farthestInAir, camera->distance + 0.5f * camera->airPullBack);
    EXPECT_LE(farthestInAir, camera->distance + camera->airPullBack + 0.01f);
    EXPECT_NEAR(back(), camera->distance, 0.1f);  // back on the ground, back in
}

} // namespace
} // namespace rr
