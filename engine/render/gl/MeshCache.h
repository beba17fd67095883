#pragma once
#include <epoxy/gl.h>

#include <map>
#include <tuple>

#include "engine/shapes/Shapes.h"

namespace rr {

// One shape uploaded to the GPU, with the sphere that bounds it (before the object's scale).
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    Vec3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
};

// The shapes drawn so far, built by engine/shapes on first use and kept while the context
// lives. Arc parameters only tell meshes apart for the curved ramp and the loop.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& get(ShapeKind kind, const ShapeParams& params);

private:
    using Key = std::tuple<int, float, float, float, float, int, float>;
    std::map<Key, GpuMesh> meshes_;
};

} // namespace rr
