#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

// What a view asks of a terrain's detail, in the terrain's own space.
struct TerrainLodView {
    Mat4 objectToClip{1.0f};  // the view-projection times the terrain's model matrix
    Vec3 eye{0, 0, 0};
    float pixelsPerMetre = 0;  // at one metre's depth
    float nearPlane = 0.01f;
    float heightScale = 1;    // metres of the world per unit of the terrain's height
    float distanceScale = 1;  // and per unit across it
    // The view's fog, as the renderer's lighting holds it: 0 none, 1 linear (start, end),
    // 2 exponential, 3 squared exponential (density in z).
    int fogMode = 0;
    Vec3 fogParams{0, 0, 0};
};

// A terrain's grid of vertices cut into square blocks, each drawn from every vertex, every
// 2nd or every 4th of them along both sides (levels 0, 1 and 2), so that ground far away
// costs fewer triangles. A block takes the coarsest level whose surface lies within
// kTerrainLodPixels of the full one on screen, fog's fading counted in, so the picture stays
// the same. Where blocks of different levels meet, the finer block's edge runs through the
// coarser one's vertices only, so both draw the seam as one line and leave no crack. Every
// level is made of the grid's own vertices: coarse ground passes through the fine ground's
// heights.
class TerrainLod {
public:
    static constexpr int kLevels = 3;
    struct Block {
        Vec3 lo{0, 0, 0}, hi{0, 0, 0};  // the box around its vertices
        int levels = 1;                 // how many levels its size allows, from 0
        // The most a vertex of the block lies above or below each level's surface.
        std::array<float, kLevels> error{};
    };

    // `positions`: the (cells + 1)^2 vertices row after row, each row along x at one z, the
    // rows along z; the grid lines straight (a row shares its z, a column its x).
    TerrainLod(const std::vector<Vec3>& positions, int cells, int blockCells);

    const std::vector<Block>& blocks() const { return blocks_; }
    int blocksAcross() const { return across_; }
    // Each block's level for `view`, into `levels`.
    void chooseLevels(const TerrainLodView& view, std::vector<uint8_t>& levels) const;
    // Appends block `b`'s triangles at levels[b], its edges stitched to its neighbours' levels.
    void appendBlock(size_t b, const std::vector<uint8_t>& levels, std::vector<uint32_t>& out) const;

private:
    struct Range {
        uint32_t first = 0, count = 0;
    };
    // One level of one block: all of it with every edge at its own level, its inside alone,
    // and each side (bottom, right, top, left) at each edge level from its own up.
    struct Pieces {
        Range whole, inside;
        std::array<std::array<Range, kLevels>, 4> sides{};
    };
    void makePieces(const std::vector<Vec3>& positions, int i0, int j0, int nx, int ny, Block& block);

    int cells_ = 0, blockCells_ = 1, across_ = 0;
    std::vector<Block> blocks_;
    std::vector<std::array<Pieces, kLevels>> pieces_;
    std::vector<uint32_t> indices_;
};

// How far on screen a block's surface may stray from the full-detail one, in pixels faded by fog.
constexpr float kTerrainLodPixels = 0.5f;

} // namespace rr
