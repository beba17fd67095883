// Which camera is the main one, and that screen points, rays and the OpenGL matrices agree
// about where things are (origin top left, +y up in the world).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderables.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Checks camera selection and the maths between world and screen by putting cameras into a bare
// world and asking them directly; these tests step no frame. The selection tests change tags,
// enabled flags and depth and then ask again, so an answer has to reflect the world at that
// moment. The screen tests derive from the same fixture and add one turned, off-centre camera on
// half of an 800 by 600 screen, where mixing up window and view coordinates shows.
struct Cameras : ::testing::Test {
    test::TestWorld w;

    Camera& camera(const char* name, const char* tag = "Untagged") {
        GameObject& o = w->createObject(name);
        o.setTag(tag);
        return *o.addComponent<Camera>();
    }
};

TEST_F(Cameras, MainIsTheEnabledTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(*w), nullptr);
    Camera& first = camera("first");
    Camera& second = camera("second");
    EXPECT_EQ(Camera::main(*w), &first);
    second.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(*w), &second);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(*w), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(*w), nullptr);
    second.setEnabled(true);
    EXPECT_EQ(Camera::main(*w), &second);
}

TEST_F(Cameras, DrawInDepthOrder) {
    Camera& a = camera("a");
    Camera& b = camera("b");
    Camera& c = camera("c");
    a.depth = 5;
    b.depth = -1;
    c.depth = 5;
    // Ties keep creation order: a and c share depth 5 and a was made first, so b at -1 leads and a
    // comes before c.
    EXPECT_EQ(Camera::allCameras(*w), (std::vector<Camera*>{&b, &a, &c}));
}

struct ScreenSpace : Cameras {
    Camera* cam = nullptr;
    void SetUp() override {
        renderables(*w).screenSize = {800, 600};
        cam = &camera("view");
        cam->fieldOfView = 50;
        cam->rect = {0.5f, 0, 0.5f, 1};  // the right half: 400 x 600 from x = 400
        cam->transform().setPosition({1, 2, -3});
        cam->transform().setEulerAngles({10, 30, 0});
    }
};

TEST_F(ScreenSpace, RaysLeaveThroughTheirPixel) {
    const Transform& t = cam->transform();
    // The middle of the right half: 400 + 400 / 2 = 600 across and 600 / 2 = 300 down.
    const Ray centre = cam->screenPointToRay({600, 300});
    EXPECT_NEAR(glm::dot(glm::normalize(centre.direction), t.forward()), 1.0f, 1e-5f);
    // The ray starts on the near plane, not at the camera's position, so distances along it count
    // from there.
    EXPECT_NEAR(glm::distance(centre.origin, t.position() + t.forward() * cam->nearClipPlane), 0.0f, 1e-4f);
    // Up the screen is up in the world, right is right.
    EXPECT_GT(glm::dot(cam->screenPointToRay({600, 10}).direction, t.up()), 0.3f);
    EXPECT_GT(glm::dot(cam->screenPointToRay({790, 300}).direction, t.right()), 0.2f);
    // The top edge of the view is half the field of view above forward.
    EXPECT_NEAR(angleBetween(cam->screenPointToRay({600, 0}).direction, t.forward()), 25.0f, 1e-3f);

    for (Vec2 pixel : {Vec2(420, 30), Vec2(600, 300), Vec2(780, 590), Vec2(450, 500)}) {
        SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
        const Ray ray = cam->screenPointToRay(pixel);
        const Vec3 hit = ray.origin + ray.direction * 7.0f;
        // The z that comes back is a depth, and screenToWorldPoint needs it to find the same point
        // again on the pixel's line.
        const Vec3 back = cam->worldToScreenPoint(hit);
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
        const Vec3 again = cam->screenToWorldPoint(back);
        EXPECT_NEAR(glm::distance(again, hit), 0.0f, 1e-3f);
    }
}

TEST_F(ScreenSpace, OpenGlMatricesPutPointsWhereTheScreenMathDoes) {
    const Mat4 clip = cam->projectionMatrix(cam->aspect()) * cam->viewMatrix();
    const Transform& t = cam->transform();
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1, 1, 4), Vec3(-2, 0.5f, 9), Vec3(0.3f, -1.5f, 3)}) {
        const Vec3 world = t.position() + t.rotation() * local;
        const Vec4 c = clip * Vec4(world, 1);
        const Vec2 ndc = Vec2(c) / c.w;
        const Vec4 r = cam->pixelRect();
        // NDC runs from -1 to 1 with +y up while pixels count down from the top, hence 1 - y.
        // Local (1, 1, 4) gives NDC of about (0.804, 0.536) at 50 degrees and aspect 400 / 600, so
        // pixel (760.8, 139.2).
        const Vec2 pixel(r.x + (ndc.x + 1) * 0.5f * r.z, r.y + (1 - ndc.y) * 0.5f * r.w);
        const Vec3 expected = cam->worldToScreenPoint(world);
        EXPECT_NEAR(pixel.x, expected.x, 1e-2f);
        EXPECT_NEAR(pixel.y, expected.y, 1e-2f);
        EXPECT_NEAR(expected.z, local.z, 1e-4f);
        EXPECT_GT(c.z / c.w, -1.0f) << "in front of the camera lies inside OpenGL's depth range";
        EXPECT_LT(c.z / c.w, 1.0f);
    }
}

} // namespace
} // namespace rr
