// The terrain's blocks at their levels of detail: whatever mix of levels a view picks, the
// blocks cover the ground once with no crack along a seam; coarse levels run through the
// fine ground's own vertices and know how far they stray from it; and a view picks coarse
// levels only where that straying is too small to see.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainLod.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// A terrain 3000 m wide in a world of its own. The world is declared before the terrain because
// the terrain's initialiser creates its object in it, and the pointer is good only as long as the
// world lives.
struct Ground {
    test::TestWorld w;
    Terrain* terrain = w->createObject("ground").addComponent<Terrain>();
    Ground(int resolution, std::vector<Vec4> flat = {}) {
        terrain->resolution = resolution;
        terrain->size = 3000;
        terrain->hillHeight = 35;
        terrain->flatAreas = std::move(flat);
    }
    const ModelMesh& mesh() { return *terrain->mesh(); }
    const TerrainLod& lod() { return *terrain->lod(); }
};

// Levels for every block, each within what the block allows.
using Levels = std::vector<uint8_t>;
// Blocks are numbered row by row: with 8 across, block 19 is bi 3, bj 2. A wish beyond the block's
// coarsest level is cut down to it, so 5 becomes 2 where there are three levels, and a block with
// one level always gets 0.
Levels clamped(const TerrainLod& lod, const std::function<int(int bi, int bj)>& level) {
    Levels levels(lod.blocks().size());
    for (size_t b = 0; b < levels.size(); ++b) {
        const int across = lod.blocksAcross();
        const int wanted = level(static_cast<int>(b) % across, static_cast<int>(b) / across);
        levels[b] = static_cast<uint8_t>(std::clamp(wanted, 0, lod.blocks()[b].levels - 1));
    }
    return levels;
}

// Twice the triangle's area as seen from above, positive when it faces up. For (0,0,0), (1,0,0),
// (0,0,1) it is 1, so the area is 0.5; a triangle wound the other way gives -1.
float upward(const Vec3& a, const Vec3& b, const Vec3& c) { return glm::cross(c - a, b - a).y; }

TEST(TerrainLod, BlocksCoverTheGroundOnceWithoutCracksAtAnyMixOfLevels) {
    // 96 halves evenly five times, 30, 17 and 9 soon leave a remainder, and 1 is a ground of a
    // single cell.
    for (int resolution : {96, 30, 17, 9, 2, 1}) {
        Ground g(resolution);
        const ModelMesh& mesh = g.mesh();
        const TerrainLod& lod = g.lod();
        const float half = g.terrain->size * 0.5f;
        // A fixed seed gives the same levels on every run, so a failure can be repeated.
        std::mt19937 random(7);
        // The checkerboard puts levels 0 and 2 side by side along every seam, the widest step
        // these mixes ask for. The rings grow coarser one step at a time from block (3, 4).
        const std::vector<std::pair<const char*, std::function<int(int, int)>>> mixes = {
            {"all fine", [](int, int) { return 0; }},
            {"all coarse", [](int, int) { return 2; }},
            {"checkerboard of the finest and the coarsest", [](int i, int j) { return (i + j) % 2 * 2; }},
            {"rings", [](int i, int j) { return std::max(std::abs(i - 3), std::abs(j - 4)); }},
            {"random", [&](int, int) { return static_cast<int>(random() % 3); }},
        };
        for (const auto& [name, mix] : mixes) {
            SCOPED_TRACE(std::string(name) + " at resolution " + std::to_string(resolution));
            const Levels levels = clamped(lod, mix);
            std::vector<uint32_t> all;
            for (size_t b = 0; b < lod.blocks().size(); ++b) {
                const size_t from = all.size();
                // Every block goes into one list, so the edges of neighbours can be matched below;
                // `from` marks where this block's own indices start.
                lod.appendBlock(b, levels, all);
                ASSERT_GT(all.size(), from);
                const TerrainLod::Block& block = lod.blocks()[b];
                for (size_t k = from; k < all.size(); ++k) {
                    const Vec3& p = mesh.positions[all[k]];
                    ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, block.lo)) && glm::all(glm::lessThanEqual(p, block.hi)))
                        << "block " << b << " draws outside the box it is culled by";
                }
                // The limit is 1800 m. With two blocks across, a block's diagonal is already about
                // 2121 m, so only finer divisions can meet it.
                if (lod.blocksAcross() > 2) {
                    EXPECT_LT(glm::length(block.hi - block.lo), 0.6f * 2 * half) << "a small piece of the ground";
                }
            }
            // Each edge inside the ground is drawn once each way, by the two triangles on
            // either side of it: an edge drawn one way only, off the ground's border, is a crack.
            std::map<std::pair<uint32_t, uint32_t>, int> edges;
            double area = 0;
            for (size_t k = 0; k + 2 < all.size(); k += 3) {
                const uint32_t t[3] = {all[k], all[k + 1], all[k + 2]};
                const float up = upward(mesh.positions[t[0]], mesh.positions[t[1]], mesh.positions[t[2]]);
                // Zero fails too, so triangles squashed to a line are refused.
                ASSERT_GT(up, 0) << "every triangle faces up";
                area += up * 0.5;
                // Edges keep their direction: triangle (4, 7, 9) adds 4 to 7, 7 to 9 and 9 to 4. A
                // neighbour wound the same way runs along a shared edge in reverse.
                for (int e = 0; e < 3; ++e) ++edges[{t[e], t[(e + 1) % 3]}];
            }
            // The ground is 9,000,000 square metres and the slack 900. The edges alone would miss
            // a block left out along the border; the area shows it.
            EXPECT_NEAR(area, 4.0 * half * half, 1e-4 * 4 * half * half) << "the whole ground, once";
            for (const auto& [edge, count] : edges) {
                ASSERT_EQ(count, 1) << "an edge drawn twice the same way: triangles overlap";
                if (edges.count({edge.second, edge.first})) continue;
                const Vec3 &a = mesh.positions[edge.first], &b = mesh.positions[edge.second];
                // Both ends must lie on the same side of the ground. The comparison is exact, so
                // border vertices have to sit at precisely half the size.
                const bool border = (std::abs(a.x) == half && a.x == b.x) || (std::abs(a.z) == half && a.z == b.z);
                ASSERT_TRUE(border) << "a crack from (" << a.x << ", " << a.z << ") to (" << b.x << ", " << b.z << ")";
            }
        }
    }
}

// The height of the triangles of `indices` at (x, z), or NAN where none lies.
float heightOn(const ModelMesh& mesh, const std::vector<uint32_t>& indices, float x, float z) {
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const Vec3 &a = mesh.positions[indices[k]], &b = mesh.positions[indices[k + 1]], &c = mesh.positions[indices[k + 2]];
        // d is twice the triangle's signed area, and u and v are the weights of b and c. With a =
        // (0,10,0), b = (4,14,0), c = (0,10,4) and the point (2, 2), d is 16, u and v are 0.5 and
        // the height is 12.
        const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        // The small slack finds points lying right on an edge, as grid vertices often do. The
        // first triangle that holds the point decides.
        if (u >= -1e-5f && v >= -1e-5f && u + v <= 1 + 1e-5f) return a.y + u * (b.y - a.y) + v * (c.y - a.y);
    }
    return NAN;
}

TEST(TerrainLod, CoarseLevelsRunThroughTheFineVerticesAndKnowHowFarTheyStray) {
    // Flat under a strip through the middle, hilly around it.
    Ground g(96, {{0, 0, 200, 3000}});
    const ModelMesh& mesh = g.mesh();
    const TerrainLod& lod = g.lod();
    // Vertex (i, j) of the grid has index j * row + i, with row 97 here. The sums below need the
    // blocks to divide the 96 cells evenly.
    const int row = g.terrain->resolution + 1, across = lod.blocksAcross(), cells = g.terrain->resolution / across;
    int hilly = 0, flat = 0;
    for (int level = 0; level < TerrainLod::kLevels; ++level) {
        const int stride = 1 << level;
        // One level everywhere leaves no seam between different levels, so the number of indices
        // can be told exactly.
        const Levels levels(lod.blocks().size(), static_cast<uint8_t>(level));
        for (size_t b = 0; b < lod.blocks().size(); ++b) {
            const TerrainLod::Block& block = lod.blocks()[b];
            ASSERT_EQ(block.levels, TerrainLod::kLevels);
            std::vector<uint32_t> drawn;
            lod.appendBlock(b, levels, drawn);
            // Six indices for each coarse square. With 12 cells and a stride of 4 this works out,
            // left to right, as 3 * 12 / 4 * 6 = 54, nine squares.
            ASSERT_EQ(drawn.size(), static_cast<size_t>(cells / stride * cells / stride * 6)) << "block " << b;
            for (uint32_t v : drawn) {
                // The column and then the row must be multiples of the stride: vertex 392 is
                // column 4, row 4, and so fits a stride of 4.
                ASSERT_EQ(v % static_cast<uint32_t>(row) % static_cast<uint32_t>(stride), 0u);
                ASSERT_EQ(v / static_cast<uint32_t>(row) % static_cast<uint32_t>(stride), 0u);
            }
            // Every vertex of the full grid under the block, against the coarse surface.
            const int i0 = static_cast<int>(b) % across * cells, j0 = static_cast<int>(b) / across * cells;
            float most = 0;
            // Both loops include the far edge, so the vertices shared with the next blocks are
            // measured as well.
            for (int j = j0; j <= j0 + cells; ++j)
                for (int i = i0; i <= i0 + cells; ++i) {
                    const Vec3& p = mesh.positions[static_cast<size_t>(j * row + i)];
                    const float h = heightOn(mesh, drawn, p.x, p.z);
                    ASSERT_FALSE(std::isnan(h)) << "the block covers its own ground";
                    most = std::max(most, std::abs(h - p.y));
                }
            // Checked from both sides: the stored error may neither understate the straying nor
            // exaggerate it by more than a millimetre.
            EXPECT_NEAR(most, block.error[static_cast<size_t>(level)], 1e-3f) << "block " << b << " at level " << level;
            if (level == 0) {
                EXPECT_EQ(block.error[0], 0);
            }
            if (level == 2) ++(block.error[2] > 0 ? hilly : flat);
        }
    }
    // Without blocks of both kinds the checks above would have tried only half of what they are
    // for.
    EXPECT_GT(hilly, 0);
    EXPECT_GT(flat, 0) << "ground without hills is the same at every level";
}

TEST(TerrainLod, AViewTakesCoarseLevelsOnlyWhereTheyStrayTooLittleToSee) {
    Ground g(96, {{0, 150, 120, 400}});
    const TerrainLod& lod = g.lod();
    GameObject& eye = g.w->createObject("camera");
    eye.transform().setPosition({0, 5, 0});
    auto* camera = eye.addComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 1500;
    const Mat4 projection = camera->projectionMatrix(16.0f / 9.0f);
    TerrainLodView view;
    view.objectToClip = projection * camera->viewMatrix();
    view.eye = eye.transform().position();
    // For a 720-pixel-high picture: 1 / tan 30° = 1.73, times 360, is about 624 pixels for a metre
    // seen from a metre away. A straying of 0.1 m at 100 m then covers about 0.6 of a pixel.
    view.pixelsPerMetre = projection[1][1] * 720 * 0.5f;
    view.nearPlane = camera->nearClipPlane;

    Levels levels, sharper, fogged;
    lod.chooseLevels(view, levels);
    TerrainLodView larger = view;
    // The same view with four times the pixels, so any straying looks four times larger.
    larger.pixelsPerMetre *= 4;
    lod.chooseLevels(larger, sharper);
    TerrainLodView foggy = view;
    foggy.fogMode = 1;
    // The 400 is the fog's end, which the loop below compares distances with.
    foggy.fogParams = {100, 400, 0};
    lod.chooseLevels(foggy, fogged);

    int coarse = 0, coarseInFog = 0;
    for (size_t b = 0; b < levels.size(); ++b) {
        const TerrainLod::Block& block = lod.blocks()[b];
        // The point of the block's box closest to the eye, which is the eye itself when it is
        // inside, at distance 0.
        const Vec3 nearest = glm::clamp(view.eye, block.lo, block.hi);
        const float distance = glm::length(nearest - view.eye);
        SCOPED_TRACE("block " + std::to_string(b) + " " + std::to_string(distance) + " m away");
        if (block.error[2] == 0) {
            EXPECT_EQ(levels[b], 2) << "flat ground is drawn from its corners";
        } else if (distance < 60 && block.error[1] > 1) {
            EXPECT_EQ(levels[b], 0) << "hills close by at full detail";
        }
        // Flat blocks are left out of both counts, since they are coarse whatever the view.
        coarse += levels[b] > 0 && block.error[2] > 0;
        coarseInFog += fogged[b] > 0 && block.error[2] > 0;
        EXPECT_LE(sharper[b], levels[b]) << "a view of more pixels never draws coarser";
        EXPECT_GE(fogged[b], levels[b]) << "fog hides detail";
        if (distance > 400) {
            EXPECT_EQ(fogged[b], 2) << "nothing shows beyond the fog's end";
        }
    }
    EXPECT_GT(coarse, 0) << "hills far away coarser";
    // A fog that coarsened only a few blocks would not pass: more than 20 hilly ones must change.
    EXPECT_GT(coarseInFog, coarse + 20) << "and many more in fog";
}

} // namespace
} // namespace rr
