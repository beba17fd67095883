#pragma once
// A collider's shape as triangles from the world's shared mesh cache, placed where the
// physics world has it, for whatever needs the scene's surfaces as a mesh (a navigation mesh
// baked from the static colliders). Boxes, spheres and capsules use the cube, sphere and
// capsule meshes stretched to their size (a capsule's caps then stretch with its length);
// a mesh collider uses its own shape.
#include "engine/core/Math.h"
#include "engine/shapes/ShapeMeshCache.h"

namespace rr {

class Collider;

struct ColliderMesh {
    ShapeMeshHandle mesh;  // held while this is
    Mat4 toWorld{1.0f};    // from the mesh's own space into the world
};

ColliderMesh colliderMesh(const Collider& c);

} // namespace rr
