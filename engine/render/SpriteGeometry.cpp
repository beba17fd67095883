/*
 * Turns particles, lines and text into coloured quads, appended to the caller's vertex list after
 * what it already holds. Particles and lines are laid out to face the camera, so their vertices
 * hold for one view only; text keeps its object's own orientation.
 */
#include "engine/render/SpriteGeometry.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace rr {

void appendParticles(const ParticleSystem& system, const Vec3& cameraRight, const Vec3& cameraUp,
                     std::vector<SpriteVertex>& out) {
    for (const Particle& p : system.particles()) {
        const float half = system.sizeOf(p) * 0.5f;
        const Vec3 r = cameraRight * half, u = cameraUp * half;
        appendQuad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, system.colorOf(p));
    }
}

void appendLine(const LineRenderer& line, const Vec3& cameraPosition, std::vector<SpriteVertex>& out) {
    std::vector<Vec3> points = line.worldPositions();
    if (points.size() < 2) return;
    // Closing comes after the size check, so the extra point adds a last segment back to the
    // start.
    if (line.loop) points.push_back(points.front());
    const float half = line.width * 0.5f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        const Vec3 along = b - a;
        // Perpendicular to both the segment and the view ray to its midpoint, so the quad shows
        // its full width.
        Vec3 across = glm::cross(along, (a + b) * 0.5f - cameraPosition);
        const float len = glm::length(across);
        if (len < 1e-8f) continue;  // seen end on, or a zero-length segment
        // Scaled to half the width: a width of 0.2 puts each edge 0.1 from the line.
        across *= half / len;
        appendQuad(out, a - across, b - across, b + across, a + across, line.color);
    }
}

void appendText(const TextMesh& text, std::vector<SpriteVertex>& out) {
    const TextQuads& q = text.quads();
    if (q.corners.empty()) return;
    const Mat4 m = text.transform().localToWorldMatrix();
    auto place = [&](const Vec2& c) { return Vec3(m * Vec4(c.x, c.y, 0, 1)); };
    // Four corners make a glyph; an incomplete group at the end is skipped.
    for (size_t i = 0; i + 3 < q.corners.size(); i += 4)
        appendQuad(out, place(q.corners[i]), place(q.corners[i + 1]), place(q.corners[i + 2]), place(q.corners[i + 3]),
                   text.color);
}

} // namespace rr
