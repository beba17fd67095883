#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/DrawnPose.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderables.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/Shaders.h"

namespace rr {

namespace {

constexpr GLint kPatternUnit = 0;
constexpr GLint kShadowUnit = 1;

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

const Material& materialOf(const MeshRenderer& r, const Material& fallback) {
    return r.sharedMaterial() ? *r.sharedMaterial() : fallback;
}

float largestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

bool inView(const GpuMesh& mesh, const Mat4& model, const Frustum& frustum) {
    return frustum.intersectsSphere(Vec3(model * Vec4(mesh.boundsCenter, 1)), mesh.boundsRadius * largestScale(model));
}

void setFog(GlProgram& p, const Vec3& cameraPosition, int mode, const Vec3& color, const Vec3& params) {
    p.set("uFogMode", mode);
    p.set("uFogColor", color);
    p.set("uFogParams", params);
    p.set("uCameraPosition", cameraPosition);
}

} // namespace

SceneRenderer::SceneRenderer(Log& log) {
    // Every program is built, so that each failure is logged.
    bool ok = surface_.build("surface", {shaders::kSurfaceVertex}, {shaders::kFogPrelude, shaders::kSurfaceFragment}, log);
    ok = shadow_.build("shadow", {shaders::kShadowVertex}, {shaders::kShadowFragment}, log) && ok;
    ok = sky_.build("sky", {shaders::kSkyVertex}, {shaders::kSkyFragment}, log) && ok;
    ok = sprite_.build("sprite", {shaders::kSpriteVertex}, {shaders::kFogPrelude, shaders::kSpriteFragment}, log) && ok;
    ok = screen_.build("screen", {shaders::kScreenVertex}, {shaders::kScreenFragment}, log) && ok;
    valid_ = ok;
    glGenVertexArrays(1, &emptyVao_);
    if (valid_) {
        surface_.use();
        surface_.set("uPattern", kPatternUnit);
        surface_.set("uShadowMap", kShadowUnit);
    }
}

SceneRenderer::~SceneRenderer() { glDeleteVertexArrays(1, &emptyVao_); }

SceneRenderer::Lighting SceneRenderer::lighting(World& world) const {
    Lighting l;
    const RenderSettings* rs = RenderSettings::active(world);
    const RenderSettings& s = rs ? *rs : defaultSettings_;
    l.ambient = rgb(s.ambientLight);
    if (s.fog) {
        l.fogMode = 1 + static_cast<int>(s.fogMode);
        l.fogColor = rgb(s.fogColor);
        l.fogParams = {s.fogStartDistance, s.fogEndDistance, s.fogDensity};
    }
    l.sky = s.skybox ? s.skybox.get() : &defaultSky_;
    l.direction = glm::normalize(Vec3(0.35f, -0.7f, 0.6f));
    if (const Light* light = Light::main(world)) {
        l.direction = glm::normalize(light->direction());
        l.color = rgb(light->color) * light->intensity;
        l.shadows = light->shadows && light->shadowStrength > 0;
        l.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    }
    return l;
}

void SceneRenderer::draw(World& world, int width, int height) {
    if (!valid_ || width <= 0 || height <= 0) return;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    Lighting light = lighting(world);
    shadowPass(world, light);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : cameras) drawCamera(world, *cam, light, width, height);
    drawEffects(world, width, height);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::shadowPass(World& world, Lighting& light) {
    Camera* cam = light.shadows ? Camera::main(world) : nullptr;
    const Light* sun = Light::main(world);
    if (!cam || !sun) {
        light.shadows = false;
        return;
    }
    const Transform& ct = cam->transform();
    shadowMap_.aim(ct.position(), ct.forward(), light.direction, std::min(sun->shadowDistance, cam->farClipPlane));
    shadowMap_.beginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back faces only: the lit front faces never shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    shadow_.use();
    shadow_.set("uLightViewProjection", shadowMap_.lightViewProjection());
    const Frustum frustum(shadowMap_.lightViewProjection());
    for (MeshRenderer* r : renderables(world).meshes) {
        if (!r->castShadows || materialOf(*r, defaultMaterial_).transparent) continue;
        const GpuMesh& mesh = meshes_.get(r->mesh());
        const Mat4 model = drawnMatrix(r->transform());
        if (!inView(mesh, model, frustum)) continue;
        shadow_.set("uModel", model);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glCullFace(GL_BACK);
}

void SceneRenderer::drawCamera(World& world, Camera& cam, const Lighting& light, int width, int height) {
    const Vec4 r = cam.rect;
    const int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(width)));
    const int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.z, 0.0f, 1.0f) * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(height)));
    const int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.w, 0.0f, 1.0f) * static_cast<float>(height)));
    if (x1 <= x0 || y1 <= y0) return;
    // The rect runs from the top left; OpenGL's viewport from the bottom left.
    glViewport(x0, height - y1, x1 - x0, y1 - y0);
    glScissor(x0, height - y1, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color& bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);

    const Mat4 viewProjection =
        cam.projectionMatrix(static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0)) * cam.viewMatrix();
    if (cam.clearFlags == CameraClearFlags::Skybox) drawSky(viewProjection, light);

    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* m : renderables(world).meshes)
        (materialOf(*m, defaultMaterial_).transparent ? transparent_ : opaque_).push_back(m);
    const Vec3 eye = cam.transform().position();
    std::sort(transparent_.begin(), transparent_.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        return glm::length(a->transform().position() - eye) > glm::length(b->transform().position() - eye);
    });

    surface_.use();
    surface_.set("uViewProjection", viewProjection);
    surface_.set("uLightViewProjection", shadowMap_.lightViewProjection());
    surface_.set("uLightDirection", light.direction);
    surface_.set("uLightColor", light.color);
    surface_.set("uAmbient", light.ambient);
    surface_.set("uShadowStrength", light.shadowStrength);
    setFog(surface_, eye, light.fogMode, light.fogColor, light.fogParams);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
    glActiveTexture(GL_TEXTURE0 + kPatternUnit);

    const Frustum frustum(viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawMeshes(opaque_, frustum, light);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(transparent_, frustum, light);
    drawSprites(world, cam, viewProjection, light);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawSky(const Mat4& viewProjection, const Lighting& light) {
    const Material& m = *light.sky;
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(viewProjection));
    sky_.set("uSkyColor", rgb(m.getColor("_SkyColor")));
    sky_.set("uHorizonColor", rgb(m.getColor("_HorizonColor")));
    sky_.set("uGroundColor", rgb(m.getColor("_GroundColor")));
    sky_.set("uSunDirection", -light.direction);
    sky_.set("uSunColor", glm::length(light.color) > 0 ? light.color : Vec3(1.0f, 0.95f, 0.85f));
    sky_.set("uSunSize", std::max(0.0f, m.getFloat("_SunSize")));
    sky_.set("uCloudCover", std::clamp(m.getFloat("_CloudCover"), 0.0f, 1.0f));
    sky_.set("uStarDensity", std::clamp(m.getFloat("_StarDensity"), 0.0f, 1.0f));
    sky_.set("uExposure", m.getFloat("_Exposure", 1));
    sky_.set("uRotation", glm::radians(m.getFloat("_Rotation")));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawMeshes(const std::vector<MeshRenderer*>& list, const Frustum& frustum, const Lighting& light) {
    for (MeshRenderer* r : list) {
        const GpuMesh& mesh = meshes_.get(r->mesh());
        const Mat4 model = drawnMatrix(r->transform());
        const glm::mat3 linear(model);
        if (std::abs(glm::determinant(linear)) < 1e-12f || !inView(mesh, model, frustum)) continue;
        const Material& m = materialOf(*r, defaultMaterial_);
        const Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
        surface_.set("uModel", model);
        surface_.set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
        surface_.set("uColor", drawnColor(m));
        surface_.set("uTextureTransform", Vec4(scale, offset));
        surface_.set("uLit", m.shader == ShaderKind::Lit ? 1 : 0);
        surface_.set("uShadowed", light.shadows && r->receiveShadows ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, patterns_.texture(m.pattern));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::drawSprites(World& world, Camera& cam, const Mat4& viewProjection, const Lighting& light) {
    const Renderables& all = renderables(world);
    const Transform& ct = cam.transform();
    const Vec3 eye = ct.position();
    sprite_.use();
    sprite_.set("uViewProjection", viewProjection);
    setFog(sprite_, eye, light.fogMode, light.fogColor, light.fogParams);
    glDisable(GL_CULL_FACE);

    std::vector<ParticleSystem*> systems = all.particles;
    std::sort(systems.begin(), systems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
        return glm::length(a->transform().position() - eye) > glm::length(b->transform().position() - eye);
    });
    vertices_.clear();
    for (ParticleSystem* p : systems) appendParticles(*p, ct.right(), ct.up(), vertices_);
    sprite_.set("uRound", 1);
    sprites_.draw(vertices_);

    vertices_.clear();
    for (LineRenderer* l : all.lines) appendLine(*l, eye, vertices_);
    for (TextMesh* t : all.texts) appendText(*t, vertices_);
    sprite_.set("uRound", 0);
    sprites_.draw(vertices_);
}

void SceneRenderer::drawEffects(World& world, int width, int height) {
    painter_.clear();
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    for (ScreenEffect* e : renderables(world).effects) e->paint(painter_, size);
    if (painter_.vertices().empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    screen_.use();
    screen_.set("uScreenSize", size);
    sprites_.draw(painter_.vertices());
}

} // namespace rr
