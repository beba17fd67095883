#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace rr {

template <class T>
class TypeInfo;

// What a camera paints before the world: the sky, one colour, or nothing (it draws over the
// cameras of lower depth).
enum class CameraClearFlags { Skybox, SolidColor, Depth };

// A perspective view of the world. Screen positions are in pixels with the origin at the top
// left, like the pointer's.
class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw in increasing depth, each over the ones before.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The part of the screen drawn on: x, y, width, height as fractions, from the top left.
    Vec4 rect{0, 0, 1, 1};

    static void describe(TypeInfo<Camera>& t);

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main(World& world);
    // Every enabled camera in drawing order (by depth; equal depths in creation order).
    static std::vector<Camera*> allCameras(World& world);

    // The screen this camera draws on, in pixels.
    Vec2 screenSize() const;
    // Its viewport in pixels: x, y from the top left, width, height.
    Vec4 pixelRect() const;
    float aspect() const;

    // The ray from the near plane through a screen point.
    Ray screenPointToRay(const Vec2& pixel) const;
    // A world point's screen position in pixels; z is its distance in front of the camera
    // (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The world point at a screen position and a distance `pixel.z` in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& pixel) const;

    // OpenGL matrices for this camera's view of a viewport with `aspectRatio`.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspectRatio) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace rr
