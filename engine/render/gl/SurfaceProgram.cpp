#include "engine/render/gl/SurfaceProgram.h"

#include <algorithm>
#include <utility>

#include "engine/render/gl/Shaders.h"

namespace rr {

namespace {

int lightingIndex(const SurfaceVariant& v) { return v.lit ? (v.shadowed ? 2 : 1) : 0; }

std::string variantDefines(const SurfaceVariant& v, int fogMode) {
    auto line = [](const char* name, int value) { return "#define " + std::string(name) + " " + std::to_string(value) + "\n"; };
    return line("LIT", v.lit ? 1 : 0) + line("SHADOWED", v.lit && v.shadowed ? 1 : 0) +
           line("TEXTURED", v.textured ? 1 : 0) + line("FOG_MODE", fogMode);
}

} // namespace

SurfaceProgram::SurfaceProgram(Log& log, std::string name, const char* vertexBody)
    : log_(log), name_(std::move(name)), vertexBody_(vertexBody) {}

SurfaceProgram::Slot& SurfaceProgram::slot(const SurfaceVariant& v, int fogMode) {
    const int fog = std::clamp(fogMode, 0, kFogModes - 1);
    return slots_[static_cast<size_t>((lightingIndex(v) * 2 + (v.textured ? 1 : 0)) * kFogModes + fog)];
}

bool SurfaceProgram::build(const SurfaceVariant& v, int fogMode) {
    Slot& s = slot(v, fogMode);
    if (s.program.valid()) return true;
    if (s.failed) return false;
    const int fog = std::clamp(fogMode, 0, kFogModes - 1);
    const std::string defines = variantDefines(v, fog);
    // Named in the log as, e.g., "model lit shadowed textured fog 1".
    std::string label = name_ + (v.lit ? " lit" : " unlit") + (v.lit && v.shadowed ? " shadowed" : "") +
                        (v.textured ? " textured" : "") + " fog " + std::to_string(fog);
    if (!s.program.build(label,
                         {shaders::kVersion, defines.c_str(), shaders::kFogPrelude, shaders::kSurfaceVertexShading, vertexBody_},
                         {shaders::kVersion, defines.c_str(), shaders::kSurfaceFragment}, log_)) {
        s.failed = true;
        return false;
    }
    s.program.use();
    s.program.set("uPattern", kPatternUnit);
    s.program.set("uShadowMap", kShadowUnit);
    return true;
}

void SurfaceProgram::setFrame(const SurfaceFrame& frame) {
    frame_ = frame;
    ++frameStamp_;
}

void SurfaceProgram::setMaterial(const Color& color, const Vec4& textureTransform) {
    color_ = color;
    textureTransform_ = textureTransform;
    ++materialStamp_;
}

bool SurfaceProgram::use(const SurfaceVariant& v) {
    if (!build(v, frame_.fogMode)) return false;
    Slot& s = slot(v, frame_.fogMode);
    GlProgram& p = s.program;
    p.use();
    // A uniform a variant leaves out has no location, and setting it does nothing.
    if (s.frameStamp != frameStamp_) {
        p.set("uViewProjection", frame_.viewProjection);
        p.set("uLightViewProjection", frame_.lightViewProjection);
        p.set("uLightDirection", frame_.lightDirection);
        p.set("uLightColor", frame_.lightColor);
        p.set("uAmbient", frame_.ambient);
        p.set("uShadowStrength", frame_.shadowStrength);
        p.set("uFogColor", frame_.fogColor);
        p.set("uFogParams", frame_.fogParams);
        p.set("uCameraPosition", frame_.cameraPosition);
        s.frameStamp = frameStamp_;
    }
    if (s.materialStamp != materialStamp_) {
        p.set("uColor", color_);
        p.set("uTextureTransform", textureTransform_);
        s.materialStamp = materialStamp_;
    }
    return true;
}

} // namespace rr
