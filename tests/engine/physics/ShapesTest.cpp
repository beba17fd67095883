// The shape meshes: closed, consistently wound by the rule in Shapes.h, the documented sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/shapes/Shapes.h"

namespace rr {
namespace {

// Builds meshes and checks them from their raw positions, indices, normals and uvs. The table
// kCases pairs a kind and its parameters with the volume and bounds expected of it, and one
// parameterized test puts each row through the same checks. The helpers read a triangle's facing
// from its corner order, add up the enclosed volume and match up edges. The other tests cover
// planes with a chosen cell count, where arcs start and end, name lookup and out-of-range
// parameters.
constexpr float kPi = 3.14159265f;

// The cross product takes c before b, so a at the origin, b along +X and c along +Z give a vector
// along +Y. Its length is twice the triangle's area.
Vec3 outwardOf(const MeshData& m, size_t t) {
    const Vec3& a = m.positions[m.indices[t]];
    const Vec3& b = m.positions[m.indices[t + 1]];
    const Vec3& c = m.positions[m.indices[t + 2]];
    return glm::cross(c - a, b - a);
}

// Volume by the divergence theorem, with each triangle's outward side from the winding rule.
float signedVolume(const MeshData& m) {
    double v = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        // Signed volume of the tetrahedron from the origin to this triangle. On a closed mesh the
        // parts outside the solid cancel, so the origin may lie anywhere; a mesh wound inside out
        // sums to a negative volume.
        v += glm::dot(a, glm::cross(c, b)) / 6.0;
    }
    return static_cast<float>(v);
}

// Every edge, welded by position, is used once in each direction: the surface is closed and
// all its triangles face the same way.
bool closedAndConsistent(const MeshData& m) {
    // Vertices split for their normals or uvs must count as one point here, so positions are
    // rounded to a grid of 0.0001: 0.5 and 0.50002 both become 5000.
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(Vec3{}));
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            Key from = key(m.positions[m.indices[t + e]]), to = key(m.positions[m.indices[t + (e + 1) % 3]]);
            ++edges[{from, to}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // A count above one means two triangles run along the edge in the same direction, as a
        // flipped or doubled face does; a missing reverse edge means a hole.
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    return true;
}

struct ShapeCase {
    ShapeKind kind;
    ShapeParams params;
    float volume;     // expected enclosed volume, 0 for the open plane
    float tolerance;  // relative, for the faceting of round shapes
    Vec3 boundsMin, boundsMax;
    int facets = kRoundFacets;  // around a round shape
};

// For loopParams() at 360 degrees the outer radius is 4.5, so (20.25 - 16) / 2 * 2 pi * 3 is about
// 40.06. The lateral offset is left out because sliding cross-sections sideways keeps the volume.
float arcVolume(const ShapeParams& p, float degrees) {
    float outer = p.radius + p.thickness;
    return (outer * outer - p.radius * p.radius) / 2 * glm::radians(degrees) * p.width;
}

ShapeParams loopParams() {
    ShapeParams p;
    p.radius = 4;
    p.width = 3;
    p.thickness = 0.5f;
    p.segments = 48;
    p.lateralOffset = 3.5f;
    return p;
}

// The capsule's volume is a cylinder of radius 0.5 and height 1 (pi / 4) plus the sphere its two
// caps make (pi / 6). Flat facets inside a round surface lose volume, so fewer facets need a wider
// tolerance: an eight-sided prism inscribed in a cylinder fills about 90.03 % of it, just within
// the 0.1 given.
const ShapeCase kCases[] = {
    {ShapeKind::Cube, {}, 1, 1e-5f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {ShapeKind::Sphere, {}, kPi / 6, 0.03f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {ShapeKind::Cylinder, {}, kPi / 2, 0.01f, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {ShapeKind::Capsule, {}, kPi / 4 + kPi / 6, 0.03f, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {ShapeKind::Plane, {}, 0, 0, {-5, 0, -5}, {5, 0, 5}},
    {ShapeKind::Wedge, {}, 0.5f, 1e-5f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {ShapeKind::CurvedRamp, {}, arcVolume({}, 90), 0.01f, {-2, -0.3f, 0}, {2, 5, 5.3f}},
    {ShapeKind::Loop, loopParams(), arcVolume(loopParams(), 360), 0.01f, {-1.5f, -0.5f, -4.5f}, {5, 8.5f, 4.5f}},
    // The coarser round meshes drawn for small copies: as closed, as wound, as large.
    {ShapeKind::Sphere, {}, kPi / 6, 0.3f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 8},
    {ShapeKind::Sphere, {}, kPi / 6, 0.08f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 16},
    {ShapeKind::Cylinder, {}, kPi / 2, 0.1f, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 8},
    {ShapeKind::Capsule, {}, kPi / 4 + kPi / 6, 0.2f, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 8},
    {ShapeKind::Capsule, {}, kPi / 4 + kPi / 6, 0.05f, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 24},
};

class ShapeMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshTest, WellFormedWithDocumentedSizeAndWinding) {
    const ShapeCase& c = GetParam();
    MeshData m = buildShapeWithFacets(c.kind, c.facets, c.params);
    // Assertions rather than expectations, because the loops below read three indices at a time
    // and use them unchecked.
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());

    Vec3 lo{1e9f}, hi{-1e9f};
    for (const Vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], c.boundsMin[a], 1e-3f) << "axis " << a;
        EXPECT_NEAR(hi[a], c.boundsMax[a], 1e-3f) << "axis " << a;
    }

    // Each triangle is non-degenerate and its winding agrees with its corners' normals.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 out = outwardOf(m, t);
        ASSERT_GT(glm::length(out), 1e-9f) << "triangle " << t / 3;
        for (int k = 0; k < 3; ++k) {
            const Vec3& n = m.normals[m.indices[t + k]];
            ASSERT_NEAR(glm::length(n), 1, 1e-4f);
            // Smooth normals lean away from the flat face, more so with few facets. A cosine above
            // 0.5 allows less than 60 degrees of lean and still rejects a reversed triangle.
            ASSERT_GT(glm::dot(glm::normalize(out), n), 0.5f) << "triangle " << t / 3;
        }
    }

    if (c.volume > 0) {
        EXPECT_TRUE(closedAndConsistent(m));
        EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.tolerance);
    } else {
        for (const Vec3& n : m.normals) EXPECT_EQ(n, axis::up);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ShapeMeshTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             // Test names in a suite must be unique and several rows share a kind,
                             // so rows with their own facet count append it.
                             return std::string(shapeKindName(info.param.kind)) +
                                    (info.param.facets == kRoundFacets ? "" : std::to_string(info.param.facets));
                         });

// A plane drawn with fewer cells must be the very square the full one is, its texture laid the
// same way, so that swapping one for the other changes nothing on screen.
TEST(Shapes, ACoarserPlaneIsTheSameSquareWithFewerCells) {
    // Each pair is the count asked for and the count expected: 0 and -4 are raised to 1, and 50 is
    // cut to kPlaneCells.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {kPlaneCells, kPlaneCells}, {0, 1}, {-4, 1}, {50, kPlaneCells}};
    for (const auto& [asked, cells] : cases) {
        SCOPED_TRACE(asked);
        const MeshData m = buildPlaneWithCells(asked);
        const auto n = static_cast<size_t>(cells);
        ASSERT_EQ(m.positions.size(), (n + 1) * (n + 1));
        ASSERT_EQ(m.indices.size(), n * n * 6);
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        Vec3 lo{1e9f}, hi{-1e9f};
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vec3& p = m.positions[i];
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            EXPECT_NEAR(m.uvs[i].x, (p.x + 5) / 10, 1e-6f);
            EXPECT_NEAR(m.uvs[i].y, (p.z + 5) / 10, 1e-6f);
            EXPECT_EQ(m.normals[i], axis::up);
        }
        EXPECT_EQ(lo, Vec3(-5, 0, -5));
        EXPECT_EQ(hi, Vec3(5, 0, 5));
        float area = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 out = outwardOf(m, t);
            ASSERT_GT(out.y, 0) << "wound to face up, triangle " << t / 3;
            area += glm::length(out) / 2;
        }
        // With every triangle facing up inside the 10 by 10 square, an overlap would push the sum
        // above 100 and a gap would pull it below.
        EXPECT_NEAR(area, 100, 1e-3f) << "covered once";
    }
    EXPECT_EQ(buildPlaneWithCells(kPlaneCells).indices, buildShape(ShapeKind::Plane).indices);
}

TEST(ShapeArcs, RampStartsFlatAndEndsAtItsAngle) {
    ShapeParams p;
    p.angle = 60;
    p.radius = 3;
    MeshData m = buildShape(ShapeKind::CurvedRamp, p);
    // The highest point of the driving surface is where the arc ends.
    float top = 0;
    for (const Vec3& q : m.positions) top = std::max(top, q.y);
    // An arc that starts level rises by radius * (1 - cos angle), here 3 * (1 - 0.5) = 1.5.
    EXPECT_NEAR(top, 3 * (1 - std::cos(glm::radians(60.0f))), 1e-4f);
    // At the start the driving surface lies on y = 0 and faces up.
    bool foundEntry = false;
    for (size_t i = 0; i < m.positions.size(); ++i) {
        if (std::abs(m.positions[i].z) < 1e-6f && std::abs(m.positions[i].y) < 1e-6f && m.normals[i].y > 0.999f)
            foundEntry = true;
    }
    EXPECT_TRUE(foundEntry);
}

TEST(ShapeArcs, LoopExitIsShiftedSideways) {
    ShapeParams p = loopParams();
    MeshData m = buildShape(ShapeKind::Loop, p);
    // Driving-surface corners at z = 0, y = 0: the entry's (x = +-1.5) and the exit's.
    std::vector<float> xs;
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3& q = m.positions[i];
        if (std::abs(q.y) < 1e-3f && std::abs(q.z) < 1e-3f && m.normals[i].y > 0.999f) xs.push_back(q.x);
    }
    // Sorted first because std::unique drops only neighbouring repeats. The exit is centred on the
    // offset 3.5 and is 3 wide, which puts its corners at 2 and 5.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[0], -1.5f, 1e-3f);
    EXPECT_NEAR(xs[1], 1.5f, 1e-3f);
    EXPECT_NEAR(xs[2], 2.0f, 1e-3f);
    EXPECT_NEAR(xs[3], 5.0f, 1e-3f);
}

TEST(ShapeNames, RoundTripAndRejectUnknown) {
    for (ShapeKind kind : kAllShapeKinds) EXPECT_EQ(shapeKindFromName(shapeKindName(kind)), kind);
    EXPECT_EQ(shapeKindName(ShapeKind::CurvedRamp), std::string("curvedRamp"));
    EXPECT_FALSE(shapeKindFromName("Cube").has_value());
    EXPECT_FALSE(shapeKindFromName("").has_value());
}

// No particular corrected size is expected. A shape left at zero width would fail the edge check,
// since its two sides would weld together and use the same edges twice.
TEST(ShapeArcs, NonsenseParametersStillBuildClosedFiniteMeshes) {
    ShapeParams p;
    p.radius = -2;
    p.width = 0;
    p.thickness = -1;
    p.segments = 0;
    p.angle = -30;
    p.lateralOffset = 1;
    for (ShapeKind kind : {ShapeKind::CurvedRamp, ShapeKind::Loop}) {
        MeshData m = buildShape(kind, p);
        EXPECT_TRUE(closedAndConsistent(m)) << shapeKindName(kind);
        // One sum covers all three coordinates, as an infinity or NaN in any of them makes it
        // non-finite.
        for (const Vec3& q : m.positions) EXPECT_TRUE(std::isfinite(q.x + q.y + q.z));
    }
}

} // namespace
} // namespace rr
