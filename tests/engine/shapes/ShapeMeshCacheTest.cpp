// The shape meshes one world shares between its renderers, its colliders and whatever bakes
// the static colliders' triangles: one mesh per shape, and none left once nothing uses it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/ColliderMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/shapes/ShapeMeshCache.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// The other parameters keep their defaults, so two results differ in radius alone. One pair below
// also gives it to a cube, which has no use for a radius.
ShapeParams ramp(float radius) {
    ShapeParams p;
    p.radius = radius;
    return p;
}

// Two requests to one cache, and whether they must end up with the same mesh.
struct Pair {
    const char* name;
    ShapeKind kindA;
    ShapeParams a;
    ShapeKind kindB;
    ShapeParams b;
    bool shared;
};

// Takes a plain function pointer, so a lambda passed here cannot capture; each change starts from
// the default parameters.
ShapeParams with(void (*change)(ShapeParams&)) {
    ShapeParams p;
    change(p);
    return p;
}

// Only the parameters a shape uses may tell its meshes apart. A curved ramp depends on radius and
// angle but not on lateralOffset, and a loop on lateralOffset but not on angle. Comparing unused
// values would store the same mesh twice, and overlooking a used one would hand out the wrong
// shape.
const Pair kPairs[] = {
    {"the same cube", ShapeKind::Cube, {}, ShapeKind::Cube, {}, true},
    {"cubes whatever their arc values", ShapeKind::Cube, {}, ShapeKind::Cube, ramp(9), true},
    {"a cube and a sphere", ShapeKind::Cube, {}, ShapeKind::Sphere, {}, false},
    {"ramps of two radii", ShapeKind::CurvedRamp, ramp(5), ShapeKind::CurvedRamp, ramp(5.5f), false},
    {"ramps of two angles", ShapeKind::CurvedRamp, {}, ShapeKind::CurvedRamp, with([](ShapeParams& p) { p.angle = 45; }),
     false},
    {"ramps whatever their loop offset", ShapeKind::CurvedRamp, {}, ShapeKind::CurvedRamp,
     with([](ShapeParams& p) { p.lateralOffset = 3; }), true},
    {"loops whatever their angle", ShapeKind::Loop, {}, ShapeKind::Loop, with([](ShapeParams& p) { p.angle = 10; }), true},
    {"loops of two offsets", ShapeKind::Loop, {}, ShapeKind::Loop, with([](ShapeParams& p) { p.lateralOffset = 3; }),
     false},
};

TEST(ShapeMeshCache, OneMeshPerShapeHeldWhileAHandleIs) {
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(pair.name);
        // A new cache for each pair, so the sizes below count that pair's meshes and no others.
        ShapeMeshCache cache;
        ShapeMeshHandle a = cache.get(pair.kindA, pair.a);
        ShapeMeshHandle b = cache.get(pair.kindB, pair.b);
        EXPECT_EQ(a == b, pair.shared);
        EXPECT_EQ(cache.size(), pair.shared ? 1u : 2u);
        EXPECT_TRUE(b->isMeshOf(pair.kindB, pair.b));
        // In a shared pair the mesh was made for the first request. Building the second one from
        // scratch shows that the parameter being ignored really makes no difference to the
        // geometry.
        const MeshData built = buildShape(pair.kindB, pair.b);
        EXPECT_EQ(b->data.positions, built.positions) << "the mesh is the shape's";
        EXPECT_EQ(b->data.indices, built.indices);
        a.reset();
        // One mesh is left either way: a shared one is still held by `b`, and of two separate ones
        // `a` took its own along.
        EXPECT_EQ(cache.size(), 1u) << "b still holds its mesh";
        b.reset();
        // The cache does not keep a mesh alive by itself; the last handle to go takes the entry
        // with it.
        EXPECT_EQ(cache.size(), 0u);
    }
}

TEST(ShapeMeshCache, KnowsBoundsAndVolumeAndAHandleMayOutliveTheCache) {
    // On the heap so that the cache can be destroyed in the middle of the test, while `cube` is
    // still held.
    auto cache = std::make_unique<ShapeMeshCache>();
    ShapeMeshHandle cube = cache->get(ShapeKind::Cube);
    EXPECT_EQ(cube->boundsMin, Vec3(-0.5f));
    EXPECT_EQ(cube->boundsMax, Vec3(0.5f));
    EXPECT_NEAR(cube->volume, 1, 1e-5f);
    // A plane encloses no space, so its volume is exactly 0 rather than some small remainder.
    EXPECT_EQ(cache->get(ShapeKind::Plane)->volume, 0) << "open";
    cache.reset();  // a handle may outlive the cache it came from
    // 6 faces of 2 triangles with 3 indices each make 36. Reading them after the cache is gone
    // shows that the handle owns the data.
    EXPECT_EQ(cube->data.indices.size(), 36u);
}

// Members are initialised in the order they are declared, after the TestWorld base that provides
// `world`, so the physics module is in place before the cache is fetched.
struct SceneWithCache : TestWorld {
    PhysicsWorld& physics = world->addModule<PhysicsWorld>(*world);
    ShapeMeshCache& cache = ShapeMeshCache::of(*world);
};

TEST(SharedShapeMeshes, TheRendererTheColliderAndTheirTrianglesShareOneMesh) {
    SceneWithCache s;
    GameObject& o = s->createObject("ramp");
    o.transform().setPosition({1, 2, 3});
    auto* renderer = o.addComponent<MeshRenderer>();
    renderer->shape = ShapeKind::CurvedRamp;
    renderer->shapeParams = ramp(7);
    auto* collider = o.addComponent<MeshCollider>();
    collider->setShape(ShapeKind::CurvedRamp);
    collider->setShapeParams(ramp(7));
    s.frames(1);
    const ColliderMesh triangles = colliderMesh(*collider);
    // Renderer and collider were given separate but equal parameters. Getting the same handle
    // shows that sharing goes by value and needs no link between the two components.
    EXPECT_EQ(renderer->mesh(), triangles.mesh);
    EXPECT_EQ(s.cache.size(), 1u);
    // The shared mesh stays in the shape's own space; the object's place is in `toWorld`, which
    // carries the origin to (1, 2, 3).
    EXPECT_EQ(Vec3(triangles.toWorld * Vec4(0, 0, 0, 1)), Vec3(1, 2, 3));
}

struct Placed {
    const char* name;
    void (*add)(GameObject& o);
    Vec3 lo, hi;  // the world bounds of the triangles, the object standing at (10, 0, 0) at scale 2
};
// The bounds follow from scale 2 about (10, 0, 0). A box of size (1, 2, 3) doubles to (2, 4, 6)
// and reaches x 9 to 11. The offset centre doubles as well, from y 1 to 2, so that box spans y 1
// to 3. The capsule's height of 4 becomes 8 along X, from 6 to 14.
const Placed kPlaced[] = {
    {"box", [](GameObject& o) { o.addComponent<BoxCollider>()->setSize({1, 2, 3}); }, {9, -2, -3}, {11, 2, 3}},
    {"offset box",
     [](GameObject& o) {
         auto* c = o.addComponent<BoxCollider>();
         c->setCenter({0, 1, 0});
     },
     {9, 1, -1}, {11, 3, 1}},
    {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>()->setRadius(1); }, {8, -2, -2}, {12, 2, 2}},
    {"capsule along X",
     [](GameObject& o) {
         auto* c = o.addComponent<CapsuleCollider>();
         c->setDirection(0);
         c->setHeight(4);
     },
     {6, -1, -1}, {14, 1, 1}},
    {"wedge", [](GameObject& o) { o.addComponent<MeshCollider>()->setShape(ShapeKind::Wedge); }, {9, -1, -1}, {11, 1, 1}},
};

TEST(SharedShapeMeshes, AColliderGivesItsTrianglesWhereThePhysicsWorldHasThem) {
    for (const Placed& p : kPlaced) {
        SCOPED_TRACE(p.name);
        SceneWithCache s;
        GameObject& o = s->createObject("static");
        o.transform().setPosition({10, 0, 0});
        o.transform().setLocalScale(Vec3(2));
        p.add(o);
        const ColliderMesh m = colliderMesh(*o.getComponent<Collider>());
        // Starting with the bounds inside out makes the first vertex replace both of them.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& v : m.mesh->data.positions) {
            // The fourth component is 1 so that the matrix's translation applies to the point.
            const Vec3 w(m.toWorld * Vec4(v, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], p.lo[a], 1e-3f) << "axis " << a;
            EXPECT_NEAR(hi[a], p.hi[a], 1e-3f) << "axis " << a;
        }
    }
}

// An endless track: segments of ever new sizes laid ahead and removed behind, each with a
// drawn ramp, its static collider, a dynamic loop (its hull) and a kinematic ramp (its exact
// triangles).
TEST(SharedShapeMeshes, CreatingAndDestroyingManyDistinctShapesLeavesTheCacheAtItsStartingSize) {
    SceneWithCache s;
    GameObject& ground = s->createObject("ground");
    ground.addComponent<MeshCollider>()->setShape(ShapeKind::Plane);
    ground.addComponent<MeshRenderer>()->shape = ShapeKind::Plane;
    s.frames(1);
    // Asking for the mesh, as drawing would, makes the renderer hold it before the starting size
    // is taken. The ground's collider uses the same plane, so the count is 1 and not 2.
    ground.getComponent<MeshRenderer>()->mesh();
    const size_t start = s.cache.size();
    ASSERT_EQ(start, 1u);
    size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject& segment = s->createObject("segment");
        segment.transform().setPosition({0, 0, 10.0f * i});
        // Each round's shapes are new. Segment radii run from 3 to 4.99, lift radii from 20 to
        // 21.99 and loop offsets from 0 to 1.99, so no ramp matches another round's or the other
        // kind's.
        const ShapeParams p = ramp(3 + 0.01f * i);
        auto* r = segment.addComponent<MeshRenderer>();
        r->shape = ShapeKind::CurvedRamp;
        r->shapeParams = p;
        auto* c = segment.addComponent<MeshCollider>();
        c->setShape(ShapeKind::CurvedRamp);
        c->setShapeParams(p);

        // A child of the segment, so destroying the segment takes the loop along; the lift has no
        // parent and is destroyed separately.
        GameObject& loop = s->createObject("loop", &segment.transform());
        ShapeParams lp;
        lp.lateralOffset = 0.01f * i;
        loop.addComponent<MeshCollider>()->setShape(ShapeKind::Loop);
        loop.getComponent<MeshCollider>()->setShapeParams(lp);
        loop.addComponent<Rigidbody>()->setUseGravity(false);

        GameObject& lift = s->createObject("lift");
        // The parameters are set before the shape here, the other way round from the segment, so
        // both orders of the setters are run.
        lift.addComponent<MeshCollider>()->setShapeParams(ramp(20 + 0.01f * i));
        lift.getComponent<MeshCollider>()->setShape(ShapeKind::CurvedRamp);
        lift.addComponent<Rigidbody>()->setIsKinematic(true);

        s.frames(1);
        r->mesh();  // drawn
        // Measured while the round's objects still live. Without this peak the final check would
        // also pass if no mesh had ever entered the cache.
        most = std::max(most, s.cache.size());
        s->destroy(segment);
        s->destroy(lift);
        // Runs a frame after the destroy calls, so the objects are gone before the next round or
        // the final count.
        s.frames(1);
    }
    EXPECT_GE(most, start + 2) << "the segments' meshes were in the cache while they lived";
    // Equality is strict on purpose: a single mesh left behind per round would make this 201
    // instead of 1.
    EXPECT_EQ(s.cache.size(), start);
}

} // namespace
} // namespace rr::test
