#pragma once
// The meshes of the engine's shapes, built once per world and shared by everything that uses
// them: the renderer uploads them, the physics world builds its collision shapes from them
// and a navigation mesh is baked from the static colliders' triangles. A mesh lives while a
// handle to it does; when the last one goes it is freed and drops out of the cache, so a
// scene that keeps creating and destroying shapes of new sizes (an endless track) does not
// grow the cache. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/shapes/Shapes.h"

namespace rr {

class World;

// One built shape and what its users derive from it alike.
struct ShapeMesh {
    ShapeKind kind = ShapeKind::Cube;
    ShapeParams params;  // only the values this kind uses; the others stay at their defaults
    MeshData data;
    Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // before the object's scale
    float volume = 0;  // enclosed volume before the object's scale; 0 for the open plane

    // Whether this is the mesh `buildShape(kind, params)` gives.
    bool isMeshOf(ShapeKind k, const ShapeParams& p) const;
};

using ShapeMeshHandle = std::shared_ptr<const ShapeMesh>;

// The parameters that shape a kind's mesh; the others are reset to their defaults, so two
// cubes given different arc values share one mesh.
ShapeParams meshParamsOf(ShapeKind kind, const ShapeParams& params);

class ShapeMeshCache {
public:
    ShapeMeshCache();
    ShapeMeshCache(const ShapeMeshCache&) = delete;
    ShapeMeshCache& operator=(const ShapeMeshCache&) = delete;

    // The cache of `world`, made on first use.
    static ShapeMeshCache& of(World& world);

    // The mesh of a shape: the one already held by someone, or a new one.
    ShapeMeshHandle get(ShapeKind kind, const ShapeParams& params = {});
    // Meshes alive now.
    size_t size() const;

private:
    using Key = std::array<uint32_t, 7>;  // the kind and the bit patterns of its parameters
    // Shared with the handles, which take their entry out when the last of them goes; it
    // outlives the cache if a handle does.
    struct Table {
        std::map<Key, std::weak_ptr<const ShapeMesh>> meshes;
    };
    std::shared_ptr<Table> table_;
};

} // namespace rr
