// Frame cost of the renderer at 1280 x 720 under Xvfb (Mesa's llvmpipe, so the figures are
// CPU time). Without a display each benchmark skips with a message.
//
// - RenderFrame: 500 lit objects casting shadows, two particle systems, fog and the sky.
// - LevelToCube: a shipped level (by its build index, with its game, UI and physics running)
//   ridden by the riding bot, and a trivial lit cube, in turns of 30 frames in one run, so
//   that both meet the same load on a shared machine; reports each one's frame time and the level's as a multiple of the
//   cube's. Arguments: the graphics quality (0 automatic, 1 ... 3), the level's build index
//   and the game mode (0 career, 1 expert: the night sky, 2 flying, 3 superhero).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/PointerRay.h"
#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/common/PrefsKeys.h"
#include "game/vehicle/AutoRider.h"

#ifndef RR_CONTENT_DIR
#define RR_CONTENT_DIR "content"
#endif

namespace rr {
namespace {

// Turns its object, so every frame has moving shadow casters.
struct Spinner : Behaviour {
    void update() override { transform().rotate({0, 90 * world().time().deltaTime, 0}); }
};

// One window for the whole run: each world draws into it in turn. Without a display the
// benchmark is skipped, saying why.
Window* sharedWindow(Log& log, benchmark::State& state) {
    static std::unique_ptr<Window> window =
        Window::open({.title = "render bench", .width = 1280, .height = 720, .vsync = false}, log);
    // Only the first call opens it, so only the first log says why it failed.
    const auto lines = log.captured();
    if (!window)
        state.SkipWithError(("no display" + (lines.empty() ? "" : " (" + lines.front() + ")") + "; run under xvfb-run").c_str());
    return window.get();
}

// A world of its own on fakes, drawn into a shared window.
struct BenchWorld {
    MemoryPrefsStore prefs;
    FakePlatform platform;
    std::unique_ptr<World> world;
    BenchWorld(Log& log, Window& window) {
        world = std::make_unique<World>(prefs, platform, log, 7);
        world->addModule<RenderModule>(*world, window);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
    }
};

void addCamera(World& w, const Vec3& at, const Vec3& lookAt) {
    GameObject& cam = w.createObject("camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(at);
    cam.transform().lookAt(lookAt);
    cam.addComponent<Camera>()->farClipPlane = 400;
}

void buildProps(World& w, bool shadows) {
    addCamera(w, {0, 12, -30}, {0, 0, 10});
    auto* sun = w.createObject("sun").addComponent<Light>();
    sun->transform().setRotation(lookRotation({0.4f, -0.8f, 0.5f}));
    sun->shadows = shadows;
    w.createObject("settings").addComponent<RenderSettings>()->fog = true;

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

// The simplest lit scene: one cube before a plain background, no shadows.
void buildCube(World& w) {
    addCamera(w, {0, 1, -4}, {0, 0, 0});
    Camera* cam = Camera::main(w);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.3f, 0.4f, 0.6f, 1};
    auto* sun = w.createObject("sun").addComponent<Light>();
    sun->transform().setRotation(lookRotation({0.4f, -0.8f, 0.5f}));
    sun->shadows = false;
    GameObject& cube = w.createObject("cube");
    cube.addComponent<MeshRenderer>()->material().setColor({0.8f, 0.3f, 0.2f, 1});
    cube.addComponent<Spinner>();
}

// The level as the game runs it: its input, physics, UI and scene modules, ridden by the
// riding bot, so the frames timed are frames of play (the HUD over the moving course), not
// the objective panel's full-screen dimming over a bike standing at the start.
struct LevelWorld : BenchWorld {
    Registry registry;
    LevelWorld(Log& log, Window& window, int quality, int level, int mode) : BenchWorld(log, window) {
        prefs.setInt(kGraphicsQualityKey, quality);
        prefs.setInt(keys::kMode, mode);
        registerAllTypes(registry);
        World& w = *world;
        w.setComponentCopier(&registry);
        // Input before the render module's, as in the game, so edges clear before events pump.
        w.addModule<Input>();
        w.addModule<PointerRay>(w);
        w.addModule<PhysicsWorld>(w);
        w.addModule<UiModule>(w).attachWindow(window, *w.module<RenderModule>());
        GameObject& bot = w.createObject("AutoRider");
        w.dontDestroyOnLoad(bot);
        bot.addComponent<AutoRider>();
        loaded = w.addModule<SceneManager>(w, registry, RR_CONTENT_DIR).loadSceneNow(level);
    }
    bool loaded = false;
};

void RenderFrame(benchmark::State& state) {
    Log log;
    log.setEcho(false);
    log.startCapture();
    Window* window = sharedWindow(log, state);
    if (!window) return;
    {
        BenchWorld scene(log, *window);
        buildProps(*scene.world, state.range(0) != 0);
        scene.frames(60);  // shaders, meshes, particles warmed up
        for (auto _ : state) scene.frames(1);
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
// Argument 1 draws the light's shadows, 0 leaves them out (what the shadow pass costs).
BENCHMARK(RenderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of the level before the timing starts: the bot has passed the objective and the
// control choice and is riding.
constexpr int kIntoPlay = 300;

void LevelToCube(benchmark::State& state) {
    Log log;
    log.setEcho(false);
    log.startCapture();
    Window* window = sharedWindow(log, state);
    if (!window) return;
    {
        BenchWorld cube(log, *window);
        buildCube(*cube.world);
        const auto index = static_cast<int>(state.range(1));
        LevelWorld level(log, *window, static_cast<int>(state.range(0)), index, static_cast<int>(state.range(2)));
        if (!level.loaded) {
            state.SkipWithError(("the scene of build index " + std::to_string(index) + " did not load").c_str());
            return;
        }
        cube.frames(30);
        level.frames(kIntoPlay);
        using Clock = std::chrono::steady_clock;
        double cubeSeconds = 0, levelSeconds = 0;
        long turns = 0;
        constexpr int kTurn = 30;
        // A software renderer's window shows each frame at the next one's rendering: each turn
        // shows its own last frame, so the other world's turn does not pay for it.
        for (auto _ : state) {
            auto t0 = Clock::now();
            cube.frames(kTurn);
            window->showPendingFrame();
            auto t1 = Clock::now();
            level.frames(kTurn);
            window->showPendingFrame();
            auto t2 = Clock::now();
            cubeSeconds += std::chrono::duration<double>(t1 - t0).count();
            levelSeconds += std::chrono::duration<double>(t2 - t1).count();
            ++turns;
        }
        const double frames = static_cast<double>(turns * kTurn);
        state.counters["cube_ms"] = cubeSeconds * 1000 / frames;
        state.counters["level_ms"] = levelSeconds * 1000 / frames;
        state.counters["level_fps"] = frames / levelSeconds;
        state.counters["ratio"] = levelSeconds / cubeSeconds;
    }
}
// Career level 1 at each quality, career levels 2 and 3 at the automatic quality in both
// modes, then the levels that cost the most: career 5, 6 and 9, flying 4, superhero 3 and 4.
BENCHMARK(LevelToCube)
    ->ArgNames({"quality", "level", "mode"})
    ->Args({0, 1, 0})->Args({1, 1, 0})->Args({2, 1, 0})->Args({3, 1, 0})
    ->Args({0, 1, 1})->Args({0, 2, 0})->Args({0, 2, 1})->Args({0, 3, 0})->Args({0, 3, 1})
    ->Args({0, 5, 0})->Args({0, 6, 0})->Args({0, 9, 0})->Args({0, 23, 2})->Args({0, 14, 3})->Args({0, 15, 3})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace
} // namespace rr
