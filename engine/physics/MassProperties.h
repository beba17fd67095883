#pragma once
// Centre of mass and principal inertia of a compound body whose mass spreads over its shapes
// by volume.
#include <optional>
#include <vector>

#include "engine/physics/BulletConvert.h"

namespace rr::physics {

struct MassPart {
    Pose pose;          // the shape frame relative to the body's object
    float volume = 0;
    btVector3 unitInertia{0, 0, 0};  // of 1 kg, about the shape frame's axes
    btVector3 centroid{0, 0, 0};     // in the shape frame
};

struct MassProperties {
    Pose frame;  // centre of mass and principal axes, relative to the body's object
    btVector3 inertia{1, 1, 1};  // principal moments
};

// With no parts the body is treated as a sphere of diameter 1 at `center` (or the origin).
MassProperties computeMassProperties(const std::vector<MassPart>& parts, float mass, std::optional<Vec3> center);

} // namespace rr::physics
