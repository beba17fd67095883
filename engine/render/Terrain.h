#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/ModelMesh.h"
#include "engine/render/TerrainLod.h"

namespace rr {

template <class T>
class TypeInfo;

// Ground to the horizon: a square of `size` metres centred on its object, rolling in gentle
// Perlin-noise hills up to `hillHeight` metres high, and flat (at the object's height) over
// `flatAreas`, where a level's course and its colliders sit. Hills rise from a flat area
// over `flatBlend` metres. The mesh's cells grow from the centre outwards, so the ground
// near the course is fine and the far ground cheap; the renderer draws it in blocks, each at
// the detail the view needs (TerrainLod). The hills are drawn only; with
// `colliders`, each flat area gets a box collider (its top at the flat's height, a metre
// deep) on a child object, so that a bike that leaves the course lands there. The children
// are made as the terrain wakes, so they stand when its scene finishes loading (a
// navigation mesh baked then walks on them).
class Terrain : public Behaviour {
public:
    float size = 3000;
    int resolution = 96;  // cells along each side
    float hillHeight = 30;
    float hillSpacing = 350;  // metres between hilltops, roughly
    // Each (x, z, width, length): a rectangle centred on (x, z) in the object's space.
    std::vector<Vec4> flatAreas;
    float flatBlend = 60;
    int seed = 0;
    // Its "_MainTex" scale counts tiles per 10 metres; null draws plain white.
    std::shared_ptr<Material> material;
    bool receiveShadows = true;
    bool colliders = false;

    static void describe(TypeInfo<Terrain>& t);

    // Height above the object of the ground at (x, z) in the object's space.
    float heightAt(float x, float z) const;
    // The grid's vertices in the object's space, made on first use after the values last
    // changed, and with them its triangles: blocks, each at full detail and coarser.
    const std::shared_ptr<const ModelMesh>& mesh();
    const std::shared_ptr<const TerrainLod>& lod();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // What the mesh was made from; a change makes it again.
    struct Shape {
        float size, hillHeight, hillSpacing, flatBlend;
        int resolution, seed;
        std::vector<Vec4> flatAreas;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const;
    std::shared_ptr<const ModelMesh> mesh_;
    std::shared_ptr<const TerrainLod> lod_;
    Shape meshShape_{};
};

} // namespace rr
