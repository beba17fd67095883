#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/shapes/ShapeMeshCache.h"

namespace rr {

// What each drawn copy of a shape carries: where it stands, the matrix that turns its normals
// (the inverse transpose, as the scale may be uneven), its material's colour and the scale
// and offset of its texture.
struct MeshCopy {
    Mat4 model{1.0f};
    Vec4 color{1, 1, 1, 1};
    Vec4 textureTransform{1, 1, 0, 0};  // scale xy, offset zw
    glm::mat3 normalMatrix{1.0f};
};

// One shape uploaded to the GPU, with the sphere that bounds it (before the object's scale)
// and a buffer of copies, so that every renderer of the shape that shares a texture and
// lighting is one instanced draw. Attributes: 0 position, 1 normal, 2 uv; per copy 4 ... 7
// the model matrix, 8 the colour, 9 the texture transform, 10 ... 12 the normal matrix.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0, copies = 0;
    GLsizei indexCount = 0;
    Vec3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;

    // Draws the mesh once per copy; nothing for none.
    void draw(const std::vector<MeshCopy>& list) const;
};

// GPU copies of the world's shared shape meshes (engine/shapes), uploaded on first draw. A
// copy lasts as long as its mesh: once the last renderer of a shape has let go of it, the
// next upload frees its buffers, so the uploads never outnumber the meshes alive by more
// than one. The round shapes' coarser meshes (fewer facets, for copies small on screen) and the plane's
// coarser ones (fewer cells) are made on first draw too and kept: there are only a few. Needs the OpenGL context for its
// whole life.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // `facets` below kRoundFacets draws a round shape with that many facets around (see
    // buildShapeWithFacets); other shapes ignore it.
    const GpuMesh& get(const ShapeMeshHandle& mesh, int facets = kRoundFacets);
    // A plane with `cells` cells along each side (see buildPlaneWithCells); other shapes as get.
    const GpuMesh& plane(const ShapeMeshHandle& mesh, int cells);
    // Uploads of the shapes' own meshes held now.
    size_t size() const { return meshes_.size(); }

private:
    struct Entry {
        std::weak_ptr<const ShapeMesh> source;
        GpuMesh gpu;
    };
    void releaseExpired();
    const GpuMesh& coarse(const ShapeMesh& shape, int detail);

    // By the mesh's address. A mesh freed since leaves its entry's weak handle expired, which
    // tells the entry apart from a new mesh that took the same address.
    std::map<const ShapeMesh*, Entry> meshes_;
    std::map<std::pair<ShapeKind, int>, GpuMesh> coarse_;  // by kind and facets or cells
};

} // namespace rr
