/*
 * Keeps the enabled cameras in the world's shared list and converts between screen pixels and
 * world space. The conversions share two steps: pixelRect() gives the viewport in pixels, and
 * halfExtents() gives the size of the view one metre ahead. A pixel becomes a point on that plane,
 * which the camera's rotation and position carry into the world; worldToScreenPoint() goes the
 * other way. Drawing takes its matrices from here too, with the aspect ratio supplied by the
 * caller.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/GlSpace.h"
#include "engine/render/Renderables.h"
#include "engine/render/RenderCodecs.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void Camera::describe(TypeInfo<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("rect", &Camera::rect);
}

void Camera::onEnable() { enlist(renderables(world()).cameras, this); }
void Camera::onDisable() { delist(renderables(world()).cameras, this); }

Camera* Camera::main(World& world) {
    const auto& cams = renderables(world).cameras;
    std::vector<Camera*> tagged;
    for (Camera* c : cams)
        if (c->gameObject().compareTag("MainCamera")) tagged.push_back(c);
    return tagged.empty() ? firstCreated(cams) : firstCreated(tagged);
}

std::vector<Camera*> Camera::allCameras(World& world) {
    // Sorting works on a copy, so the shared list keeps its own order.
    std::vector<Camera*> out = renderables(world).cameras;
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order() < b->order();
    });
    return out;
}

Vec2 Camera::screenSize() const { return renderables(world()).screenSize; }

Vec4 Camera::pixelRect() const {
    const Vec2 s = screenSize();
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped rather than the size, so a rect reaching past the screen is cut off.
    // On an 800 by 600 screen, x 0.5 with width 1 gives edges 0.5 and 1, hence x 400 and width
    // 400.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // An empty viewport counts as square, which avoids a division by zero.
    return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

namespace {

// Half the view's height and width at one metre in front of the camera.
Vec2 halfExtents(const Camera& cam) {
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value. At
    // 60 degrees h is tan(30), about 0.577.
    const float h = std::tan(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f)) * 0.5f);
    return {h * cam.aspect(), h};
}

// A pixel as -1 ... 1 across the viewport, +y up.
Vec2 toViewport(const Camera& cam, const Vec2& pixel) {
    const Vec4 r = cam.pixelRect();
    if (r.z <= 0 || r.w <= 0) return {0, 0};
    // In an 800 by 600 viewport at the origin, pixel (400, 0) becomes (0, 1), the middle of the
    // top edge.
    return {(pixel.x - r.x) / r.z * 2.0f - 1.0f, 1.0f - (pixel.y - r.y) / r.w * 2.0f};
}

} // namespace

Ray Camera::screenPointToRay(const Vec2& pixel) const {
    const Vec2 v = toViewport(*this, pixel) * halfExtents(*this);
    const Vec3 local(v.x, v.y, 1.0f);
    const Transform& t = transform();
    const Vec3 dir = glm::normalize(t.rotation() * local);
    // local has z 1, so scaling it by nearClipPlane puts the origin on the near plane itself, not
    // at that distance along the slanted ray.
    return {t.position() + t.rotation() * (local * nearClipPlane), dir};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const Vec4 r = pixelRect();
    const Vec2 h = halfExtents(*this);
    // In the camera's own plane the division below would blow up, so the viewport's centre stands
    // in.
    if (std::abs(local.z) < 1e-6f) return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, local.z};
    // Behind the camera the negative z flips both signs, so x and y come out mirrored; callers
    // must check the returned z.
    const Vec2 v(local.x / (local.z * h.x), local.y / (local.z * h.y));
    return {r.x + (v.x + 1.0f) * 0.5f * r.z, r.y + (1.0f - v.y) * 0.5f * r.w, local.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& pixel) const {
    const Vec2 v = toViewport(*this, Vec2(pixel)) * halfExtents(*this);
    const Transform& t = transform();
    // pixel.z is depth along the camera's forward, not the length of the ray, which matches the z
    // that worldToScreenPoint() returns.
    return t.position() + t.rotation() * (Vec3(v.x, v.y, 1.0f) * pixel.z);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return gl_space::viewMatrix(t.position(), t.rotation());
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // The far plane is kept beyond the near one, since equal planes would make the projection
    // divide by zero.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return gl_space::perspective(std::clamp(fieldOfView, 0.01f, 179.0f), aspectRatio, nearPlane, farPlane);
}

} // namespace rr
