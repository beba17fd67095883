#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/ModelMesh.h"

namespace rr {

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
    // Replaces the triangles that drawPicked draws: any of the mesh's vertices, picked anew
    // (a terrain's blocks at the detail a view needs).
    void pick(const std::vector<uint32_t>& indices);
    // Draws one copy of `count` of the picked indices from `first`.
    void drawPicked(const ModelInstance& copy, size_t first, size_t count);

private:
    void upload(const ModelInstance* copies, size_t count);

    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, copies_ = 0, picked_ = 0;
    GLsizei indexCount_ = 0;
    Vec3 boundsCenter_{0, 0, 0};
    float boundsRadius_ = 0;
};

} // namespace rr
