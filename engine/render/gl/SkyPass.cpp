#include "engine/render/gl/SkyPass.h"

#include "engine/render/gl/Shaders.h"

namespace rr {

namespace {

// Apart from the units whose sampler objects (mipmapped, repeating) would override the cube's.
constexpr GLint kSkyUnit = 2;

} // namespace

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::build(Log& log) {
    using namespace shaders;
    bool ok = plain_.build("sky", {kSkyVertex}, {kSkyPrelude, kSkyLights, kSkyFragment}, log);
    ok = starry_.build("starry sky", {kSkyVertex}, {kSkyPrelude, kSkyStars, kSkyLights, kSkyFragment}, log) && ok;
    ok = texture_.build(log) && ok;
    glGenVertexArrays(1, &vao_);
    for (GlProgram* p : {&plain_, &starry_})
        if (p->valid()) {
            p->use();
            p->set("uSky", kSkyUnit);
        }
    return ok;
}

void SkyPass::draw(const Mat4& viewProjection, const SkyLook& look, const Vec3& towardsSun, const Vec3& sunColor) {
    glBindVertexArray(vao_);
    texture_.update(look.base);
    GLint activeUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0 + kSkyUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_.texture());
    glActiveTexture(static_cast<GLenum>(activeUnit));

    GlProgram& p = look.starDensity > 0 ? starry_ : plain_;
    p.use();
    p.set("uSkyRays", skyRays(viewProjection, look.rotation));
    setSkyLightUniforms(p, look, towardsSun, sunColor);
    // At the far plane behind everything: the depth test leaves what the scene covers.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

} // namespace rr
