#pragma once
// Props that move a texture rather than themselves: a scrolling glow and a radial gauge.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class Material;
class MeshRenderer;

// Scrolls the "_MainTex" texture of its object's own material by 0.1 units per second on both
// axes.
class RotateGlow : public Behaviour {
public:
    static void describe(TypeInfo<RotateGlow>& t);

    void start() override;
    void update() override;

private:
    std::shared_ptr<Material> mat;  // the object's own material instance, taken at start
    Vec2 rate{1, 1};
    Vec2 val{0, 0};
};

// A radial marker: `angle` (degrees) picks the vertical texture offset of `helper`'s
// material, `range` sets the size of `diameter` (twice the range on every axis). Each is
// applied when it changes.
class RadialAngler : public Behaviour {
public:
    static void describe(TypeInfo<RadialAngler>& t);

    float angle = 360;
    float range = 1;
    Ref<Transform> diameter;
    Ref<MeshRenderer> helper;

    void start() override;
    void update() override;

private:
    void applyRange();

    float oldAngle = 360;
    float oldRange = 1;
};

} // namespace rr
