#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <memory>

#include "engine/shapes/ShapeMeshCache.h"

namespace rr {

// One shape uploaded to the GPU, with the sphere that bounds it (before the object's scale).
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    Vec3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
};

// GPU copies of the world's shared shape meshes (engine/shapes), uploaded on first draw. A
// copy lasts as long as its mesh: once the last renderer of a shape has let go of it, the
// next upload frees its buffers, so the uploads never outnumber the meshes alive by more
// than one. Needs the OpenGL context for its whole life.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& get(const ShapeMeshHandle& mesh);
    // Uploads held now.
    size_t size() const { return meshes_.size(); }

private:
    struct Entry {
        std::weak_ptr<const ShapeMesh> source;
        GpuMesh gpu;
    };
    void releaseExpired();

    // By the mesh's address. A mesh freed since leaves its entry's weak handle expired, which
    // tells the entry apart from a new mesh that took the same address.
    std::map<const ShapeMesh*, Entry> meshes_;
};

} // namespace rr
