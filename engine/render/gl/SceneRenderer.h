#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/PatternTextures.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SpriteBatch.h"

namespace rr {

class Camera;
class Frustum;
class Log;
class MeshRenderer;
class World;

// Draws a world: the shadow map of its light, then every enabled camera in depth order
// (sky or background, opaque meshes, transparent meshes back to front, particles, lines and
// text), then the screen effects. Needs a current OpenGL 3.3 context for its whole life.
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
    };

    Lighting lighting(World& world) const;
    void shadowPass(World& world, Lighting& light);
    void drawCamera(World& world, Camera& camera, const Lighting& light, int width, int height);
    void drawSky(const Mat4& viewProjection, const Lighting& light);
    void drawMeshes(const std::vector<MeshRenderer*>& list, const Frustum& frustum, const Lighting& light);
    void drawSprites(World& world, Camera& camera, const Mat4& viewProjection, const Lighting& light);
    void drawEffects(World& world, int width, int height);

    bool valid_ = false;
    GlProgram surface_, shadow_, sky_, sprite_, screen_;
    MeshCache meshes_;
    PatternTextures patterns_;
    ShadowMap shadowMap_;
    SpriteBatch sprites_;
    GLuint emptyVao_ = 0;  // the sky's triangle needs no vertex data, but core profile needs a VAO
    Material defaultMaterial_;
    Material defaultSky_ = Material::daySky();
    RenderSettings defaultSettings_;
    std::vector<MeshRenderer*> opaque_, transparent_;
    std::vector<SpriteVertex> vertices_;
    ScreenPainter painter_;
};

} // namespace rr
