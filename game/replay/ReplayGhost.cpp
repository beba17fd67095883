/*
 * Builds a see-through bike from a few simple shapes and moves it along the poses of an earlier
 * run. Spawning copies the poses, builds the parts under one root object and sets it at the first
 * pose. After that whoever follows the run passes in a frame number, and moving the root carries
 * the parts with it.
 */
#include "game/replay/ReplayGhost.h"

#include <memory>

#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

namespace {

struct GhostPart {
    const char* name;
    ShapeKind shape;
    Vec3 position, scale, euler;
};

// A bike's outline: body, rider and two wheels, about the size of the real one.
constexpr GhostPart kGhostParts[] = {
    {"Body", ShapeKind::Cube, {0, 0.75f, 0}, {0.35f, 0.45f, 1.5f}, {0, 0, 0}},
    {"Rider", ShapeKind::Capsule, {0, 1.35f, -0.1f}, {0.4f, 0.55f, 0.4f}, {0, 0, 0}},
    {"FrontWheel", ShapeKind::Cylinder, {0, 0.35f, 0.7f}, {0.7f, 0.1f, 0.7f}, {0, 0, 90}},
    {"RearWheel", ShapeKind::Cylinder, {0, 0.35f, -0.7f}, {0.7f, 0.1f, 0.7f}, {0, 0, 90}},
};

} // namespace

ReplayGhost* ReplayGhost::spawn(World& world, const Replay& best) {
    // Null is an ordinary result here: any nonzero preference hides the ghost, and so does a run
    // without poses.
    if (world.prefs().getInt(kHiddenKey) != 0 || best.ghost.empty()) return nullptr;
    GameObject& o = world.createObject("ReplayGhost");
    auto* ghost = o.addComponent<ReplayGhost>();
    ghost->poses = best.ghost;
    ghost->contentHash = best.contentHash;
    ghost->bikeHash = best.bikeHash;
    ghost->build();
    ghost->follow(1);
    return ghost;
}

void ReplayGhost::build() {
    // One material serves the four parts, so a change of its colour or alpha shows on the whole
    // ghost.
    auto material = std::make_shared<Material>();
    material->transparent = true;
    material->setColor(Color{0.55f, 0.85f, 1.0f, 0.35f});
    World& w = world();
    for (const GhostPart& p : kGhostParts) {
        GameObject& part = w.createObject(p.name, &transform());
        part.transform().setLocalPosition(p.position);
        part.transform().setLocalScale(p.scale);
        part.transform().setLocalEulerAngles(p.euler);
        auto* r = part.addComponent<MeshRenderer>();
        r->shape = p.shape;
        r->castShadows = false;
        r->setSharedMaterial(material);
    }
}

// Frames count from 1, so frame 1 gives pose 0 and frame kGhostEvery + 1 gives pose 1 exactly,
// with t at 0.
GhostSample ReplayGhost::poseAt(int frame) const {
    if (poses.empty()) return {};
    const int from = std::max(0, frame - 1);
    const size_t i = static_cast<size_t>(from / kGhostEvery);
    // Blending needs a following pose; on the last pose, or past it, the ghost stands still.
    if (i + 1 >= poses.size()) return poses.back();
    const float t = static_cast<float>(from % kGhostEvery) / kGhostEvery;
    return {glm::mix(poses[i].position, poses[i + 1].position, t), glm::slerp(poses[i].rotation, poses[i + 1].rotation, t)};
}

void ReplayGhost::follow(int frame) {
    const GhostSample p = poseAt(frame);
    transform().setPositionAndRotation(p.position, p.rotation);
}

} // namespace rr
