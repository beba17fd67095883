#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// A directional light shining along its object's forward. The first enabled one lights the
// scene and casts the shadows; the sky's sun sits opposite its direction.
class Light : public Behaviour {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
    bool shadows = true;
    // 0 leaves shadowed surfaces fully lit, 1 leaves them with the ambient light only.
    float shadowStrength = 0.75f;
    // How far in front of the main camera shadows reach, in metres.
    float shadowDistance = 80;

    static void describe(TypeInfo<Light>& t);
    // The light of the scene: the first enabled one, or null.
    static Light* main(World& world);

    Vec3 direction() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace rr
