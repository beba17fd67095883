/*
 * Lists the renderer among its world's drawable meshes while it is enabled, and resolves its
 * material and mesh on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"
#include "engine/shapes/ShapeCodecs.h"

namespace rr {

void MeshRenderer::describe(TypeInfo<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape);
    t.field("shapeParams", &MeshRenderer::shapeParams);
    t.field("material", &MeshRenderer::material_);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // The next material() call must copy again, since others may hold this one.
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_ || !material_) {
        material_ = std::make_shared<Material>(material_ ? *material_ : Material{});
        ownsMaterial_ = true;
    }
    return *material_;
}

const ShapeMeshHandle& MeshRenderer::mesh() {
    // Goes back to the cache only when the held mesh no longer matches, so shape and shapeParams
    // can be written directly.
    if (!mesh_ || !mesh_->isMeshOf(shape, shapeParams)) mesh_ = ShapeMeshCache::of(world()).get(shape, shapeParams);
    return mesh_;
}

void MeshRenderer::onEnable() { enlist(renderables(world()).meshes, this); }

void MeshRenderer::onDisable() {
    delist(renderables(world()).meshes, this);
    mesh_.reset();
}

} // namespace rr
