/*
 * Makes rolling ground from a height function that is flattened over given rectangles. Mesh
 * vertices and normals both sample that function, and the detail blocks are built from the same
 * vertices, so all three agree. Mesh and blocks are cached together and remade on request once a
 * shaping value has changed. Colliders are separate: they are made once, on waking, from the flat
 * areas alone.
 */
#include "engine/render/Terrain.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {

constexpr int kMaxResolution = 512;
constexpr int kBlockCells = 8;  // cells along each side of a block drawn or left out whole

// How far (x, z) lies outside the rectangle (cx, cz, width, length); 0 inside.
float outside(const Vec4& area, float x, float z) {
    // Distance past the edge on each axis: with a width of 20 centred on 0, x = 13 gives 3. Beyond
    // a corner the two combine to the straight-line distance.
    const float dx = std::max(std::abs(x - area.x) - std::abs(area.z) * 0.5f, 0.0f);
    const float dz = std::max(std::abs(z - area.y) - std::abs(area.w) * 0.5f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

void Terrain::describe(TypeInfo<Terrain>& t) {
    t.field("size", &Terrain::size);
    t.field("resolution", &Terrain::resolution);
    t.field("hillHeight", &Terrain::hillHeight);
    t.field("hillSpacing", &Terrain::hillSpacing);
    t.field("flatAreas", &Terrain::flatAreas);
    t.field("flatBlend", &Terrain::flatBlend);
    t.field("seed", &Terrain::seed);
    t.field("material", &Terrain::material);
    t.field("receiveShadows", &Terrain::receiveShadows);
    t.field("colliders", &Terrain::colliders);
}

float Terrain::heightAt(float x, float z) const {
    const float spacing = std::max(hillSpacing, 1.0f);
    // Only the seed's low eight bits count, so seeds 256 apart give the same hills.
    const auto layer = static_cast<unsigned char>(seed);
    // Two octaves of hills; noise 0 ... 1 so that the ground only rises from the flat.
    float n = 0.5f + 0.5f * stb_perlin_noise3_wrap_nonpow2(x / spacing, z / spacing, 0.25f, 0, 0, 0, layer);
    n += 0.25f * (0.5f + 0.5f * stb_perlin_noise3_wrap_nonpow2(x / spacing * 2.1f, z / spacing * 2.1f, 0.75f, 0, 0, 0,
                                                                static_cast<unsigned char>(layer + 1)));
    // The octaves weigh 1 and 0.25, so dividing by 1.25 brings the sum back to 0 ... 1.
    float h = std::clamp(n / 1.25f, 0.0f, 1.0f) * hillHeight;
    if (!flatAreas.empty()) {
        float nearest = outside(flatAreas.front(), x, z);
        for (const Vec4& a : flatAreas) nearest = std::min(nearest, outside(a, x, z));
        const float t = flatBlend > 0 ? std::clamp(nearest / flatBlend, 0.0f, 1.0f) : (nearest > 0 ? 1.0f : 0.0f);
        // Smoothstep, level at both ends so the flat's rim shows no crease: a quarter of the way
        // out, hills have about 16% of their height.
        h *= t * t * (3 - 2 * t);
    }
    return h;
}

Terrain::Shape Terrain::shape() const {
    return {size, hillHeight, hillSpacing, flatBlend, resolution, seed, flatAreas};
}

const std::shared_ptr<const ModelMesh>& Terrain::mesh() {
    const Shape now = shape();
    if (mesh_ && now == meshShape_) return mesh_;
    const int cells = std::clamp(resolution, 1, kMaxResolution);
    const float half = std::max(size, 1.0f) * 0.5f;
    // Cell edges at half * sign(t) * |t|^1.6 for t evenly spaced in -1 ... 1: fine near the
    // centre, coarse at the horizon.
    std::vector<float> edges(static_cast<size_t>(cells) + 1);
    for (int i = 0; i <= cells; ++i) {
        const float t = -1 + 2 * static_cast<float>(i) / static_cast<float>(cells);
        // With size 3000 and 96 cells, the cells beside the centre are about 3 m wide and the
        // outermost about 50 m.
        edges[static_cast<size_t>(i)] = half * std::copysign(std::pow(std::abs(t), 1.6f), t);
    }
    auto m = std::make_shared<ModelMesh>();
    // Rows along z, x running fastest: the vertex order TerrainLod indexes by.
    for (float z : edges)
        for (float x : edges) {
            // Normals from the slope of the height field.
            const float e = 0.5f;
            const Vec3 n = glm::normalize(Vec3(heightAt(x - e, z) - heightAt(x + e, z), 2 * e,
                                               heightAt(x, z - e) - heightAt(x, z + e)));
            m->addVertex({x, heightAt(x, z), z}, n, Vec2(x, z) / 10.0f, Vec4(1));
        }
    // Built before the move below, while m still holds the positions.
    lod_ = std::make_shared<const TerrainLod>(m->positions, cells, kBlockCells);
    mesh_ = std::move(m);
    meshShape_ = now;
    return mesh_;
}

const std::shared_ptr<const TerrainLod>& Terrain::lod() {
    // Refreshes lod_ too if the shape has changed.
    mesh();
    return lod_;
}

void Terrain::awake() {
    if (!colliders) return;
    for (const Vec4& area : flatAreas) {
        GameObject& o = world().createObject(gameObject().name() + " flat", &transform());
        o.setLayer(gameObject().layer());
        // The box is 1 high, so a centre at -0.5 puts its top at the flat's height, 0.
        o.transform().setLocalPosition({area.x, -0.5f, area.y});
        auto* box = o.addComponent<BoxCollider>();
        box->setSize({std::abs(area.z), 1, std::abs(area.w)});
    }
}

void Terrain::onEnable() { enlist(renderables(world()).terrains, this); }
void Terrain::onDisable() { delist(renderables(world()).terrains, this); }

} // namespace rr
