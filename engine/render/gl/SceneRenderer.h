#pragma once
#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameRateGovernor.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Scenery.h"
#include "engine/render/SceneryModels.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/ShapeDetail.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/ModelBuffers.h"
#include "engine/render/gl/PatternTextures.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/SpriteBatch.h"
#include "engine/render/gl/SurfaceProgram.h"

namespace rr {

class Camera;
class Frustum;
class Log;
class MeshRenderer;
class Terrain;
class TerrainLod;
class World;

// Draws a world: the shadow map of its light, then every enabled camera in depth order (the
// passes of DrawOrder.h), then the screen effects. The graphics quality in the preferences
// store sets the shadow map's size and reach, the share of the window's pixels the world is
// drawn at and the sky's detail, each frame; under the automatic quality on a graphics card
// that share also shrinks while frames come slowly (FrameRateGovernor). Needs a current OpenGL 3.3 context for its
// whole life.
class SceneRenderer {
public:
    explicit SceneRenderer(Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when a program failed to build (the reason is logged); nothing is drawn then.
    bool valid() const { return valid_; }
    // Draws into the bound framebuffer, `width` x `height` pixels.
    void draw(World& world, int width, int height);
    // The driver's name for the renderer (GL_RENDERER), which the automatic quality reads.
    const std::string& glRenderer() const { return glRenderer_; }

private:
    // What every camera of one frame shares.
    struct Lighting {
        Vec3 direction{0, -1, 0};  // the way the light travels
        Vec3 color{0, 0, 0};
        bool shadows = false;
        float shadowStrength = 0;
        Vec3 ambient{0, 0, 0};
        int fogMode = 0;
        Vec3 fogColor{0, 0, 0};
        Vec3 fogParams{0, 0, 0};
        const Material* sky = nullptr;
        int cloudOctaves = 5;
    };

    Lighting lighting(World& world) const;
    void shadowPass(World& world, Lighting& light, const QualitySettings& quality);
    void drawCameras(World& world, const Lighting& light, int width, int height);
    void drawCamera(World& world, Camera& camera, const Lighting& light, int width, int height);
    void setSurfaceUniforms(SurfaceProgram& program, const Mat4& viewProjection, const Vec3& eye, const Lighting& light);
    void drawSky(const Mat4& viewProjection, const Lighting& light);
    // Gathers the renderers of `list` in view into batches_, each one instanced draw of one
    // mesh with one texture and lighting. With `merge` every renderer joins the first batch of
    // its kind, so that the batches go in the order of their first (nearest) member; without,
    // only neighbours in the list share one, so that its order holds (transparent surfaces,
    // back to front). `casters` batches by mesh alone, for the shadow map. Round shapes take
    // the coarsest mesh that `detail` shows as round, planes as few cells as their size needs.
    void batchMeshes(const std::vector<MeshRenderer*>& list, const Frustum& frustum, const DetailView& detail,
                     const Lighting& light, bool merge, bool casters);
    // Moves the copies of a round shape's coarser batch into a finer batch of the same shape,
    // texture and lighting wherever the triangles that adds cost less than the draw it saves.
    void foldRoundBatches();
    void drawMeshes(const std::vector<MeshRenderer*>& list, const Frustum& frustum, const DetailView& detail,
                    const Lighting& light, bool merge);
    // The copies of every scenery model in view, nearest first, into copies_: each in the list
    // of the detail its size in `detail` seen from `eye` takes (sceneryDetailFor). Only its own
    // size decides, never how many others are in view, so that no copy changes model as others
    // come and go.
    void gatherScenery(World& world, const Frustum& frustum, const DetailView& detail, const Vec3& eye,
                       bool castersOnly);
    void drawSceneryCopies();
    // Each terrain's blocks in view at the detail `detail` needs from `eye`; those the shadow
    // map reaches with shadows, the rest without.
    void drawTerrains(World& world, const Frustum& frustum, const DetailView& detail, const Vec3& eye,
                      const Lighting& light);
    void drawSprites(World& world, Camera& camera, const Mat4& viewProjection, const Lighting& light);
    void drawEffects(World& world, int width, int height);
    struct TerrainModel;
    TerrainModel& terrainModel(Terrain& terrain);
    void forgetGoneTerrains();

    bool valid_ = false;
    std::string glRenderer_;
    SurfaceProgram surface_, model_;
    GlProgram modelShadow_, sprite_, screen_;
    SkyPass sky_;
    MeshCache meshes_;
    PatternTextures patterns_;
    std::unique_ptr<ShadowMap> shadowMap_;
    FrameRateGovernor governor_;
    std::unique_ptr<Framebuffer> scaled_;  // the world at the quality's render scale
    int scaledWidth_ = 0, scaledHeight_ = 0;
    SpriteBatch sprites_;
    // Filtering by quality, bound over the textures' own: [rough, smooth].
    GLuint patternSamplers_[2] = {0, 0}, shadowSamplers_[2] = {0, 0};
    Material defaultMaterial_;
    Material defaultSky_ = Material::daySky();
    RenderSettings defaultSettings_;
    std::vector<MeshRenderer*> opaque_, transparent_;
    struct MeshBatch {
        const GpuMesh* mesh = nullptr;
        ShapeKind kind = ShapeKind::Cube;
        GLuint texture = 0;
        bool lit = false, shadowed = false;
        std::vector<MeshCopy> copies;
    };
    std::vector<MeshBatch> batches_;  // the first batchCount_ are this draw's; the rest keep their storage
    size_t batchCount_ = 0;
    std::vector<SpriteVertex> vertices_;
    ScreenPainter painter_;
    // Each kind's model at each detail, and its copies in view with each.
    std::array<std::array<std::unique_ptr<GpuModel>, kSceneryDetailCount>, kSceneryKindCount> sceneryModels_;
    std::array<std::array<std::vector<ModelInstance>, kSceneryDetailCount>, kSceneryKindCount> copies_;
    struct TerrainModel {
        std::weak_ptr<const ModelMesh> mesh;
        std::shared_ptr<const TerrainLod> lod;
        std::unique_ptr<GpuModel> gpu;
        // What its picked triangles were made for: each block's level, and whether it was in
        // view (1) and in the shadow map's reach too (2). Those with shadows come first.
        std::vector<uint8_t> levels, drawn;
        size_t shadowedIndices = 0, pickedIndices = 0;
    };
    std::map<const ModelMesh*, TerrainModel> terrainModels_;
    std::vector<uint8_t> terrainLevels_, terrainDrawn_;
    std::vector<uint32_t> terrainIndices_;
};

} // namespace rr
