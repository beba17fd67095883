#include "kit/bike/RiderFigure.h"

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

void mesh(World& world, Transform& parent, ShapeKind shape, const Vec3& at, const Vec3& size, const Color& color) {
    GameObject& o = world.createObject(parent.gameObject().name() + "Mesh", &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto* r = o.addComponent<MeshRenderer>();
    r->shape = shape;
    r->material().setColor(color);
}

// An arm or a leg: a pivot, a capsule hanging from it along -Y and the tip object.
void limb(World& world, const char* name, const char* tip, Transform& parent, const Vec3& at, float length,
          float thickness, const Color& color) {
    Transform& p = pivot(world, name, parent, at);
    // The capsule is 2 long and 1 wide before scaling.
    mesh(world, p, ShapeKind::Capsule, {0, -length / 2, 0}, {thickness, length / 2, thickness}, color);
    pivot(world, tip, p, {0, -length, 0});
}

} // namespace

void buildRiderFigure(GameObject& rider, const Color& suit, const Color& helmet) {
    Transform& root = rider.transform();
    if (root.find("Hips")) return;
    World& world = rider.world();
    const Color glove{0.12f, 0.12f, 0.12f, 1};
    Transform& hips = pivot(world, "Hips", root, {0, 0, 0});
    Transform& torso = pivot(world, "Torso", hips, {0, 0.05f, 0});
    mesh(world, torso, ShapeKind::Cube, {0, 0.3f, 0}, {0.38f, 0.55f, 0.22f}, suit);
    Transform& head = pivot(world, "Head", torso, {0, 0.62f, 0});
    mesh(world, head, ShapeKind::Sphere, {0, 0.13f, 0.02f}, {0.27f, 0.27f, 0.29f}, helmet);
    limb(world, "LeftArm", "LeftHand", torso, {-0.24f, 0.52f, 0}, kRiderArmLength, 0.1f, suit);
    limb(world, "RightArm", "RightHand", torso, {0.24f, 0.52f, 0}, kRiderArmLength, 0.1f, suit);
    limb(world, "LeftLeg", "LeftFoot", hips, {-0.12f, 0, 0}, kRiderLegLength, 0.14f, suit);
    limb(world, "RightLeg", "RightFoot", hips, {0.12f, 0, 0}, kRiderLegLength, 0.14f, suit);
    // Gloves on the hands.
    for (const char* hand : {"Hips/Torso/LeftArm/LeftHand", "Hips/Torso/RightArm/RightHand"})
        if (Transform* h = root.find(hand)) mesh(world, *h, ShapeKind::Sphere, {0, 0, 0}, {0.11f, 0.11f, 0.11f}, glove);
}

} // namespace rr
