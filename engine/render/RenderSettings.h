#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace rr {

template <class T>
class TypeInfo;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// A scene's ambient light, distance fog and sky, as one component on any object of the
// scene. The first enabled one counts; without one the defaults below hold.
class RenderSettings : public Behaviour {
public:
    Color ambientLight{0.38f, 0.40f, 0.46f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.72f, 0.80f, 0.88f, 1};
    float fogDensity = 0.01f;  // the exponential modes
    float fogStartDistance = 60;  // linear
    float fogEndDistance = 300;
    // The sky cameras clear to; a level switches skies by setting another material here.
    // Null draws the default day sky.
    std::shared_ptr<Material> skybox = std::make_shared<Material>(Material::daySky());
    // The fog takes the sky's horizon colour, so that the far ground fades into the sky.
    bool fogFromSky = false;
    // The scene's light and ambient follow the sky: the directional light's colour times
    // intensity becomes the sky's "_LightColor" times "_LightIntensity", the ambient light
    // its "_AmbientColor" (a night sky lights the ground at night). The light keeps its
    // direction and shadows.
    bool lightFromSky = false;

    static void describe(TypeInfo<RenderSettings>& t);
    // The settings in force: the first enabled RenderSettings, or null for the defaults.
    static RenderSettings* active(World& world);

    void onEnable() override;
    void onDisable() override;
};

} // namespace rr
