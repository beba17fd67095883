// The fixed-size shapes: cube, sphere, cylinder, capsule, plane and wedge.
#include <cmath>

#include "engine/shapes/MeshBuilder.h"
#include "engine/shapes/ShapeBuilders.h"

namespace rr::shapes {
namespace {

// Generates the triangles of six shapes, each build function filling its own MeshBuilder and
// handing the mesh over with take(). Sphere and capsule are described as latitude rows, which
// addRoundRows turns into a vertex grid and joinRows into triangles; the cylinder shares just
// ringDirection with them, and the rest place their corners directly. The grids find vertices by
// arithmetic, so vertices must be numbered consecutively in the order they are added. Facet and
// cell counts are divided by, so they must arrive above zero.
constexpr float kPi = 3.14159265358979f;

// Starts at +X and turns towards +Z: with 32 around, i = 8 gives +Z. At i = around it is back at
// the start, though only within rounding.
Vec3 ringDirection(int i, int around) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
    return {std::cos(a), 0, std::sin(a)};
}

// Joins row `r` to row `r + 1` of a (rows x (around + 1)) vertex grid starting at `first`.
// Triangles that would be degenerate at a pole are left out.
void joinRows(MeshBuilder& b, uint32_t first, int r, int around, bool topIsPole, bool bottomIsPole) {
    for (int i = 0; i < around; ++i) {
        // `c` lies directly below `a`, one row of around + 1 vertices further on: with 32 around,
        // r = 1 and i = 0 give first + 33 and first + 66.
        uint32_t a = first + r * (around + 1) + i, c = a + around + 1;
        if (!topIsPole) b.triangle(a, a + 1, c + 1);
        if (!bottomIsPole) b.triangle(a, c + 1, c);
    }
}

// A round shape from latitude rows: each row has a polar angle (0 at +Y) and a height offset.
struct Row {
    float polar;
    float yOffset;
};

void addRoundRows(MeshBuilder& b, const std::vector<Row>& rows, int around, float radius, float totalHeight) {
    uint32_t first = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        float s = std::sin(rows[r].polar), c = std::cos(rows[r].polar);
        // One vertex more than there are facets: the last repeats the first one's place with u =
        // 1, so the closing facet does not squeeze the whole texture backwards.
        for (int i = 0; i <= around; ++i) {
            Vec3 d = ringDirection(i, around);
            Vec3 n{s * d.x, c, s * d.z};
            // The offset moves the position but not the normal, so each capsule cap is shaded as a
            // sphere about its own centre.
            Vec3 p = n * radius + Vec3{0, rows[r].yOffset, 0};
            uint32_t v = b.vertex(p, n, {static_cast<float>(i) / static_cast<float>(around), 0.5f + p.y / totalHeight});
            if (r == 0 && i == 0) first = v;
        }
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        joinRows(b, first, static_cast<int>(r), around, r == 0, r + 2 == rows.size());
    }
}

} // namespace

MeshData buildCube() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n{0, 0, 0};
            n[axis] = side;
            Vec3 u{0, 0, 0}, v{0, 0, 0};
            // `u` and `v` are half edges along the other two axes: for axis 0 they are +Y and +Z.
            // Both sides use the same corner order, so only `n` tells flatQuad which way is out.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vec3 c = n * 0.5f;
            b.flatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return b.take();
}

MeshData buildSphere(int around) {
    MeshBuilder b;
    const int rings = around / 2;  // latitude rings
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) rows.push_back({kPi * static_cast<float>(r) / static_cast<float>(rings), 0});
    addRoundRows(b, rows, around, 0.5f, 1);
    return b.take();
}

MeshData buildCapsule(int around) {
    MeshBuilder b;
    const int rings = around / 2;  // latitude rings of the whole sphere, half of them per cap
    std::vector<Row> rows;
    for (int r = 0; r <= rings / 2; ++r) rows.push_back({kPi * static_cast<float>(r) / static_cast<float>(rings), 0.5f});
    // Starts again at the equator row the loop above ended on, one unit lower; joining these two
    // rows makes the straight side. With 32 around that is 9 + 9 rows.
    for (int r = rings / 2; r <= rings; ++r) rows.push_back({kPi * static_cast<float>(r) / static_cast<float>(rings), -0.5f});
    addRoundRows(b, rows, around, 0.5f, 2);
    return b.take();
}

MeshData buildCylinder(int around) {
    MeshBuilder b;
    const auto n = static_cast<float>(around);
    for (int i = 0; i < around; ++i) {
        Vec3 d0 = ringDirection(i, around), d1 = ringDirection(i + 1, around);
        float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        // Argument evaluation order is unspecified, so the numbering of these four vertices may
        // vary, but each index still reaches its own corner.
        b.quad(b.vertex(d0 * 0.5f + Vec3{0, -1, 0}, d0, {u0, 0}), b.vertex(d1 * 0.5f + Vec3{0, -1, 0}, d1, {u1, 0}),
               b.vertex(d1 * 0.5f + Vec3{0, 1, 0}, d1, {u1, 1}), b.vertex(d0 * 0.5f + Vec3{0, 1, 0}, d0, {u0, 1}));
    }
    for (float y : {-1.0f, 1.0f}) {
        // Serves as both the cap's centre and its normal, which works because the half height is
        // 1. The caps add their own rim vertices to keep the edge sharp.
        Vec3 up{0, y, 0};
        uint32_t centre = b.vertex(up, up, {0.5f, 0.5f});
        for (int i = 0; i < around; ++i) {
            Vec3 d0 = ringDirection(i, around), d1 = ringDirection(i + 1, around);
            b.triangle(centre, b.vertex(d0 * 0.5f + up, up, {0.5f + d0.x / 2, 0.5f + d0.z / 2}),
                       b.vertex(d1 * 0.5f + up, up, {0.5f + d1.x / 2, 0.5f + d1.z / 2}));
        }
    }
    return b.take();
}

MeshData buildPlane(int cells) {
    MeshBuilder b;
    const auto n = static_cast<uint32_t>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
            b.vertex({10 * u - 5, 0, 10 * v - 5}, axis::up, {u, v});
        }
    }
    for (uint32_t z = 0; z < n; ++z) {
        for (uint32_t x = 0; x < n; ++x) {
            // Relies on the grid's first vertex being 0. With 10 cells, z = 1 and x = 0 give the
            // quad 11, 12, 23, 22.
            uint32_t a = z * (n + 1) + x;
            b.quad(a, a + 1, a + n + 2, a + n + 1);
        }
    }
    return b.take();
}

MeshData buildWedge() {
    MeshBuilder b;
    const float h = 0.5f;
    b.flatQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, -axis::up);
    b.flatQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, axis::forward);
    // The slope climbs 1 over a run of 1, hence equal parts of up and back in its normal.
    b.flatQuad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, glm::normalize(Vec3{0, 1, -1}));
    for (float x : {-h, h}) {
        Vec3 n{x > 0 ? 1.0f : -1.0f, 0, 0};
        b.triangle(b.vertex({x, -h, -h}, n, {0, 0}), b.vertex({x, -h, h}, n, {1, 0}), b.vertex({x, h, h}, n, {1, 1}));
    }
    return b.take();
}

} // namespace rr::shapes
