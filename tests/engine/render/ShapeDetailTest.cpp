// How finely round shapes are drawn: the fewest facets that keep an outline within half a
// pixel, by the size a shape takes in a perspective view (its nearest point) or in a shadow
// map's orthographic one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GlSpace.h"
#include "engine/render/ShapeDetail.h"

namespace rr {
namespace {

constexpr float kPi = 3.14159265f;

TEST(ShapeDetail, TheFewestFacetsThatKeepTheOutlineWithinHalfAPixel) {
    const std::pair<float, int> cases[] = {{0, 8}, {3, 8}, {6, 8}, {10, 12}, {20, 16}, {40, 24}, {80, 32}, {5000, 32}};
    for (const auto& [radius, facets] : cases) EXPECT_EQ(roundFacetsFor(radius), facets) << radius << " pixels";
    int last = 0;
    for (float r = 0; r < 300; r += 0.5f) {
        const int n = roundFacetsFor(r);
        EXPECT_GE(n, last) << "a larger circle never gets fewer facets (" << r << " pixels)";
        if (n < kRoundFacets) {
            EXPECT_LE(r * (1 - std::cos(kPi / static_cast<float>(n))), 0.5f) << r << " pixels";
        }
        last = n;
    }
}

// A camera at the origin looking along +Z, 60 degrees tall, 720 pixels tall.
DetailView camera() {
    const Mat4 projection = gl_space::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    return perspectiveDetail(projection * gl_space::viewMatrix({0, 0, 0}, Quat(1, 0, 0, 0)), projection, 720, 0.3f);
}

Mat4 placed(const Vec3& at, const Vec3& scale) { return glm::scale(glm::translate(Mat4(1.0f), at), scale); }

TEST(ShapeDetail, ARoundShapeGetsCoarserWithDistanceAndFinerWithSize) {
    const DetailView view = camera();
    // A ball a metre across, 623.5 pixels per metre at a metre's depth: about 31 pixels across
    // its radius at 10 m (its nearest point 9.5 m away), 3 at 100 m.
    auto ball = [&](float z, float size) {
        return roundFacetsIn(view, ShapeKind::Sphere, placed({0, 0, z}, Vec3(size)), {0, 0, 0}, 0.5f);
    };
    EXPECT_EQ(ball(10, 1), 24);
    EXPECT_EQ(ball(100, 1), 8);
    EXPECT_EQ(ball(2, 1), 32);
    EXPECT_EQ(ball(100, 20), 32) << "a large ball far away";
    EXPECT_EQ(ball(0.1f, 1), 32) << "the camera inside it";
    EXPECT_EQ(ball(-10, 1), 32) << "behind the camera: the nearest depth, not a negative one";
}

TEST(ShapeDetail, ALongPoleIsAsFineAsItsNearEndAndThinOnesStayCoarse) {
    const DetailView view = camera();
    const float poleRadius = std::sqrt(1 + 0.25f);  // a cylinder's bounding sphere before scale
    // Ten centimetres thick, 40 m long, lying along the view from 2 m to 42 m.
    Mat4 pole = placed({0, 0, 22}, Vec3(0.1f, 20, 0.1f));
    pole = glm::rotate(pole, kPi / 2, Vec3(1, 0, 0));
    const int alongView = roundFacetsIn(view, ShapeKind::Cylinder, pole, {0, 0, 0}, poleRadius);
    EXPECT_EQ(alongView, roundFacetsFor(0.05f * 623.5f / 0.3f)) << "its near end reaches the near plane";
    const Mat4 thick = placed({0, 0, 50}, Vec3(4, 0.1f, 4));
    EXPECT_GT(roundFacetsIn(view, ShapeKind::Cylinder, thick, {0, 0, 0}, poleRadius),
              roundFacetsIn(view, ShapeKind::Cylinder, placed({0, 0, 50}, Vec3(0.1f, 4, 0.1f)), {0, 0, 0}, poleRadius))
        << "a flat disc of 4 m across is rounder than a 4 m pole of 10 cm";
}

TEST(ShapeDetail, AnOrthographicViewSizesByItsTexelsWhereverTheShapeStands) {
    const Mat4 light = gl_space::orthographic(20, 20, 0, 140);
    const DetailView map = orthographicDetail(light, 512.0f / 40);  // 512 texels over 40 m
    for (float z : {-30.0f, 0.0f, 60.0f}) {
        SCOPED_TRACE(z);
        EXPECT_EQ(roundFacetsIn(map, ShapeKind::Capsule, placed({0, 0, z}, {0.3f, 1, 0.3f}), {0, 0, 0}, 1), 8);
        EXPECT_EQ(roundFacetsIn(map, ShapeKind::Sphere, placed({0, 0, z}, Vec3(3)), {0, 0, 0}, 0.5f), 16);
    }
}

TEST(ShapeDetail, APlaneTakesCellsOfNoMoreThanItsFogAllows) {
    // Sizes before scale are 10 m by 10 m: an arrow painted on the road, a finish line, a lake;
    // in a level's fog 400 m deep.
    const std::pair<Vec3, int> cases[] = {{{0.6f, 1, 0.35f}, 1}, {{1, 1, 1}, 1}, {{2, 1, 0.5f}, 2},
                                          {{0.5f, 1, 4.5f}, 5}, {{30, 1, 30}, kPlaneCells}, {{0, 1, 0}, 1}};
    for (const auto& [scale, cells] : cases) {
        SCOPED_TRACE(testing::Message() << scale.x << " x " << scale.z);
        EXPECT_EQ(planeCellsFor(placed({100, 0, -40}, scale), 400), cells);
        const float side = 10 * std::max(scale.x, scale.z);
        if (cells < kPlaneCells) {
            EXPECT_LE(side / static_cast<float>(cells), 400 / kPlaneCellsPerFog);
        }
        EXPECT_EQ(planeCellsFor(placed({100, 0, -40}, scale), 0), 1) << "without fog nothing changes across it";
    }
    EXPECT_EQ(planeCellsFor(placed({0, 0, 0}, Vec3(1)), 10), kPlaneCells) << "a fog 10 m deep: the full grid";
    const Mat4 turned = glm::scale(glm::rotate(Mat4(1.0f), kPi / 3, Vec3(0, 1, 0)), Vec3(0.5f, 1, 4.5f));
    EXPECT_EQ(planeCellsFor(turned, 400), 5) << "however it is turned";
}

TEST(ShapeDetail, ASpheresRadiusOnScreenGoesByItsDistanceWhicheverWayTheViewLooks) {
    const DetailView view = camera();
    EXPECT_NEAR(radiusPixels(view, {0, 0, 0}, {0, 0, 100}, 2), 2 * 623.5f / 100, 0.05f);
    EXPECT_NEAR(radiusPixels(view, {0, 0, 0}, {-60, 0, 80}, 2), 2 * 623.5f / 100, 0.05f) << "off to the side, even behind";
    EXPECT_NEAR(radiusPixels(view, {0, 0, 0}, {0, 0, -100}, 2), 2 * 623.5f / 100, 0.05f);
    EXPECT_GE(radiusPixels(view, {0, 0, 0}, {0, 0, 0}, 2), 2 * 623.5f / 0.3f) << "round the eye: as large as the near plane makes it";
    const DetailView map = orthographicDetail(gl_space::orthographic(20, 20, 0, 140), 12.8f);
    EXPECT_FLOAT_EQ(radiusPixels(map, {0, 0, 0}, {0, 0, 500}, 2), 25.6f) << "a shadow map's texels, anywhere";
}

} // namespace
} // namespace rr
