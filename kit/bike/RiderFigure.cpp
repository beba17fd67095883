/*
 * Builds the rider as a tree of unscaled pivot objects, each with scaled primitive meshes as
 * leaves, so that turning a pivot carries the parts below it without passing on a stretch.
 * buildRiderFigure makes hips, torso and head, has limb add the arms and legs, then finds the tips
 * by path to dress them, and ends with the optional cape and emblem. The pivots' names are what
 * RiderAnimation looks its limbs and tips up by, so they have to change together.
 */
#include "kit/bike/RiderFigure.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

namespace {

Transform& pivot(World& world, const char* name, Transform& parent, const Vec3& at) {
    Transform& t = world.createObject(name, &parent).transform();
    t.setLocalPosition(at);
    return t;
}

// Named after the parent, so a torso with an emblem has two children called "TorsoMesh"; a lookup
// by that name cannot tell them apart.
GameObject& mesh(World& world, Transform& parent, ShapeKind shape, const Vec3& at, const Vec3& size, const Color& color) {
    GameObject& o = world.createObject(parent.gameObject().name() + "Mesh", &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto* r = o.addComponent<MeshRenderer>();
    r->shape = shape;
    r->material().setColor(color);
    return o;
}

// An arm or a leg: a pivot, a capsule hanging from it along -Y and the tip object.
void limb(World& world, const char* name, const char* tip, Transform& parent, const Vec3& at, float length,
          float thickness, const Color& color) {
    Transform& p = pivot(world, name, parent, at);
    // The capsule is 2 long and 1 wide before scaling.
    mesh(world, p, ShapeKind::Capsule, {0, -length / 2, 0}, {thickness, length / 2, thickness}, color);
    // Hung on the pivot, not on the capsule, whose scale it would take over. For an arm of 0.58
    // the capsule is centred at -0.29 and reaches from 0 to -0.58, where the tip sits.
    pivot(world, tip, p, {0, -length, 0});
}

} // namespace

void buildRiderFigure(GameObject& rider, const RiderLook& look) {
    Transform& root = rider.transform();
    if (root.find("Hips")) return;
    World& world = rider.world();
    // Bounds the thickness, so a build of 0 still gives a body: it counts as 0.6, and 2 as 1.6.
    const float b = std::clamp(look.build, 0.6f, 1.6f);
    const float halfChest = 0.19f * b;
    Transform& hips = pivot(world, "Hips", root, {0, 0, 0});
    Transform& torso = pivot(world, "Torso", hips, {0, 0.05f, 0});
    mesh(world, torso, ShapeKind::Cube, {0, 0.3f, 0}, {2 * halfChest, 0.55f, 0.22f * b}, look.suit);
    Transform& head = pivot(world, "Head", torso, {0, 0.62f, 0});
    mesh(world, head, ShapeKind::Sphere, {0, 0.13f, 0.02f}, {0.27f, 0.27f, 0.29f}, look.helmet);
    mesh(world, head, ShapeKind::Cube, {0, 0.14f, 0.14f}, {0.2f, 0.08f, 0.04f}, {0.06f, 0.07f, 0.1f, 1});  // visor
    // At build 1 the shoulder lies 0.24 from the middle, 0.05 outside the chest; that is half the
    // arm's thickness, so the arm just touches the body.
    limb(world, "LeftArm", "LeftHand", torso, {-halfChest - 0.05f, 0.52f, 0}, kRiderArmLength, 0.1f * b, look.suit);
    limb(world, "RightArm", "RightHand", torso, {halfChest + 0.05f, 0.52f, 0}, kRiderArmLength, 0.1f * b, look.suit);
    limb(world, "LeftLeg", "LeftFoot", hips, {-0.12f * b, 0, 0}, kRiderLegLength, 0.14f * b, look.suit);
    limb(world, "RightLeg", "RightFoot", hips, {0.12f * b, 0, 0}, kRiderLegLength, 0.14f * b, look.suit);
    // Gloves and boots are children of the tips, so they follow when the IK moves a hand or foot.
    for (const char* hand : {"Hips/Torso/LeftArm/LeftHand", "Hips/Torso/RightArm/RightHand"})
        if (Transform* h = root.find(hand)) mesh(world, *h, ShapeKind::Sphere, {0, 0, 0}, Vec3(0.11f * b), look.gloves);
    for (const char* foot : {"Hips/LeftLeg/LeftFoot", "Hips/RightLeg/RightFoot"})
        if (Transform* f = root.find(foot)) mesh(world, *f, ShapeKind::Cube, {0, 0, 0.05f}, {0.13f * b, 0.1f, 0.24f}, look.gloves);
    if (look.cape.a > 0) {
        // Hung from the shoulders and swung back, so it trails behind the rider's back.
        Transform& cape = pivot(world, "Cape", torso, {0, 0.56f, -0.12f * b});
        // The turn is on the pivot and the cloth hangs below it, so the cape swings from the
        // shoulders and not about its own middle.
        cape.setLocalRotation(fromEuler({12, 0, 0}));
        mesh(world, cape, ShapeKind::Cube, {0, -0.34f, 0}, {2 * halfChest - 0.02f, 0.7f, 0.015f}, look.cape);
    }
    if (look.emblem.a > 0) {
        // The chest's front is at 0.11 * b; half the emblem's thickness, 0.006, is added so that
        // its back lies on that surface.
        GameObject& e = mesh(world, torso, ShapeKind::Cube, {0, 0.36f, 0.11f * b + 0.006f}, {0.13f, 0.13f, 0.012f},
                             look.emblem);
        e.transform().setLocalRotation(fromEuler({0, 0, 45}));  // a diamond on the chest
    }
}

} // namespace rr
