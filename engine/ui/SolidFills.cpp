#include "engine/ui/SolidFills.h"

#include <imgui.h>

#include <cmath>

#include "engine/render/gl/GlProgram.h"

namespace rr::ui {

namespace {

// One triangle over the whole viewport; the scissor box cuts the rectangle out of it, so no
// seam runs through the fill.
constexpr const char* kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

} // namespace

SolidFills::SolidFills(Log& log) : program_(std::make_unique<GlProgram>()) {
    if (!program_->build("ui solid fill", {kVertex}, {kFragment}, log)) program_.reset();
    else glGenVertexArrays(1, &vertexArray_);
}

SolidFills::~SolidFills() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void SolidFills::begin(int targetHeight, float pixelScale) {
    fills_.clear();
    targetHeight_ = targetHeight;
    pixelScale_ = pixelScale;
}

void SolidFills::add(ImDrawList& list, const UiRect& rect, unsigned color) {
    if (!program_) {
        list.AddRectFilled({rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}, color);
        return;
    }
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    auto px = [this](float v) { return static_cast<int>(std::lround(v * pixelScale_)); };
    const int x0 = px(rect.min.x), x1 = px(rect.max.x), y0 = px(rect.min.y), y1 = px(rect.max.y);
    fills_.push_back({this, x0, targetHeight_ - y1, x1 - x0, y1 - y0, {c.x, c.y, c.z, c.w}});
    list.AddCallback([](const ImDrawList*, const ImDrawCmd* cmd) { draw(*static_cast<const Fill*>(cmd->UserCallbackData)); },
                     &fills_.back());
    // Dear ImGui's renderer sets its own program, buffers and scissor again for what follows.
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

void SolidFills::draw(const Fill& fill) {
    SolidFills& self = *fill.owner;
    // Dear ImGui's renderer has the blending, the viewport and the scissor test on.
    glScissor(fill.x, fill.y, fill.width, fill.height);
    self.program_->use();
    self.program_->set("uColor", fill.color);
    glBindVertexArray(self.vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace rr::ui
