#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/ModelMesh.h"

namespace rr {

class Frustum;

// What each drawn copy of a model carries: where it stands and a colour that multiplies the
// model's own.
struct ModelInstance {
    Mat4 model{1.0f};
    Vec4 tint{1, 1, 1, 1};
};

// A ModelMesh on the GPU with a buffer of copies, drawn with one instanced call. Attributes:
// 0 position, 1 normal, 2 uv, 3 colour; per copy 4 ... 7 the model matrix, 8 the tint.
class GpuModel {
public:
    explicit GpuModel(const ModelMesh& mesh);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    const Vec3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    // Draws the mesh once per copy; nothing for none.
    void draw(const std::vector<ModelInstance>& copies);
    // Draws one copy, only the mesh's parts that `frustum` holds (the whole mesh if it has
    // none); neighbouring parts in view are one call.
    void drawInView(const ModelInstance& copy, const Frustum& frustum);

private:
    void upload(const ModelInstance* copies, size_t count);

    struct Part {
        GLsizei first = 0, count = 0;
        Vec3 center{0, 0, 0};
        float radius = 0;
    };
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, copies_ = 0;
    GLsizei indexCount_ = 0;
    std::vector<Part> parts_;
    Vec3 boundsCenter_{0, 0, 0};
    float boundsRadius_ = 0;
};

} // namespace rr
