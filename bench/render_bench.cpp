// Frame cost of the renderer at 1280 x 720: 500 lit objects casting shadows, two particle
// systems, fog and the sky, drawn and swapped each frame (under Xvfb: Mesa's llvmpipe, so the
// figures are CPU time). Without a display the benchmark skips with a message.
//
// Not yet measured here: the UI canvases drawn over the world, which engine/ui adds as an
// overlay of the render module; add one to this fixture once it draws.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

namespace rr {
namespace {

// Turns its object, so every frame has moving shadow casters.
struct Spinner : Behaviour {
    void update() override { transform().rotate({0, 90 * world().time().deltaTime, 0}); }
};

struct Scene {
    Log log;
    std::unique_ptr<Window> window;  // outlives the world and its render module
    MemoryPrefsStore prefs;
    FakePlatform platform;
    std::unique_ptr<World> world;
    RenderModule* render = nullptr;

    explicit Scene(bool shadows) {
        log.setEcho(false);
        log.startCapture();
        window = Window::open({.title = "render bench", .width = 1280, .height = 720, .vsync = false}, log);
        if (!window) return;
        world = std::make_unique<World>(prefs, platform, log, 7);
        render = &world->addModule<RenderModule>(*world, *window);
        build(shadows);
    }
    ~Scene() { world.reset(); }

    void build(bool shadows) {
        World& w = *world;
        GameObject& cam = w.createObject("camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 12, -30});
        cam.transform().lookAt(Vec3(0, 0, 10));
        cam.addComponent<Camera>()->farClipPlane = 400;
        auto* sun = w.createObject("sun").addComponent<Light>();
        sun->transform().setRotation(lookRotation({0.4f, -0.8f, 0.5f}));
        sun->shadows = shadows;
        auto* settings = w.createObject("settings").addComponent<RenderSettings>();
        settings->fog = true;

        GameObject& ground = w.createObject("ground");
        ground.transform().setLocalScale({10, 1, 10});
        auto* g = ground.addComponent<MeshRenderer>();
        g->shape = ShapeKind::Plane;
        g->material().pattern = TexturePattern::Checker;
        g->material().setMainTextureScale({20, 20});

        const ShapeKind kinds[] = {ShapeKind::Cube, ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Capsule, ShapeKind::Wedge};
        auto shared = std::make_shared<Material>();
        shared->pattern = TexturePattern::Noise;
        for (int i = 0; i < 500; ++i) {
            GameObject& o = w.createObject("prop");
            o.transform().setPosition({static_cast<float>(i % 25) * 3 - 36, 1, static_cast<float>(i / 25) * 3 - 10});
            auto* r = o.addComponent<MeshRenderer>();
            r->shape = kinds[i % 5];
            if (i % 4 == 0) r->material().setColor({0.3f + 0.02f * static_cast<float>(i % 30), 0.4f, 0.8f, 1});
            else r->setSharedMaterial(shared);
            if (i % 10 == 0) o.addComponent<Spinner>();
        }
        for (float x : {-10.0f, 10.0f}) {
            GameObject& fx = w.createObject("sparks");
            fx.transform().setPosition({x, 2, 0});
            fx.transform().setEulerAngles({-80, 0, 0});
            auto* ps = fx.addComponent<ParticleSystem>();
            ps->rateOverTime = 100;
            ps->startLifetime = 2;
            ps->gravityModifier = 0.5f;
        }
    }
};

// Argument 1 draws the light's shadows, 0 leaves them out (what the shadow pass costs).
void RenderFrame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    if (!scene.window) {
        state.SkipWithError(("no display (" + scene.log.captured().front() + "); run under xvfb-run").c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) scene.world->step(1.0f / 60.0f);  // shaders, meshes, particles warmed up
    for (auto _ : state) scene.world->step(1.0f / 60.0f);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace rr
