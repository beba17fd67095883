#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/shapes/ShapeMeshCache.h"

namespace rr {

template <class T>
class TypeInfo;

// Draws one of the engine's shapes (the same mesh its collider uses) with a material.
class MeshRenderer : public Behaviour {
public:
    ShapeKind shape = ShapeKind::Cube;
    ShapeParams shapeParams;
    bool castShadows = true;
    bool receiveShadows = true;

    static void describe(TypeInfo<MeshRenderer>& t);

    // The material as it is shared with every renderer that holds it (copies of one template
    // share theirs); null draws with a plain white lit material.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call copies the shared one, so changing it
    // leaves every other renderer alone. sharedMaterial() is that copy from then on.
    Material& material();

    // The mesh of `shape` from the world's shared cache, taken when first drawn and held
    // while the renderer is enabled (headless runs, which draw nothing, build none).
    const ShapeMeshHandle& mesh();

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    ShapeMeshHandle mesh_;
};

} // namespace rr
