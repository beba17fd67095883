#include "engine/render/TerrainLod.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

// Where each row (or column) of blocks starts along a side of `cells` cells. A last block one
// cell wide joins the one before it: a block needs two cells across to stitch its edges.
std::vector<int> blockStarts(int cells, int blockCells) {
    std::vector<int> starts;
    for (int i = 0; i < cells; i += blockCells) starts.push_back(i);
    if (starts.size() > 1 && cells - starts.back() == 1) starts.pop_back();
    return starts;
}

// How much of a colour a view's fog leaves at `distance`, as the fog prelude works it out per vertex.
float fogVisibility(int mode, const Vec3& params, float distance) {
    switch (mode) {
    case 0: return 1;
    case 1: return std::clamp((params.y - distance) / std::max(params.y - params.x, 1e-4f), 0.0f, 1.0f);
    case 2: return std::exp(-params.z * distance);
    default: return std::exp(-(params.z * distance) * (params.z * distance));
    }
}

} // namespace

TerrainLod::TerrainLod(const std::vector<Vec3>& positions, int cells, int blockCells)
    : cells_(std::max(cells, 1)), blockCells_(std::max(blockCells, 1)) {
    const std::vector<int> starts = blockStarts(cells_, blockCells_);
    across_ = static_cast<int>(starts.size());
    blocks_.resize(starts.size() * starts.size());
    pieces_.resize(blocks_.size());
    auto size = [&](size_t k) { return (k + 1 < starts.size() ? starts[k + 1] : cells_) - starts[k]; };
    for (size_t bj = 0; bj < starts.size(); ++bj)
        for (size_t bi = 0; bi < starts.size(); ++bi) {
            const size_t b = bj * starts.size() + bi;
            makePieces(positions, starts[bi], starts[bj], size(bi), size(bj), blocks_[b]);
        }
}

void TerrainLod::makePieces(const std::vector<Vec3>& positions, int i0, int j0, int nx, int ny, Block& block) {
    const int row = cells_ + 1;
    auto vertex = [&](int i, int j) { return static_cast<uint32_t>((j0 + j) * row + i0 + i); };
    auto at = [&](int i, int j) -> const Vec3& { return positions[vertex(i, j)]; };
    // Wound to face up: cross(c - a, b - a) points +Y, as the full mesh is.
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 &pa = positions[a], &pb = positions[b], &pc = positions[c];
        const float up = (pc.z - pa.z) * (pb.x - pa.x) - (pc.x - pa.x) * (pb.z - pa.z);
        if (up < 0) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    };
    // The cells from (x0, z0) to (x1, z1) of `s` vertices across, each cut along the diagonal
    // from its low corner as the full mesh's are.
    auto grid = [&](int x0, int z0, int x1, int z1, int s) {
        Range r{static_cast<uint32_t>(indices_.size()), 0};
        for (int j = z0; j < z1; j += s)
            for (int i = x0; i < x1; i += s) {
                const uint32_t a = vertex(i, j), b = vertex(i + s, j), c = vertex(i, j + s), d = vertex(i + s, j + s);
                triangle(a, b, d);
                triangle(a, d, c);
            }
        r.count = static_cast<uint32_t>(indices_.size()) - r.first;
        return r;
    };

    block.lo = block.hi = at(0, 0);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            block.lo = glm::min(block.lo, at(i, j));
            block.hi = glm::max(block.hi, at(i, j));
        }
    block.levels = 1;
    while (block.levels < kLevels) {
        const int s = 1 << block.levels;
        if (nx % s != 0 || ny % s != 0 || nx < 2 * s || ny < 2 * s) break;
        ++block.levels;
    }

    std::array<Pieces, kLevels>& pieces = pieces_[static_cast<size_t>(&block - blocks_.data())];
    for (int level = 0; level < block.levels; ++level) {
        const int s = 1 << level;
        Pieces& p = pieces[static_cast<size_t>(level)];
        p.whole = grid(0, 0, nx, ny, s);
        // The most a vertex lies off this level's cells (cut as `grid` cuts them).
        float error = 0;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                const int ci = std::min(i / s * s, nx - s), cj = std::min(j / s * s, ny - s);
                const Vec3 &a = at(ci, cj), &b = at(ci + s, cj), &c = at(ci, cj + s), &d = at(ci + s, cj + s);
                const Vec3& v = at(i, j);
                const float u = (v.x - a.x) / (b.x - a.x), w = (v.z - a.z) / (c.z - a.z);
                const float h = u >= w ? a.y + u * (b.y - a.y) + w * (d.y - b.y) : a.y + w * (c.y - a.y) + u * (d.y - c.y);
                error = std::max(error, std::abs(v.y - h));
            }
        block.error[static_cast<size_t>(level)] = error;
        if (nx < 2 || ny < 2) continue;  // a lone one-cell block: no neighbours to stitch to
        p.inside = grid(s, s, nx - s, ny - s, s);
        // Each side: the strip between the edge, at the edge's level, and the inside's outer
        // row, zipped from corner to corner. (u, v) runs along the side and inwards.
        for (int side = 0; side < 4; ++side) {
            const int length = side % 2 == 0 ? nx : ny;
            auto point = [&](int u, int v) {
                switch (side) {
                case 0: return vertex(u, v);
                case 1: return vertex(nx - v, u);
                case 2: return vertex(u, ny - v);
                default: return vertex(v, u);
                }
            };
            // On a tie, the step that cuts the cell along the same diagonal as `grid` does.
            const bool outerFirst = side == 1 || side == 2;
            for (int edgeLevel = level; edgeLevel < kLevels; ++edgeLevel) {
                const int e = 1 << edgeLevel;
                if (length % e != 0) break;
                Range& r = p.sides[static_cast<size_t>(side)][static_cast<size_t>(edgeLevel)];
                r.first = static_cast<uint32_t>(indices_.size());
                int outer = 0, inner = s;  // the positions along the side reached
                while (outer < length || inner < length - s) {
                    const bool stepOuter = inner >= length - s ||
                                           (outer < length && (outer + e < inner + s || (outer + e == inner + s && outerFirst)));
                    if (stepOuter) {
                        triangle(point(outer, 0), point(outer + e, 0), point(inner, s));
                        outer += e;
                    } else {
                        triangle(point(outer, 0), point(inner + s, s), point(inner, s));
                        inner += s;
                    }
                }
                r.count = static_cast<uint32_t>(indices_.size()) - r.first;
            }
        }
    }
}

void TerrainLod::chooseLevels(const TerrainLodView& view, std::vector<uint8_t>& levels) const {
    levels.assign(blocks_.size(), 0);
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        if (block.levels < 2) continue;
        // The nearest depth of its box's corners (a perspective view's clip w is the depth).
        float depth = INFINITY;
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner(k & 1 ? block.hi.x : block.lo.x, k & 2 ? block.hi.y : block.lo.y,
                              k & 4 ? block.hi.z : block.lo.z);
            depth = std::min(depth, (view.objectToClip * Vec4(corner, 1)).w);
        }
        depth = std::max(depth, view.nearPlane);
        const float distance = glm::length(glm::clamp(view.eye, block.lo, block.hi) - view.eye) * view.distanceScale;
        const float pixelsPerUnit = view.heightScale * view.pixelsPerMetre / depth *
                                    fogVisibility(view.fogMode, view.fogParams, distance);
        for (int level = block.levels - 1; level > 0; --level)
            if (block.error[static_cast<size_t>(level)] * pixelsPerUnit <= kTerrainLodPixels) {
                levels[b] = static_cast<uint8_t>(level);
                break;
            }
    }
}

void TerrainLod::appendBlock(size_t b, const std::vector<uint8_t>& levels, std::vector<uint32_t>& out) const {
    const int level = levels[b];
    const int bi = static_cast<int>(b) % across_, bj = static_cast<int>(b) / across_;
    // The level each side's edge is drawn at: the coarser of this block's and its neighbour's.
    const std::array<std::pair<int, int>, 4> next = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    std::array<int, 4> edge{};
    bool stitched = false;
    for (size_t side = 0; side < 4; ++side) {
        const int ni = bi + next[side].first, nj = bj + next[side].second;
        const bool inside = ni >= 0 && nj >= 0 && ni < across_ && nj < across_;
        edge[side] = inside ? std::max<int>(level, levels[static_cast<size_t>(nj * across_ + ni)]) : level;
        stitched = stitched || edge[side] != level;
    }
    const Pieces& p = pieces_[b][static_cast<size_t>(level)];
    auto append = [&](const Range& r) { out.insert(out.end(), indices_.begin() + r.first, indices_.begin() + r.first + r.count); };
    if (!stitched) {
        append(p.whole);
        return;
    }
    append(p.inside);
    for (size_t side = 0; side < 4; ++side) append(p.sides[side][static_cast<size_t>(edge[side])]);
}

} // namespace rr
