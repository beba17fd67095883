#include "engine/render/SceneryModels.h"

#include <stb/stb_perlin.h>

#include <array>
#include <cmath>

namespace rr {

namespace {

constexpr float kTau = 6.2831853f;

const Vec4 kBark{0.36f, 0.24f, 0.14f, 1};
const Vec4 kLeaves{0.16f, 0.38f, 0.14f, 1};
const Vec4 kLeavesLight{0.24f, 0.48f, 0.18f, 1};
const Vec4 kStone{0.50f, 0.49f, 0.46f, 1};
const Vec4 kTimber{0.55f, 0.38f, 0.22f, 1};
const Vec4 kWall{1, 1, 1, 1};  // the copy's tint paints it
const Vec4 kWindow{0.16f, 0.20f, 0.26f, 1};
const Vec4 kRoof{0.38f, 0.20f, 0.16f, 1};

// Adds the triangle (a, b, c) facing `outward`, whichever way its corners were given: the
// engine's winding has cross(c - a, b - a) along the outward normal.
void triangle(ModelMesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, const Vec4& color, bool flat = true) {
    if (glm::dot(glm::cross(c - a, b - a), outward) < 0) std::swap(b, c);
    const Vec3 n = flat ? glm::normalize(glm::cross(c - a, b - a)) : glm::normalize(outward);
    const uint32_t base = m.vertexCount();
    for (const Vec3& p : {a, b, c}) m.addVertex(p, n, Vec2(p.x + p.z, p.y) * 0.5f, color);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

void quad(ModelMesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward, const Vec4& color) {
    triangle(m, a, b, c, outward, color);
    triangle(m, a, c, d, outward, color);
}

void box(ModelMesh& m, const Vec3& center, const Vec3& size, const Vec4& color) {
    const Vec3 h = size * 0.5f;
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axisIndex] = side;
            const int u = (axisIndex + 1) % 3, v = (axisIndex + 2) % 3;
            Vec3 corner[4];
            for (int k = 0; k < 4; ++k) {
                Vec3 p = n * h[axisIndex];
                p[u] = (k == 0 || k == 3 ? -1.0f : 1.0f) * h[u];
                p[v] = (k < 2 ? -1.0f : 1.0f) * h[v];
                corner[k] = center + p;
            }
            quad(m, corner[0], corner[1], corner[2], corner[3], n, color);
        }
}

// An upright rectangle of `size` (width, height) centred on `center`, facing `outward` (along x or z).
void pane(ModelMesh& m, const Vec3& center, const Vec3& outward, const Vec2& size, const Vec4& color) {
    const Vec3 across = Vec3(outward.z, 0, outward.x) * (size.x * 0.5f), up(0, size.y * 0.5f, 0);
    quad(m, center - across - up, center + across - up, center + across + up, center - across + up, outward, color);
}

// A cone (or, with a top radius, a frustum) standing on `base`: its sides and, with
// `underside`, its base seen from below.
void cone(ModelMesh& m, const Vec3& base, float radius, float topRadius, float height, int sides, const Vec4& color,
          bool underside) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vec3 out = glm::normalize(d0 + d1) * height + Vec3(0, radius - topRadius, 0);
        const Vec3 top(0, height, 0);
        if (topRadius > 0) quad(m, base + d0 * radius, base + d1 * radius, base + top + d1 * topRadius, base + top + d0 * topRadius, out, color);
        else triangle(m, base + d0 * radius, base + d1 * radius, base + top, out, color);
    }
    if (!underside) return;
    // A fan from the base's first corner: flat and all one colour, so two triangles fewer than a
    // fan from its middle for the same picture.
    auto rim = [&](int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return base + Vec3(std::cos(a), 0, std::sin(a)) * radius;
    };
    for (int i = 1; i + 1 < sides; ++i) triangle(m, rim(0), rim(i), rim(i + 1), {0, -1, 0}, color * Vec4(0.7f, 0.7f, 0.7f, 1));
}

// An octahedron split `splits` times and pushed in and out by noise: a boulder about 2 m across.
void rock(ModelMesh& m, int splits) {
    std::vector<std::array<Vec3, 3>> faces;
    const Vec3 px(1, 0, 0), nx(-1, 0, 0), py(0, 1, 0), ny(0, -1, 0), pz(0, 0, 1), nz(0, 0, -1);
    for (const Vec3& x : {px, nx})
        for (const Vec3& y : {py, ny})
            for (const Vec3& z : {pz, nz}) faces.push_back({x, y, z});
    for (int level = 0; level < splits; ++level) {
        std::vector<std::array<Vec3, 3>> finer;
        for (const auto& f : faces) {
            const Vec3 ab = glm::normalize(f[0] + f[1]), bc = glm::normalize(f[1] + f[2]), ca = glm::normalize(f[2] + f[0]);
            finer.push_back({f[0], ab, ca});
            finer.push_back({ab, f[1], bc});
            finer.push_back({ca, bc, f[2]});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    auto shaped = [](const Vec3& d) {
        const float bump = stb_perlin_noise3(d.x * 1.7f, d.y * 1.7f, d.z * 1.7f, 0, 0, 0);
        const Vec3 p = d * (1.0f + 0.28f * bump);
        return Vec3(p.x, std::max(p.y, -0.3f) * 0.7f + 0.2f, p.z * 0.85f);
    };
    for (const auto& f : faces) {
        const Vec3 a = shaped(f[0]), b = shaped(f[1]), c = shaped(f[2]);
        triangle(m, a, b, c, f[0] + f[1] + f[2], kStone);
    }
}

} // namespace

SceneryDetail sceneryDetailFor(SceneryKind kind, float radiusPixels) {
    if (kind == SceneryKind::Fence || kind == SceneryKind::Building || radiusPixels >= kSceneryFarPixels)
        return SceneryDetail::Near;
    if (kind == SceneryKind::Rock || radiusPixels >= kSceneryDistantPixels) return SceneryDetail::Far;
    return SceneryDetail::Distant;
}

ModelMesh buildSceneryModel(SceneryKind kind, SceneryDetail detail) {
    ModelMesh m;
    switch (kind) {
    case SceneryKind::Tree: {
        // Facets round the trunk and round the leaves.
        const int trunk[] = {6, 4, 3}, leaves[] = {8, 6, 5};
        const auto d = static_cast<size_t>(detail);
        // The trunk's foot stands in the ground (see Scenery::instances): no underside to see.
        cone(m, {0, 0, 0}, 0.28f, 0.18f, 1.8f, trunk[d], kBark, false);
        cone(m, {0, 1.3f, 0}, 1.7f, 0, 2.4f, leaves[d], kLeaves, true);
        cone(m, {0, 2.7f, 0}, 1.25f, 0, 2.5f, leaves[d], kLeavesLight, true);
        break;
    }
    case SceneryKind::Rock: rock(m, detail == SceneryDetail::Near ? 2 : 1); break;
    case SceneryKind::Fence:
        for (float z : {-1.45f, 1.45f}) box(m, {0, 0.6f, z}, {0.14f, 1.2f, 0.14f}, kTimber);
        for (float y : {0.45f, 0.95f}) box(m, {0, y, 0}, {0.07f, 0.14f, 3.0f}, kTimber * Vec4(0.9f, 0.9f, 0.9f, 1));
        break;
    case SceneryKind::Building: {
        box(m, {0, 3.0f, 0}, {8, 6, 10}, kWall);
        // A low pitched roof of two slopes over the long side, gables filled.
        const float eave = 6, ridge = 7.6f, hx = 4.3f, hz = 5.3f;
        quad(m, {-hx, eave, -hz}, {0, ridge, -hz}, {0, ridge, hz}, {-hx, eave, hz}, {-1.6f, hx, 0}, kRoof);
        quad(m, {hx, eave, -hz}, {0, ridge, -hz}, {0, ridge, hz}, {hx, eave, hz}, {1.6f, hx, 0}, kRoof);
        for (float z : {-5.0f, 5.0f}) triangle(m, {-4, eave, z}, {4, eave, z}, {0, ridge - 0.1f, z}, {0, 0, z}, kWall);
        // Two rows of windows on each wall, each a pane just off it: two triangles where a
        // thin box took twelve, five of its six faces too small or hidden to see.
        for (float y : {1.6f, 4.2f}) {
            for (float x : {-2.5f, 0.0f, 2.5f})
                for (float side : {-1.0f, 1.0f}) pane(m, {x, y, side * 5.06f}, {0, 0, side}, {1.2f, 1.3f}, kWindow);
            for (float z : {-3.0f, 0.0f, 3.0f})
                for (float side : {-1.0f, 1.0f}) pane(m, {side * 4.06f, y, z}, {side, 0, 0}, {1.2f, 1.3f}, kWindow);
        }
        break;
    }
    }
    return m;
}

} // namespace rr
