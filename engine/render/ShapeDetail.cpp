#include "engine/render/ShapeDetail.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {
constexpr float kDetailPi = 3.14159265358979f;
constexpr float kMaxStrayPixels = 0.5f;
} // namespace

DetailView perspectiveDetail(const Mat4& viewProjection, const Mat4& projection, float heightPixels, float nearPlane) {
    // projection[1][1] is the cotangent of half the vertical field of view.
    return {viewProjection, projection[1][1] * heightPixels * 0.5f, true, std::max(nearPlane, 1e-4f)};
}

DetailView orthographicDetail(const Mat4& viewProjection, float pixelsPerMetre) {
    return {viewProjection, pixelsPerMetre, false, 1};
}

int roundFacetsFor(float radiusPixels) {
    // A circle drawn with n facets strays r (1 - cos(pi / n)) from its outline at the facets' middles.
    for (int facets : kRoundDetails)
        if (radiusPixels * (1 - std::cos(kDetailPi / static_cast<float>(facets))) <= kMaxStrayPixels) return facets;
    return kRoundFacets;
}

int roundFacetsIn(const DetailView& view, ShapeKind kind, const Mat4& model, const Vec3& boundsCenter,
                  float boundsRadius) {
    const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
    // The round shapes' circles lie across X and Z (a sphere's in every direction), 1 across before scale.
    const float radius = 0.5f * (kind == ShapeKind::Sphere ? std::max({sx, sy, sz}) : std::max(sx, sz));
    float pixels = radius * view.pixelsPerMetre;
    if (view.perspective) {
        const float depth = (view.viewProjection * model * Vec4(boundsCenter, 1)).w;
        pixels /= std::max(depth - boundsRadius * std::max({sx, sy, sz}), view.nearPlane);
    }
    return roundFacetsFor(pixels);
}

float radiusPixels(const DetailView& view, const Vec3& eye, const Vec3& center, float radius) {
    const float pixels = radius * view.pixelsPerMetre;
    return view.perspective ? pixels / std::max(glm::length(center - eye), view.nearPlane) : pixels;
}

int planeCellsFor(const Mat4& model, float fogMetres) {
    if (fogMetres <= 0) return 1;
    constexpr float planeSide = 10;  // before scale
    const float side = planeSide * std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
    const float cells = std::ceil(side * kPlaneCellsPerFog / fogMetres);
    return cells >= static_cast<float>(kPlaneCells) ? kPlaneCells : std::max(1, static_cast<int>(cells));
}

} // namespace rr
