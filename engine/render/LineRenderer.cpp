/*
 * Holds a line's points and hands them out in world space, while enabling and disabling keep it in
 * the world's shared list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void LineRenderer::describe(TypeInfo<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions);
    t.field("width", &LineRenderer::width);
    t.field("color", &LineRenderer::color);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    const Mat4 m = transform().localToWorldMatrix();
    std::vector<Vec3> out;
    out.reserve(positions.size());
    // The w of 1 makes the matrix's translation count. No closing point is added for loop, so the
    // result has as many points as positions.
    for (const Vec3& p : positions) out.emplace_back(m * Vec4(p, 1));
    return out;
}

void LineRenderer::onEnable() { enlist(renderables(world()).lines, this); }
void LineRenderer::onDisable() { delist(renderables(world()).lines, this); }

} // namespace rr
