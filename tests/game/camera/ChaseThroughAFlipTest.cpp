// The chase camera of the first flip level through a flip: the bike, wheels and rider, stays in
// the frame while it turns over in the air and after it lands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PrimitiveColliders.h"
#include "game/camera/BikeCamera.h"
#include "game/track/FlipTrig.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

constexpr int kFirstFlipLevel = 4;
constexpr float kAspect = 16.0f / 9.0f;  // the desktop window
// Far beside the course, over ground of its own.
const Vec3 kYard{400, 30, 0};

// Where `point` shows through the chase camera: -1 ... 1 across and up the frame when in it,
// and its distance in front of the camera in z.
Vec3 inFrame(const GameObject& cameraObject, float fieldOfView, const Vec3& point) {
    const Transform& t = cameraObject.transform();
    const Vec3 local = glm::inverse(t.rotation()) * (point - t.position());
    const float halfHeight = std::tan(glm::radians(fieldOfView) / 2);
    if (local.z <= 0) return {0, 0, local.z};
    return {local.x / (local.z * halfHeight * kAspect), local.y / (local.z * halfHeight), local.z};
}

TEST(ChaseThroughAFlip, TheBikeStaysInTheFrameWhileItTurnsOverAndAfterItLands) {
    test::LevelWorld l({RR_CONTENT_DIR, kFirstFlipLevel, test::Physics::On, {{"mode", 0}, {"Cash", 1000}}});
    l.play();
    GameObject& ground = l.world->createObject("Yard");
    ground.transform().setPosition(kYard - Vec3(0, 0.5f, -100));
    ground.addComponent<BoxCollider>()->setSize({60, 1, 300});
    GameObject& zone = l.world->createObject("FlipZone");
    zone.transform().setPosition(kYard + Vec3(0, 4, 3));
    auto* box = zone.addComponent<BoxCollider>();
    box->setSize({6, 8, 1});
    box->setIsTrigger(true);
    FlipTrig& flip = *zone.addComponent<FlipTrig>();
    l.seconds(0.3f);  // past the lookups
    ASSERT_TRUE(flip.bike && flip.bikeCam);
    const GameObject& cameraObject = flip.bikeCam->gameObject();
    const auto* vcam = cameraObject.getComponent<VirtualCamera>();
    ASSERT_NE(vcam, nullptr);

    // Up to the level's flip speed on the ground first, so the view leads as it does on the
    // ramp; then off the lip, well clear of the ground for the flip.
    l.placeBike(kYard + Vec3(0, 0.5f, -60), 0, {0, 0, 17});
    l.seconds(2);
    l.placeBike(kYard + Vec3(0, 3, 0), 0, {0, 9, 14});
    // Well inside the frame, not at its edge: the wheels and the body reach out round these points.
    constexpr float kInside = 0.75f;
    float flipping = 0;
    for (int i = 0; i < 180; ++i) {
        l.frames(1);
        if (flip.animat.active()) flipping += 1.0f / 60;
        const Transform& bike = l.bike().transform();
        if (glm::distance(bike.position(), kYard) > 100) break;  // the level took the bike back to its start
        // The wheels' axle line and the rider's head above it, however the bike is turned.
        for (const Vec3& p : {bike.position(), bike.position() + bike.up() * 1.2f}) {
            const Vec3 s = inFrame(cameraObject, vcam->fieldOfView, p);
            EXPECT_GT(s.z, 0) << "behind the camera at frame " << i;
            EXPECT_LT(std::abs(s.x), kInside) << "off the side at frame " << i;
            EXPECT_LT(std::abs(s.y), kInside) << "at the frame's edge at frame " << i << ", y " << s.y;
        }
    }
    EXPECT_GT(flipping, 0.5f);
}

} // namespace
} // namespace rr
