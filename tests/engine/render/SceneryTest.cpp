// Scenery scattered from a seed inside its areas, standing on the terrain; the terrain flat
// where the course lies and hilly beyond; and the order a camera draws in.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Scenery.h"
#include "engine/render/SceneryModels.h"
#include "engine/render/Terrain.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Checks how scenery is scattered and drawn, how terrain gets its heights, and the order a camera
// draws in. The scatter tests call scatterScenery with plain values and need no world; the
// component tests put Terrain and Scenery in a TestWorld, where colliders show up as child
// objects. Model tests compare triangle counts and heights across detail levels. An area is a Vec4
// of centre x, centre z, width along x and depth along z, so these two cover x from -60 to -40 and
// from 0 to 60 and do not overlap.
const std::vector<Vec4> kAreas{{-50, 0, 20, 100}, {30, 40, 60, 10}};

// The area's y and w are measured along the world's z, and the point's height is ignored. With the
// first of kAreas, z may run from -50 to 50. The extra 0.001 lets a copy right on the edge pass
// despite float rounding.
bool inside(const Vec4& a, const Vec3& p) {
    return std::abs(p.x - a.x) <= a.z * 0.5f + 1e-3f && std::abs(p.z - a.y) <= a.w * 0.5f + 1e-3f;
}

TEST(Scenery, ScatterRepeatsFromItsSeedAndStaysInItsAreas) {
    const auto a = scatterScenery(42, kAreas, 200, 30, 5, 4, 0.5f, 2);
    const auto b = scatterScenery(42, kAreas, 200, 30, 5, 4, 0.5f, 2);
    const auto other = scatterScenery(43, kAreas, 200, 30, 5, 4, 0.5f, 2);
    // The first three counts are totals shared out among the areas, but the fourth is the number
    // of fence sections in each area: 200 + 30 + 5 + 4 * 2 = 243.
    ASSERT_EQ(a.size(), 200u + 30 + 5 + 4 * kAreas.size());
    int moved = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality, not nearness: the same seed must give the same copies in the same order.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].yaw, b[i].yaw);
        EXPECT_EQ(a[i].scale, b[i].scale);
        moved += a[i].position != other[i].position;
    }
    // Not all 243 need to move: the 8 fence sections get their places from their area, and a few
    // others may happen to land alike.
    EXPECT_GT(moved, 200) << "another seed, another wood";

    int perArea[2] = {0, 0};
    for (const SceneryInstance& s : a) {
        const bool in0 = inside(kAreas[0], s.position), in1 = inside(kAreas[1], s.position);
        EXPECT_TRUE(in0 || in1) << s.position.x << ", " << s.position.z;
        // Fences are left out because each area gets the same number of them whatever its size,
        // which would blur the comparison of shares below.
        perArea[in0 ? 0 : 1] += s.kind != SceneryKind::Fence;
        // Fence sections must not shrink below 1 even though the smallest scale asked for is 0.5.
        EXPECT_GE(s.scale, s.kind == SceneryKind::Fence ? 1.0f : 0.5f);
        EXPECT_LE(s.scale, 2.0f);
        // Scattering works on a flat plane at height 0. Scenery::instances() is what brings the
        // copies up to the terrain.
        EXPECT_EQ(s.position.y, 0);
    }
    // Shares by size: 2000 m2 against 600 m2.
    EXPECT_GT(perArea[0], perArea[1] * 2);
}

TEST(Scenery, FencesRunAlongTheLongerSideOfEachArea) {
    // The first area is 1 by 30 and so runs along z with yaw 0; the second is 12 by 1 and runs
    // along x with yaw 90. Four sections of 3 m make 12 m centred on the area, so in the first
    // area their centres lie at z = 5.5, 8.5, 11.5 and 14.5. Sections come out area by area, which
    // is why the second area's start at index 4.
    const auto fences = scatterScenery(1, {{0, 10, 1, 30}, {5, 0, 12, 1}}, 0, 0, 0, 4, 1, 1);
    ASSERT_EQ(fences.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fences[i].position.x, 0);
        EXPECT_EQ(fences[i].yaw, 0);
        EXPECT_FLOAT_EQ(fences[i].position.z, 10 - 4.5f + 3.0f * static_cast<float>(i)) << "3 m sections, end to end";
        EXPECT_EQ(fences[4 + i].position.z, 0);
        EXPECT_EQ(fences[4 + i].yaw, 90);
    }
}

TEST(Scenery, NothingComesOfEmptyOrSillyValues) {
    EXPECT_TRUE(scatterScenery(1, {}, 10, 10, 10, 10, 1, 1).empty());
    // Negative counts are taken as zero.
    EXPECT_TRUE(scatterScenery(1, kAreas, -5, 0, 0, -2, 1, 1).empty());
    const auto flat = scatterScenery(1, {{0, 0, 0, 0}}, 10, 0, 0, 0, 1, 1);
    EXPECT_TRUE(flat.empty()) << "an area of no size takes no copies";
    const std::vector<Vec4> many(50, Vec4(0, 0, 10, 10));
    // 50 areas of 1000 sections would make 50000 copies; the result is cut to 20000.
    EXPECT_EQ(scatterScenery(1, many, 0, 0, 0, 1000, 1, 1).size(), 20000u) << "a cap on what a file can ask for";
    // The smallest and largest scale are given the wrong way round, and one is negative. No copy
    // may come out with a scale of zero or less, which would flatten it or turn it inside out.
    const auto swapped = scatterScenery(1, kAreas, 20, 0, 0, 0, 3, -1);
    for (const SceneryInstance& s : swapped) EXPECT_GT(s.scale, 0);
}

TEST(Terrain, FlatOverItsAreasAndRollingBeyond) {
    test::TestWorld w;
    auto* t = w->createObject("ground").addComponent<Terrain>();
    t->hillHeight = 40;
    t->flatAreas = {{0, 100, 30, 300}};
    t->flatBlend = 50;
    // The flat area spans x from -15 to 15 and z from -50 to 250, so these points include its very
    // edge in x and lie near both ends in z. The height must be exactly 0 there, with none of the
    // blend leaking in.
    for (float z : {-40.0f, 0.0f, 100.0f, 240.0f})
        for (float x : {-15.0f, 0.0f, 15.0f}) EXPECT_EQ(t->heightAt(x, z), 0) << x << ", " << z;
    // The flat ends at x = 15 and the blend takes 50 m more, so from x = 80 on the hills stand at
    // full strength. Heights must stay between 0 and hillHeight.
    float highest = 0;
    for (float x = 80; x < 1000; x += 37)
        for (float z = -500; z < 500; z += 41) {
            const float h = t->heightAt(x, z);
            EXPECT_GE(h, 0);
            EXPECT_LE(h, 40);
            highest = std::max(highest, h);
        }
    EXPECT_GT(highest, 15) << "hills away from the course";
    // Both points lie inside the blend, 5 m and 45 m past the edge.
    EXPECT_LT(t->heightAt(20, 100), t->heightAt(60, 100) + 1e-3f) << "rising from the flat's edge";

    const auto& mesh = t->mesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(&t->mesh(), &mesh) << "made once";
    EXPECT_EQ(mesh->vertexCount(), 97u * 97u) << "the grid's vertices; TerrainLodTest checks its triangles";
    // Copies the pointer because mesh is a reference into the terrain: after the rebuild it would
    // show the new mesh, and comparing with it would prove nothing.
    const auto before = mesh;
    t->hillHeight = 10;
    EXPECT_NE(t->mesh(), before) << "a changed value makes it again";

    w.frames(1);
    EXPECT_EQ(t->transform().childCount(), 0) << "no physics unless asked";
    // Set up before it wakes, as a scene file's values are.
    GameObject& ground = w->createObject("solid ground");
    ground.setActive(false);
    auto* solid = ground.addComponent<Terrain>();
    solid->flatAreas = {{0, 100, 30, 300}, {50, 0, 10, 10}};
    solid->colliders = true;
    ground.setActive(true);
    // One child for each flat area, made as the object wakes, with no frame run in between.
    ASSERT_EQ(solid->transform().childCount(), 2);
    const auto* box = solid->transform().child(0)->gameObject().getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Width and depth come from the flat area and the box is 1 m thick, so its centre has to sit
    // at y = -0.5 for the top to lie at 0.
    EXPECT_EQ(box->size(), Vec3(30, 1, 300));
    EXPECT_EQ(solid->transform().child(0)->localPosition(), Vec3(0, -0.5f, 100)) << "its top at the flat's height";
}

TEST(Scenery, CopiesStandOnTheTerrainAndCollideOnlyWhenAsked) {
    test::TestWorld w;
    GameObject& ground = w->createObject("ground");
    // Raised by 5 because heightAt leaves out the terrain's own position: the expected ground
    // below adds the 5 by hand.
    ground.transform().setPosition({0, 5, 0});
    auto* t = ground.addComponent<Terrain>();
    GameObject& woods = w->createObject("woods");
    auto* s = woods.addComponent<Scenery>();
    s->areas = {{300, 0, 100, 100}};
    s->trees = 20;
    s->terrain = Ref<Terrain>(t);
    for (const SceneryInstance& copy : s->instances()) {
        const float ground = 5 + t->heightAt(copy.position.x, copy.position.z);
        // Copies are sunk a little, in proportion to their scale, so that no gap shows under them
        // on a slope: 0.15 m at scale 1 and 0.3 m at scale 2.
        EXPECT_NEAR(copy.position.y, ground - 0.15f * copy.scale, 1e-3f);
    }
    w.frames(1);
    EXPECT_EQ(woods.transform().childCount(), 0);

    auto* fenced = w->createObject("fenced").addComponent<Scenery>();
    fenced->areas = {{0, 0, 1, 30}};
    fenced->fences = 10;
    fenced->colliders = true;
    w.frames(1);
    // One child per fence section: ten of 3 m fill the area's 30 m side. The values were set on an
    // active object after the component was added and still count, since the children are looked
    // at after a frame has run.
    ASSERT_EQ(fenced->transform().childCount(), 10);
    EXPECT_NE(fenced->transform().child(0)->gameObject().getComponent<BoxCollider>(), nullptr);
}

TEST(SceneryModels, EveryModelStandsOnTheGroundInsideItsBox) {
    for (size_t k = 0; k < kSceneryKindCount; ++k) {
        const auto kind = static_cast<SceneryKind>(k);
        const ModelMesh near = buildSceneryModel(kind);
        // Carries the index count from one detail level to the next, starting with the default
        // model, so each level is held against the one before it.
        size_t finer = near.indices.size();
        for (size_t d = 0; d < kSceneryDetailCount; ++d) {
            const auto detail = static_cast<SceneryDetail>(d);
            SCOPED_TRACE(testing::Message() << k << " detail " << d);
            const ModelMesh m = buildSceneryModel(kind, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.positions.size(), m.colors.size());
            EXPECT_LT(m.indices.size() / 3, 700u) << "low-poly: hundreds of copies stay cheap";
            EXPECT_LE(m.indices.size(), finer) << "a coarser detail costs no more";
            finer = m.indices.size();
            Vec3 center, size;
            // The box is asked for by kind alone, so every detail level has to fit the same one.
            // Otherwise a copy would change height as its detail switches.
            Scenery::modelBox(kind, center, size);
            float lowest = 1e9f, highest = -1e9f;
            for (const Vec3& p : m.positions) {
                lowest = std::min(lowest, p.y);
                highest = std::max(highest, p.y);
            }
            EXPECT_NEAR(lowest, 0, 0.25f);
            // The top may miss the box by a fifth of its height: a model with a 5 m box must reach
            // between 4 and 6 m.
            EXPECT_NEAR(highest, size.y, size.y * 0.2f);
        }
        // Trees and rocks must save over a quarter of their indices at Far. Other kinds are merely
        // held to not growing.
        if (kind == SceneryKind::Tree || kind == SceneryKind::Rock) {
            EXPECT_LT(buildSceneryModel(kind, SceneryDetail::Far).indices.size(), near.indices.size() * 3 / 4);
        }
    }
    // Whole-number arithmetic for "less than four fifths": the distant tree must need under 80% of
    // the far tree's indices.
    EXPECT_LT(buildSceneryModel(SceneryKind::Tree, SceneryDetail::Distant).indices.size() * 5,
              buildSceneryModel(SceneryKind::Tree, SceneryDetail::Far).indices.size() * 4);
}

// The detail a copy is drawn with, by the size of its bounding sphere on screen: a 720-pixel
// view 60 degrees tall makes 623.5 pixels of a metre at a metre's distance.
TEST(SceneryModels, TheDetailGoesBySizeOnScreenSoASmallRockSimplifiesBeforeABigTree) {
    // Turns a distance into pixels the way the view does: a sphere of radius 2 m at scale 1 and
    // 100 m away covers 2 * 623.5 / 100, about 12.5 pixels. The radius is taken from the default
    // model whichever detail comes out.
    auto detailAt = [](SceneryKind kind, float scale, float distance) {
        Vec3 center;
        float radius = 0;
        buildSceneryModel(kind).bounds(center, radius);
        return sceneryDetailFor(kind, radius * scale * 623.5f / distance);
    };
    using enum SceneryDetail;
    struct Case {
        SceneryKind kind;
        float scale, distance;
        SceneryDetail detail;
    };
    // Scale and distance count only by their ratio. A tree of scale 1.25 at 120 m looks like one
    // of scale 1 at 96 m and stays Near, while 0.8 at 90 m looks like 112.5 m and is Far. Rocks
    // stop at Far even at 1500 m, and the fence and building rows stay Near.
    const Case cases[] = {
        {SceneryKind::Tree, 1, 1, Near},       {SceneryKind::Tree, 1, 95, Near},      {SceneryKind::Tree, 1, 110, Far},
        {SceneryKind::Tree, 1.25f, 120, Near}, {SceneryKind::Tree, 0.8f, 90, Far},    {SceneryKind::Tree, 1, 190, Far},
        {SceneryKind::Tree, 1, 215, Distant},  {SceneryKind::Tree, 1, 1500, Distant}, {SceneryKind::Rock, 1, 45, Near},
        {SceneryKind::Rock, 1, 65, Far},       {SceneryKind::Rock, 1, 1500, Far},     {SceneryKind::Fence, 1, 500, Near},
        {SceneryKind::Building, 1, 900, Near},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detailAt(c.kind, c.scale, c.distance), c.detail)
            << static_cast<int>(c.kind) << " at scale " << c.scale << ", " << c.distance << " m";
    for (size_t k = 0; k < kSceneryKindCount; ++k) {
        const auto kind = static_cast<SceneryKind>(k);
        EXPECT_EQ(sceneryDetailFor(kind, 1e9f), Near) << "right in front of the camera: the full model";
        SceneryDetail last = Near;
        // Shrinks the size by a tenth at a time, about 94 steps from 200 pixels down to 0.01. The
        // comparison goes by enum value, so the levels must stay declared from finest to coarsest.
        for (float pixels = 200; pixels > 0.01f; pixels *= 0.9f) {
            const SceneryDetail d = sceneryDetailFor(kind, pixels);
            EXPECT_GE(static_cast<int>(d), static_cast<int>(last)) << "coarser only as it shrinks, at " << pixels;
            last = d;
        }
    }
}

TEST(DrawOrder, OpaqueNearestFirstTransparentFarthestFirst) {
    test::TestWorld w;
    std::vector<MeshRenderer*> all;
    auto glass = std::make_shared<Material>();
    glass->transparent = true;
    const float zs[] = {30, 5, 80, 12, 50, 2};
    for (int i = 0; i < 6; ++i) {
        GameObject& o = w->createObject("mesh");
        o.transform().setPosition({0, 0, zs[i]});
        auto* r = o.addComponent<MeshRenderer>();
        // Odd entries are glass, which makes 5, 12 and 2 transparent and leaves 30, 80 and 50
        // opaque.
        if (i % 2) r->setSharedMaterial(glass);
        all.push_back(r);
    }
    std::vector<MeshRenderer*> opaque, transparent;
    // The eye is at z = -1, in front of every mesh, so order by distance is the same as order by
    // z. Near opaque meshes first lets the depth test reject what they hide; blended ones need the
    // farthest first, since each mixes with what is already drawn.
    orderMeshes(all, {0, 0, -1}, opaque, transparent);
    auto zOf = [](const std::vector<MeshRenderer*>& list) {
        std::vector<float> z;
        for (MeshRenderer* r : list) z.push_back(r->transform().position().z);
        return z;
    };
    EXPECT_EQ(zOf(opaque), (std::vector<float>{30, 50, 80}));
    EXPECT_EQ(zOf(transparent), (std::vector<float>{12, 5, 2}));

    // The sky fills only what every opaque pass leaves, and blended surfaces come after it.
    auto at = [](CameraPass p) { return std::find(std::begin(kCameraPasses), std::end(kCameraPasses), p) - std::begin(kCameraPasses); };
    // Each of the three has to come before the sky; their order among themselves is left open.
    for (CameraPass opaquePass : {CameraPass::OpaqueMeshes, CameraPass::Scenery, CameraPass::Terrain})
        EXPECT_LT(at(opaquePass), at(CameraPass::Sky));
    EXPECT_GT(at(CameraPass::TransparentMeshes), at(CameraPass::Sky));
    EXPECT_GT(at(CameraPass::Sprites), at(CameraPass::Sky));
}

} // namespace
} // namespace rr
