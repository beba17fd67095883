/*
 * Draws a world's frame: a shadow map for the main light, then each camera's passes in the order
 * of kCameraPasses, and last the screen effects. draw works out the quality and the Lighting once
 * and hands them down; shadowPass may switch the shadows off in it, so it runs before the cameras.
 * Meshes and scenery are culled and gathered into lists of copies, then drawn instanced. Those
 * lists are members that the shadow pass and each camera refill in turn, so they must be drawn
 * before the next gathering. OpenGL state is shared too, and passes set what they depend on.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/DrawnPose.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderables.h"
#include "engine/render/SceneryModels.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/Shaders.h"

namespace rr {

namespace {

// A draw call costs a software rasteriser's calling thread about as much as this many
// triangles (about 50 us against 150 ns a triangle on llvmpipe).
constexpr size_t kTrianglesWorthADraw = 300;

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// How far the fog of `mode` (0 none, else 1 + FogMode) and `params` (start, end, density)
// takes to thicken from nothing to full, or nearly: 0 without fog.
float fogDepth(int mode, const Vec3& params) {
    // A start of 10 and an end of 60 give 50. The floor keeps an end at or before the start from
    // giving 0, which would read as no fog.
    if (mode == 1) return std::max(params.y - params.x, 1e-3f);
    // A density of 0.02 gives 50; a density of 0 counts as no fog and is not divided by.
    return mode > 1 && params.z > 0 ? 1 / params.z : 0;
}

const Material& materialOf(const MeshRenderer& r, const Material& fallback) {
    return r.sharedMaterial() ? *r.sharedMaterial() : fallback;
}

// In a matrix of turns and scales the columns' lengths are the scales of the axes. Scales of 1, 3
// and 2 give 3, and a bounding sphere grown by that still encloses the stretched mesh.
float largestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

bool inView(const GpuMesh& mesh, const Mat4& model, const Frustum& frustum) {
    return frustum.intersectsSphere(Vec3(model * Vec4(mesh.boundsCenter, 1)), mesh.boundsRadius * largestScale(model));
}

bool inView(const GpuModel& mesh, const Mat4& model, const Frustum& frustum) {
    return frustum.intersectsSphere(Vec3(model * Vec4(mesh.boundsCenter(), 1)), mesh.boundsRadius() * largestScale(model));
}

// A colour the sky material was given, or `fallback` when it never was.
Vec3 skyValue(const Material& sky, std::string_view name, const Vec3& fallback) {
    for (const auto& [key, c] : sky.colors())
        if (key == name) return rgb(c);
    return fallback;
}

void setFog(GlProgram& p, const Vec3& cameraPosition, int mode, const Vec3& color, const Vec3& params) {
    p.set("uFogMode", mode);
    p.set("uFogColor", color);
    p.set("uFogParams", params);
    p.set("uCameraPosition", cameraPosition);
}

// Each glm call multiplies on the right, so a vertex is scaled first, then turned, then moved, and
// last taken through `parent`. In another order the scale or the turn would also act on
// s.position.
Mat4 instanceMatrix(const Mat4& parent, const SceneryInstance& s) {
    Mat4 m = glm::translate(parent, s.position);
    // Engine yaw turns +Z towards +X, which is a negative turn about +Y in glm's right-handed sense.
    m = glm::rotate(m, glm::radians(-s.yaw), Vec3(0, 1, 0));
    return glm::scale(m, Vec3(s.scale));
}

} // namespace

SceneRenderer::SceneRenderer(Log& log)
    : surface_(log, "surface", shaders::kSurfaceVertex), model_(log, "model", shaders::kModelVertex) {
    // Every program is built, so that each failure is logged; of the surface programs the
    // variant with every part, the others when first drawn with.
    const SurfaceVariant everything{.lit = true, .shadowed = true, .textured = true};
    bool ok = surface_.build(everything, 1);
    // The build stands before `&& ok`: the other way round, one failure would skip the builds that
    // follow it and their log entries.
    ok = model_.build(everything, 1) && ok;
    ok = modelShadow_.build("model shadow", {shaders::kModelShadowVertex}, {shaders::kShadowFragment}, log) && ok;
    ok = sky_.build(log) && ok;
    ok = sprite_.build("sprite", {shaders::kVersion, shaders::kFogPrelude, shaders::kSpriteVertex}, {shaders::kSpriteFragment}, log) && ok;
    ok = screen_.build("screen", {shaders::kScreenVertex}, {shaders::kScreenFragment}, log) && ok;
    valid_ = ok;
    if (const GLubyte* name = glGetString(GL_RENDERER)) glRenderer_ = reinterpret_cast<const char*>(name);
    // A bound sampler overrides the filters and wraps stored in a texture, so the same textures
    // serve both qualities. Index 0 is the cheaper look and 1 the smoother; draw binds one of each
    // pair by the quality settings.
    glGenSamplers(2, patternSamplers_);
    glGenSamplers(2, shadowSamplers_);
    for (int smooth = 0; smooth < 2; ++smooth) {
        const GLuint p = patternSamplers_[smooth], s = shadowSamplers_[smooth];
        glSamplerParameteri(p, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(p, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(p, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(p, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Beside the map the border reads as the farthest depth: nothing shadows there.
        const GLfloat farthest[4] = {1, 1, 1, 1};
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, farthest);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        // A lookup yields the outcome of a comparison, not a depth: lit where the reference is no
        // farther than the stored depth. That is why a border of 1 leaves everything beside the
        // map lit.
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(s, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    // All details of all kinds are built up front. gatherScenery reads the bounds of detail 0 and
    // drawSceneryCopies calls every entry, so none may be left null.
    for (size_t i = 0; i < kSceneryKindCount; ++i)
        for (size_t d = 0; d < kSceneryDetailCount; ++d)
            sceneryModels_[i][d] =
                std::make_unique<GpuModel>(buildSceneryModel(static_cast<SceneryKind>(i), static_cast<SceneryDetail>(d)));
}

SceneRenderer::~SceneRenderer() {
    glDeleteSamplers(2, patternSamplers_);
    glDeleteSamplers(2, shadowSamplers_);
}

// Starts from the active settings or the defaults, lets the main light replace the direction and
// colour, and lets the sky have the last word if the settings ask for it. The sky is held by plain
// pointer into the settings, so the result is meant for one frame and not for keeping.
SceneRenderer::Lighting SceneRenderer::lighting(World& world) const {
    Lighting l;
    const RenderSettings* rs = RenderSettings::active(world);
    const RenderSettings& s = rs ? *rs : defaultSettings_;
    l.sky = s.skybox ? s.skybox.get() : &defaultSky_;
    l.ambient = rgb(s.ambientLight);
    if (s.fog) {
        // Shifted by one, so that 0 is left to mean no fog.
        l.fogMode = 1 + static_cast<int>(s.fogMode);
        l.fogColor = s.fogFromSky ? rgb(l.sky->getColor("_HorizonColor")) * l.sky->getFloat("_Exposure", 1) : rgb(s.fogColor);
        l.fogParams = {s.fogStartDistance, s.fogEndDistance, s.fogDensity};
    }
    // For a world without a main light, as the surfaces and the sky need a direction either way.
    // It points the way the light travels, here downwards; drawSky negates it to face the sun.
    l.direction = glm::normalize(Vec3(0.35f, -0.7f, 0.6f));
    const Light* light = Light::main(world);
    if (light) {
        l.direction = glm::normalize(light->direction());
        l.color = rgb(light->color) * light->intensity;
        l.shadows = light->shadows && light->shadowStrength > 0;
        l.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    }
    // The sky replaces colour, intensity and ambient, while direction and shadows stay the
    // light's. Whatever the sky material was not given falls back to the light's or the settings'
    // value, and a negative intensity counts as 0.
    if (s.lightFromSky) {
        const Vec3 sun = light ? rgb(light->color) : Vec3(1);
        l.color = skyValue(*l.sky, "_LightColor", sun) * std::max(0.0f, l.sky->getFloat("_LightIntensity", light ? light->intensity : 1));
        l.ambient = skyValue(*l.sky, "_AmbientColor", l.ambient);
    }
    return l;
}

void SceneRenderer::draw(World& world, int width, int height) {
    if (!valid_ || width <= 0 || height <= 0) return;
    GLint target = 0;
    // The framebuffer bound on entry is the one to draw to. Its name is read before anything else
    // gets bound, and it is bound again for the final picture.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    QualitySettings quality = qualitySettings(effectiveQuality(world.prefs(), glRenderer_));
    if (followsFrameRate(world.prefs(), glRenderer_))
        quality.renderScale = governor_.frame(world.time().unscaledDeltaTime, quality.renderScale);

    Lighting light = lighting(world);
    light.cloudOctaves = quality.cloudOctaves;
    shadowPass(world, light, quality);

    // Fewer pixels, each shaded once, then stretched over the window.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * quality.renderScale)));
    // A height of 1080 at a scale of 0.75 gives 810. At least 1 is kept, so that a tiny window
    // does not ask for an empty framebuffer.
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * quality.renderScale)));
    const bool scaled = w < width || h < height;
    // Made anew only when the size changes. The size is noted even if the framebuffer turns out
    // invalid, so a failure is not retried every frame; the cameras then draw straight to the
    // target at full size.
    if (scaled && (!scaled_ || scaledWidth_ != w || scaledHeight_ != h)) {
        scaled_ = std::make_unique<Framebuffer>(w, h);
        scaledWidth_ = w;
        scaledHeight_ = h;
    }
    glBindSampler(kPatternUnit, patternSamplers_[quality.smoothTextures ? 1 : 0]);
    glBindSampler(kShadowUnit, shadowSamplers_[quality.softShadows ? 1 : 0]);
    if (scaled && scaled_->valid()) {
        glBindFramebuffer(GL_FRAMEBUFFER, scaled_->id());
        drawCameras(world, light, w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_->id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        // A camera leaves its scissor box on, and a blit is clipped by it: without this, only the
        // part inside the last camera's box would reach the target.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        drawCameras(world, light, width, height);
    }
    // Samplers belong to the texture unit, not to the program, so left bound they would also
    // override the textures of whatever is drawn next.
    glBindSampler(kPatternUnit, 0);
    glBindSampler(kShadowUnit, 0);
    // Drawn after the stretching and at the full size, so a lower render scale does not blur the
    // effects.
    drawEffects(world, width, height);
    forgetGoneTerrains();

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::drawCameras(World& world, const Lighting& light, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    // Clearing is otherwise left to the cameras, so without one the last frame's picture would
    // stay.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : cameras) drawCamera(world, *cam, light, width, height);
}

// Fills the shadow map, or clears light.shadows when there is no main camera or light. The cameras
// read that flag to choose their shader variants, so a skipped pass must not leave it set, or they
// would read an old map.
void SceneRenderer::shadowPass(World& world, Lighting& light, const QualitySettings& quality) {
    Camera* cam = light.shadows ? Camera::main(world) : nullptr;
    const Light* sun = Light::main(world);
    if (!cam || !sun) {
        light.shadows = false;
        return;
    }
    if (!shadowMap_ || shadowMap_->size() != quality.shadowMapSize)
        shadowMap_ = std::make_unique<ShadowMap>(quality.shadowMapSize);
    const Transform& ct = cam->transform();
    // The nearest limit wins: 150 from the light, 80 from the quality and a far plane of 1000 give
    // 80. A shorter reach spreads the same texels over less ground, so shadows are finer.
    const float reach = std::min({sun->shadowDistance, quality.shadowDistance, cam->farClipPlane});
    // Aiming comes first, as the matrix read for the uniform, the culling and the detail below
    // follows from it.
    shadowMap_->aim(ct.position(), ct.forward(), light.direction, reach);
    shadowMap_->beginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Back faces only: the lit front faces never shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    modelShadow_.use();
    modelShadow_.set("uLightViewProjection", shadowMap_->lightViewProjection());
    // Culled by what the light sees, not the camera: something outside the picture can still throw
    // a shadow into it.
    const Frustum frustum(shadowMap_->lightViewProjection());
    const DetailView detail = orthographicDetail(shadowMap_->lightViewProjection(), shadowMap_->texelsPerMetre());
    // Merged freely, since the depth test makes the order of casters irrelevant. The batches are
    // drawn at once, because each camera's mesh passes overwrite them.
    batchMeshes(renderables(world).meshes, frustum, detail, light, true, true);
    for (size_t i = 0; i < batchCount_; ++i) batches_[i].mesh->draw(batches_[i].copies);
    gatherScenery(world, frustum, detail, ct.position(), true);
    drawSceneryCopies();
    glCullFace(GL_BACK);
}

void SceneRenderer::setSurfaceUniforms(SurfaceProgram& p, const Mat4& viewProjection, const Vec3& eye, const Lighting& light) {
    // Until a first shadow pass there is no map and the identity fills its place. light.shadows is
    // false then, so no shadowed variant reads it.
    p.setFrame({.viewProjection = viewProjection,
                .lightViewProjection = shadowMap_ ? shadowMap_->lightViewProjection() : Mat4(1.0f),
                .lightDirection = light.direction,
                .lightColor = light.color,
                .ambient = light.ambient,
                .shadowStrength = light.shadowStrength,
                .fogMode = light.fogMode,
                .fogColor = light.fogColor,
                .fogParams = light.fogParams,
                .cameraPosition = eye});
}

void SceneRenderer::drawCamera(World& world, Camera& cam, const Lighting& light, int width, int height) {
    const Vec4 r = cam.rect;
    // Edges are rounded, not widths, so that neighbouring cameras meet without a gap or overlap.
    // Two halves of 801 pixels run from 0 to 401 and from 401 to 801.
    const int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(width)));
    const int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.z, 0.0f, 1.0f) * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(height)));
    const int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.w, 0.0f, 1.0f) * static_cast<float>(height)));
    // An empty rect has nothing to show, and its height of 0 would be divided by for the aspect
    // ratio below.
    if (x1 <= x0 || y1 <= y0) return;
    // The rect runs from the top left; OpenGL's viewport from the bottom left.
    glViewport(x0, height - y1, x1 - x0, y1 - y0);
    // glClear ignores the viewport but keeps to the scissor box. Without it, each camera's clear
    // would wipe the pictures of the cameras before it.
    glScissor(x0, height - y1, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    // Depth is not cleared while its mask is off.
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    // With other flags the colour is left alone: the sky pass paints over it, or an earlier
    // camera's picture stays behind this one's.
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color& bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);

    const Mat4 projection = cam.projectionMatrix(static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0));
    const Mat4 viewProjection = projection * cam.viewMatrix();
    const Vec3 eye = cam.transform().position();
    orderMeshes(renderables(world).meshes, eye, opaque_, transparent_);
    const Frustum frustum(viewProjection);
    const DetailView detail =
        perspectiveDetail(viewProjection, projection, static_cast<float>(y1 - y0), cam.nearClipPlane);

    // What every pass's surfaces share, once for the camera.
    setSurfaceUniforms(surface_, viewProjection, eye, light);
    setSurfaceUniforms(model_, viewProjection, eye, light);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_ ? shadowMap_->depthTexture() : 0);
    // This unit stays active through the passes: drawMeshes and drawTerrains bind their patterns
    // with a plain glBindTexture, which would otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE0 + kPatternUnit);
    for (CameraPass pass : kCameraPasses) {
        // Blended surfaces are tested against the depth but do not write it, so one does not cut
        // away another that is drawn later behind it. The state is set anew for each pass because
        // passes change it; drawSprites, for one, turns culling off.
        const bool blended = pass == CameraPass::TransparentMeshes || pass == CameraPass::Sprites;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        switch (pass) {
        case CameraPass::OpaqueMeshes:
            drawMeshes(opaque_, frustum, detail, light, true);
            break;
        case CameraPass::Scenery:
            // White and untextured, so that a copy shows the model's own colours times its tint.
            model_.setMaterial(Color{1, 1, 1, 1}, Vec4(1, 1, 0, 0));
            if (!model_.use({.lit = true, .shadowed = light.shadows, .textured = false})) break;
            gatherScenery(world, frustum, detail, eye, false);
            drawSceneryCopies();
            break;
        case CameraPass::Terrain:
            drawTerrains(world, frustum, detail, eye, light);
            break;
        case CameraPass::Sky:
            if (cam.clearFlags == CameraClearFlags::Skybox) drawSky(viewProjection, light);
            break;
        case CameraPass::TransparentMeshes:
            drawMeshes(transparent_, frustum, detail, light, false);
            break;
        case CameraPass::Sprites: drawSprites(world, cam, viewProjection, light); break;
        }
        if (flushesAfter(pass)) glFlush();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The sky wants the direction towards the sun, hence the minus. A light that is black would leave
// the sun without a colour, so a warm white stands in.
void SceneRenderer::drawSky(const Mat4& viewProjection, const Lighting& light) {
    sky_.draw(viewProjection, SkyLook::of(*light.sky, light.cloudOctaves), -light.direction,
              glm::length(light.color) > 0 ? light.color : Vec3(1.0f, 0.95f, 0.85f));
}

// Sorts the visible meshes of `list` into the first batchCount_ entries of batches_, one for each
// mesh, texture and variant. With `merge` a copy may join any batch so far, which reorders the
// drawing. Without it a copy can join just the last batch, so the list's order holds, as blending
// needs. `casters` is the shadow pass: it leaves out transparent meshes and those that cast
// nothing, and ignores texture and lighting.
void SceneRenderer::batchMeshes(const std::vector<MeshRenderer*>& list, const Frustum& frustum,
                                const DetailView& detail, const Lighting& light, bool merge, bool casters) {
    batchCount_ = 0;
    for (MeshRenderer* r : list) {
        const Material& m = materialOf(*r, defaultMaterial_);
        if (casters && (!r->castShadows || m.transparent)) continue;
        const ShapeMeshHandle& shape = r->mesh();
        const GpuMesh& mesh = meshes_.get(shape);
        const Mat4 model = drawnMatrix(r->transform());
        const glm::mat3 linear(model);
        // A matrix that flattens the mesh has no inverse for the normals below. An axis scaled to
        // 0 is caught here, as is a uniform scale under about 0.0001.
        if (std::abs(glm::determinant(linear)) < 1e-12f || !inView(mesh, model, frustum)) continue;
        MeshBatch key;
        // The facets follow from how large the shape appears, so equal shapes at different
        // distances can land in different batches; foldRoundBatches brings some together again.
        // Batches hold plain pointers, so the meshes must stay where they are until drawn.
        if (isRoundShape(shape->kind))
            key.mesh = &meshes_.get(shape, roundFacetsIn(detail, shape->kind, model, mesh.boundsCenter, mesh.boundsRadius));
        else if (shape->kind == ShapeKind::Plane)
            key.mesh = &meshes_.plane(shape, planeCellsFor(model, casters ? 0 : fogDepth(light.fogMode, light.fogParams)));
        else
            key.mesh = &mesh;
        // Casters leave these at their defaults, so one mesh makes one batch whatever the
        // materials.
        if (!casters) {
            key.texture = patterns_.texture(m.pattern);
            key.lit = m.shader == ShaderKind::Lit;
            key.shadowed = light.shadows && r->receiveShadows;
        }
        // Not compared in `same`, as the mesh settles it; foldRoundBatches needs it to match
        // meshes of one shape.
        key.kind = shape->kind;
        auto same = [&](const MeshBatch& b) {
            return b.mesh == key.mesh && b.texture == key.texture && b.lit == key.lit && b.shadowed == key.shadowed;
        };
        const auto used = batches_.begin() + static_cast<std::ptrdiff_t>(batchCount_);
        auto batch = merge ? std::find_if(batches_.begin(), used, same)
                           : (batchCount_ > 0 && same(batches_[batchCount_ - 1]) ? used - 1 : used);
        if (batch == used) {
            if (batchCount_ == batches_.size()) batches_.emplace_back();
            // Counted from begin() again, because emplace_back may have moved the storage and left
            // `used` and `batch` dangling.
            batch = batches_.begin() + static_cast<std::ptrdiff_t>(batchCount_++);
            batch->mesh = key.mesh;
            batch->kind = key.kind;
            batch->texture = key.texture;
            batch->lit = key.lit;
            batch->shadowed = key.shadowed;
            // The entry may be left over from an earlier gathering; clearing drops its copies and
            // keeps their storage.
            batch->copies.clear();
        }
        MeshCopy& copy = batch->copies.emplace_back();
        copy.model = model;
        if (!casters) {
            const Color c = drawnColor(m);
            copy.color = {c.r, c.g, c.b, c.a};
            copy.textureTransform = Vec4(m.mainTextureScale(), m.mainTextureOffset());
            // Under an uneven scale the model matrix would tilt normals off their surface. The
            // inverse transpose keeps them upright: a scale of 2 along x becomes 0.5 for the
            // normal's x.
            copy.normalMatrix = glm::transpose(glm::inverse(linear));
        }
    }
    if (merge) foldRoundBatches();
}

// Saves draw calls by moving a round shape's copies into a batch of the same look with a finer
// mesh, when the extra triangles cost less than the call. Ten copies that gain 20 triangles each
// add 200, under the limit of 300, and move; twenty would add 400 and stay. Copies go to finer
// meshes and not to coarser ones, so none loses detail.
void SceneRenderer::foldRoundBatches() {
    const auto used = batches_.begin() + static_cast<std::ptrdiff_t>(batchCount_);
    for (auto from = batches_.begin(); from != used; ++from) {
        if (!isRoundShape(from->kind) || from->copies.empty()) continue;
        auto into = used;
        // Starting at the limit makes one comparison do two jobs: it turns down what costs too
        // much and finds the cheapest of the rest.
        size_t cheapest = kTrianglesWorthADraw;
        for (auto b = batches_.begin(); b != used; ++b) {
            if (b->copies.empty() || b->kind != from->kind || b->texture != from->texture || b->lit != from->lit ||
                b->shadowed != from->shadowed || b->mesh->indexCount <= from->mesh->indexCount)
                continue;
            // The check above leaves a positive difference, so the cast cannot wrap. 60 more
            // indices are 20 triangles for each copy.
            const size_t added = static_cast<size_t>(b->mesh->indexCount - from->mesh->indexCount) / 3 * from->copies.size();
            if (added < cheapest) {
                cheapest = added;
                into = b;
            }
        }
        if (into == used) continue;
        // The receiving batch may itself be folded when its turn comes, then with its grown number
        // of copies.
        into->copies.insert(into->copies.end(), from->copies.begin(), from->copies.end());
        from->copies.clear();
    }
    // The emptied batches go behind the used ones, in order, keeping their storage.
    size_t kept = 0;
    for (size_t i = 0; i < batchCount_; ++i)
        if (!batches_[i].copies.empty()) std::swap(batches_[kept++], batches_[i]);
    batchCount_ = kept;
}

void SceneRenderer::drawMeshes(const std::vector<MeshRenderer*>& list, const Frustum& frustum,
                               const DetailView& detail, const Lighting& light, bool merge) {
    // Each copy brings its own colour and texture transform.
    batchMeshes(list, frustum, detail, light, merge, false);
    // Batches with this texture take the untextured variant and spare the lookup.
    const GLuint plain = patterns_.texture(TexturePattern::None);
    for (size_t i = 0; i < batchCount_; ++i) {
        const MeshBatch& b = batches_[i];
        if (!surface_.use({.lit = b.lit, .shadowed = b.shadowed, .textured = b.texture != plain})) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        b.mesh->draw(b.copies);
    }
}

// Refills copies_ with the scenery in `frustum`, by kind and detail, for drawSceneryCopies. The
// shadow pass and each camera use the same lists, so the drawing must follow before the next call.
void SceneRenderer::gatherScenery(World& world, const Frustum& frustum, const DetailView& detail, const Vec3& eye,
                                  bool castersOnly) {
    for (auto& kind : copies_)
        for (auto& list : kind) list.clear();
    for (Scenery* s : renderables(world).scenery) {
        if (castersOnly && !s->castShadows) continue;
        const Mat4 parent = s->transform().localToWorldMatrix();
        for (const SceneryInstance& copy : s->instances()) {
            const auto kind = static_cast<size_t>(copy.kind);
            const Mat4 m = instanceMatrix(parent, copy);
            // The bounds of detail 0 serve for all details, since the detail is chosen from the
            // radius they give.
            const GpuModel& near = *sceneryModels_[kind][0];
            const Vec3 center = Vec3(m * Vec4(near.boundsCenter(), 1));
            const float radius = near.boundsRadius() * largestScale(m);
            if (!frustum.intersectsSphere(center, radius)) continue;
            const SceneryDetail d = sceneryDetailFor(copy.kind, radiusPixels(detail, eye, center, radius));
            copies_[kind][static_cast<size_t>(d)].push_back({m, copy.tint});
        }
    }
    // Nearest first, so that the depth test can reject hidden parts of farther copies before they
    // are shaded. Squared distances give the same order without a root.
    for (auto& kind : copies_)
        for (auto& list : kind)
            std::sort(list.begin(), list.end(), [&](const ModelInstance& a, const ModelInstance& b) {
                const Vec3 da = Vec3(a.model[3]) - eye, db = Vec3(b.model[3]) - eye;
                return glm::dot(da, da) < glm::dot(db, db);
            });
}

// The caller has its program in use already: the shadow program or a variant of model_. Empty
// lists cost no call, as GpuModel::draw returns at once.
void SceneRenderer::drawSceneryCopies() {
    for (size_t kind = 0; kind < kSceneryKindCount; ++kind)
        for (size_t detail = 0; detail < kSceneryDetailCount; ++detail)
            sceneryModels_[kind][detail]->draw(copies_[kind][detail]);
}

// Finds or builds the GPU side of a terrain's mesh, filed under the mesh's address. Terrains that
// share a mesh share the entry, including its last choice of blocks, so drawTerrains picks and
// draws one terrain before it turns to the next.
SceneRenderer::TerrainModel& SceneRenderer::terrainModel(Terrain& terrain) {
    const std::shared_ptr<const ModelMesh>& mesh = terrain.mesh();
    TerrainModel& entry = terrainModels_[mesh.get()];
    // The same address may come back for a new mesh once the old one is gone.
    if (!entry.gpu || entry.mesh.lock() != mesh) {
        // Starting afresh also empties the remembered levels and blocks. If they stayed and
        // happened to match, drawTerrains would skip the pick and the new model would have no
        // picked indices.
        entry = TerrainModel{};
        entry.gpu = std::make_unique<GpuModel>(*mesh);
        entry.mesh = mesh;
        entry.lod = terrain.lod();
    }
    return entry;
}

// Entries hold their mesh weakly, so they do not keep it alive. Erasing one deletes its buffers,
// which needs the OpenGL context; draw calls this while it is current.
void SceneRenderer::forgetGoneTerrains() {
    std::erase_if(terrainModels_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

// Chooses a level for each block, sorts the visible blocks into those the shadow map reaches and
// those beyond, and draws the two groups with different variants. The index buffer is rebuilt only
// when that choice differs from the entry's last one, so a still view uploads no indices.
void SceneRenderer::drawTerrains(World& world, const Frustum& frustum, const DetailView& detail, const Vec3& eye,
                                 const Lighting& light) {
    for (Terrain* t : renderables(world).terrains) {
        TerrainModel& entry = terrainModel(*t);
        const Mat4 model = t->transform().localToWorldMatrix();
        if (!inView(*entry.gpu, model, frustum)) continue;
        const TerrainLod& lod = *entry.lod;
        TerrainLodView view;
        view.objectToClip = detail.viewProjection * model;
        // The eye goes into the terrain's space, where the blocks' boxes are given.
        view.eye = Vec3(glm::inverse(model) * Vec4(eye, 1));
        view.pixelsPerMetre = detail.pixelsPerMetre;
        view.nearPlane = detail.nearPlane;
        view.heightScale = glm::length(Vec3(model[1]));
        // With turns and scales alone, a length in the terrain's space times the smallest scale is
        // at most its length in the world. Scales of 2, 1 and 3 give 1.
        view.distanceScale = std::min({glm::length(Vec3(model[0])), view.heightScale, glm::length(Vec3(model[2]))});
        view.fogMode = light.fogMode;
        view.fogParams = light.fogParams;
        lod.chooseLevels(view, terrainLevels_);
        // Frustums in the terrain's own space, so that its blocks' boxes are tested as they are.
        const Frustum inSight(view.objectToClip);
        const bool shadows = light.shadows && t->receiveShadows && shadowMap_;
        // The identity is a mere filler: without shadows this frustum is not asked.
        const Frustum inReach(shadows ? shadowMap_->lightViewProjection() * model : Mat4(1.0f));
        const std::vector<TerrainLod::Block>& blocks = lod.blocks();
        // For each block 0 is out of sight, 1 in sight, and 2 in sight and within the shadow map.
        terrainDrawn_.assign(blocks.size(), 0);
        for (size_t b = 0; b < blocks.size(); ++b)
            if (inSight.intersectsBox(blocks[b].lo, blocks[b].hi))
                terrainDrawn_[b] = shadows && inReach.intersectsBox(blocks[b].lo, blocks[b].hi) ? 2 : 1;
        if (terrainLevels_ != entry.levels || terrainDrawn_ != entry.drawn) {
            // Swapping hands the entry's old lists back as scratch space. From here on the new
            // choice is in `entry`, which the loops below read.
            std::swap(terrainLevels_, entry.levels);
            std::swap(terrainDrawn_, entry.drawn);
            terrainIndices_.clear();
            // Shadowed blocks come first, so that each group is one run of the buffer. With 900
            // indices shadowed and 600 not, shadowedIndices is 900 and pickedIndices 1500; the
            // draws are 900 from 0 and 600 from 900.
            for (uint8_t pass : {2, 1}) {
                for (size_t b = 0; b < blocks.size(); ++b)
                    if (entry.drawn[b] == pass) lod.appendBlock(b, entry.levels, terrainIndices_);
                if (pass == 2) entry.shadowedIndices = terrainIndices_.size();
            }
            entry.pickedIndices = terrainIndices_.size();
            entry.gpu->pick(terrainIndices_);
        }

        const Material& m = t->material ? *t->material : defaultMaterial_;
        model_.setMaterial(drawnColor(m), Vec4(m.mainTextureScale(), m.mainTextureOffset()));
        glBindTexture(GL_TEXTURE_2D, patterns_.texture(m.pattern));
        const ModelInstance copy{model, Vec4(1)};
        SurfaceVariant variant{.lit = m.shader == ShaderKind::Lit, .shadowed = true,
                               .textured = m.pattern != TexturePattern::None};
        if (entry.shadowedIndices > 0 && model_.use(variant)) entry.gpu->drawPicked(copy, 0, entry.shadowedIndices);
        // The rest lies beyond the map and goes without its lookup. If there is no rest,
        // drawPicked gets a count of 0 and returns.
        variant.shadowed = false;
        if (model_.use(variant))
            entry.gpu->drawPicked(copy, entry.shadowedIndices, entry.pickedIndices - entry.shadowedIndices);
    }
}

void SceneRenderer::drawSprites(World& world, Camera& cam, const Mat4& viewProjection, const Lighting& light) {
    const Renderables& all = renderables(world);
    const Transform& ct = cam.transform();
    const Vec3 eye = ct.position();
    sprite_.use();
    sprite_.set("uViewProjection", viewProjection);
    setFog(sprite_, eye, light.fogMode, light.fogColor, light.fogParams);
    // Sprites may show either side; the next pass turns culling on again.
    glDisable(GL_CULL_FACE);

    // A copy, so that sorting for this camera leaves the shared list as it is.
    std::vector<ParticleSystem*> systems = all.particles;
    std::sort(systems.begin(), systems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
        // Farthest first, so that nearer systems blend over those behind. Whole systems are
        // ordered by their position, not single particles among systems.
        return glm::length(a->transform().position() - eye) > glm::length(b->transform().position() - eye);
    });
    vertices_.clear();
    for (ParticleSystem* p : systems) appendParticles(*p, ct.right(), ct.up(), vertices_);
    sprite_.set("uRound", 1);
    sprites_.draw(vertices_);

    // The scratch list is used twice, so the particles had to be drawn before this. Lines and
    // texts form a second draw because uRound holds for a whole call.
    vertices_.clear();
    for (LineRenderer* l : all.lines) appendLine(*l, eye, vertices_);
    for (TextMesh* t : all.texts) appendText(*t, vertices_);
    sprite_.set("uRound", 0);
    sprites_.draw(vertices_);
}

// Lets the effects paint into one list and draws it in a single call over the finished picture,
// with no depth test. Effects later in the list cover earlier ones.
void SceneRenderer::drawEffects(World& world, int width, int height) {
    painter_.clear();
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    for (ScreenEffect* e : renderables(world).effects) e->paint(painter_, size);
    // With nothing painted, the OpenGL state is left untouched too.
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
