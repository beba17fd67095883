#include "app/GameApp.h"

#include <SDL.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <tuple>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/GameDriver.h"
#include "app/PointerRay.h"
#include "app/SystemCursor.h"
#include "app/RegisterAll.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/ads/HouseAdCards.h"
#include "game/play/GameControllerScript.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplaySetup.h"
#include "kit/store/desktop/DesktopNotifications.h"
#include "kit/store/desktop/DesktopReview.h"
#include "game/vehicle/AutoRider.h"

#ifndef RR_CONTENT_DIR
#define RR_CONTENT_DIR "content"
#endif

namespace rr {

namespace {

// Where the review card's button takes the player.
constexpr const char* kStorePage = "https://ramprider.example/store";

// The desktop's own events: Ctrl+Q quits (the window's close button already does, through the
// render module), and the window losing or regaining the focus pauses and resumes the app.
void handleWindowEvent(World& world, const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) world.platform().quit();
    if (e.type != SDL_WINDOWEVENT) return;
    // Through the replays: a replay playing does not hear it, a recording keeps it.
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) applicationPause(world, true);
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) applicationPause(world, false);
}

} // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // The world goes first: its components may still write preferences as they end, and the
    // renderer frees its GPU objects while the window's context still exists.
    driver_.reset();
    world_.reset();
}

void GameApp::addModules() {
    World& w = *world_;
    addReplayModules();
    // Input first: its frame begins before the window pumps events into it.
    Input& input = w.addModule<Input>();
    RenderModule* render = nullptr;
    if (window_) {
        render = &w.addModule<RenderModule>(w, *window_);
        window_->addEventListener([&input](const SDL_Event& e) { input.handleSdlEvent(e); });
        window_->addEventListener([&w](const SDL_Event& e) { handleWindowEvent(w, e); });
        input.openGamepads();
        w.addModule<PointerRay>(w);
        w.addModule<SystemCursor>(w);
    }
    // Bodies drawn between their physics steps where something is drawn at all.
    w.addModule<PhysicsWorld>(w).setInterpolates(!options_.headless);
    UiModule& ui = w.addModule<UiModule>(w);
    if (options_.windowSize) ui.setVirtualScreenSize(Vec2(static_cast<float>(options_.windowSize->first), static_cast<float>(options_.windowSize->second)));
    if (window_) {
        ui.attachWindow(*window_, *render);
        w.addModule<AudioModule>(w);
    }
    scenes_ = &w.addModule<SceneManager>(w, *registry_, contentDir());
}

std::string GameApp::contentDir() const { return options_.contentDir.empty() ? RR_CONTENT_DIR : options_.contentDir; }

bool GameApp::openLogFile() {
    if (options_.logFile.empty()) return true;
    // Each run starts the file afresh: emptied here, then appended to line by line.
    const bool fresh = std::ofstream(options_.logFile, std::ios::trunc).is_open();
    if (fresh && log_.openFile(options_.logFile)) return true;
    std::cerr << "ramprider: cannot write the log file " << options_.logFile << ": " << std::strerror(errno) << "\n";
    return false;
}

bool GameApp::buildWorld() {
    if (!options_.scriptPath.empty()) log_.startCapture();

    prefs_ = SqlitePrefsStore::open(options_.prefsPath.empty() ? defaultPrefsPath() : options_.prefsPath, log_);
    auto platform = std::make_unique<DesktopPlatform>(log_);
    if (options_.online) platform->forceOnline(*options_.online);
    // Every turn of the screen goes into the log, so a headless run shows it as a window would.
    platform->setOrientationListener([&log = log_](Orientation o) {
        log.write(o == Orientation::Portrait ? "Screen orientation: portrait" : "Screen orientation: landscape");
    });
    platform_ = std::move(platform);

    if (!options_.headless) {
        WindowOptions shape;
        if (options_.windowSize) std::tie(shape.width, shape.height) = *options_.windowSize;
        window_ = Window::open(shape, log_);
        if (!window_) {
            log_.write("Running headless instead");
            options_.headless = true;
        }
    }

    registry_ = std::make_unique<Registry>();
    registerAllTypes(*registry_);
    world_ = std::make_unique<World>(*prefs_, *platform_, log_, options_.seed.value_or(0));
    world_->setComponentCopier(registry_.get());
    addModules();
    driver_ = std::make_unique<GameDriver>(*world_, *scenes_, *registry_);

    GameControllerScript::shared(*world_).developerKeys = options_.developerKeys || !options_.scriptPath.empty();
    Navigation::of(*world_).setDebugKeyEnabled(options_.developerKeys);
    addReplayPhase();
    if (options_.autoplay && !player_) {
        GameObject& bot = world_->createObject("AutoRider");
        world_->dontDestroyOnLoad(bot);
        bot.addComponent<AutoRider>();
    }
    ads::HouseAdMode adMode = ads::HouseAdMode::House;
    ads::parseHouseAdMode(options_.ads, adMode);
    ads::HouseAdService::install(*world_, adMode, houseAdCards(contentDir()), options_.seed.value_or(0), window_.get());
    store::DesktopReviewService::install(*world_, kStorePage);
    store::DesktopNotifications::install(*world_, "Ramp Rider");
    for (const auto& [key, value] : options_.prefsToSet) prefs_->setInt(key, value);
    if (player_) ReplayPlayer::prepareWorld(*world_, player_->replay());
    prefs_->commit();
    return scenes_->loadSceneNow(options_.scene);
}

int GameApp::run() {
    if (!openLogFile()) return 2;
    if (!openReplay()) return 5;
    std::unique_ptr<ScenarioRunner> scenario;
    if (!options_.scriptPath.empty()) {
        std::vector<SceneError> errors;
        auto sc = loadScenario(options_.scriptPath, errors);
        if (!sc) {
            for (const SceneError& e : errors) log_.write(e.toString());
            return 2;
        }
        if (!buildWorld()) return finish(3);
        scenario = std::make_unique<ScenarioRunner>(std::move(*sc), *world_, *driver_, std::cout);
    } else if (!buildWorld()) {
        return finish(3);
    }
    const int code = runFrames(scenario.get());
    if (!options_.screenshotPath.empty() && !saveScreenshot()) return finish(code == 0 ? 4 : code);
    return finish(code);
}

bool GameApp::saveScreenshot() {
    RenderModule* render = world_->module<RenderModule>();
    if (!render) {
        // A headless run draws its one frame through a hidden window, off screen where there
        // is no display; its frames ran without one, so the run stays as fast.
        window_ = Window::open(WindowOptions{.vsync = false, .hidden = true, .allowOffscreen = true}, log_);
        if (!window_) {
            log_.write("No screenshot: no display or offscreen context could be opened");
            return false;
        }
        render = &world_->addModule<RenderModule>(*world_, *window_);
        world_->module<UiModule>()->attachWindow(*window_, *render);
    }
    if (!render->screenshot(options_.screenshotPath)) return false;
    log_.write("Screenshot saved to " + options_.screenshotPath);
    return true;
}

int GameApp::runFrames(ScenarioRunner* scenario) {
    using Clock = std::chrono::steady_clock;
    // Headless runs and scenarios step fixed 1/60 s frames, so a run repeats exactly; a
    // window steps the real time between frames.
    const bool fixedFrames = options_.headless || scenario;
    const float fixedFrame = 1.0f / 60.0f;
    long limit = -1;
    if (options_.frames) limit = *options_.frames;
    else if (options_.seconds) limit = static_cast<long>(*options_.seconds * 60.0 + 0.5);
    auto last = Clock::now();
    // --stats: wall and main-thread CPU time from the end of the first frame (the load) on.
    auto statsStart = last;
    timespec cpuStart{};
    long statsFrames = 0;
    for (long n = 0; limit < 0 || n < limit; ++n) {
        if (n == 1) {
            statsStart = Clock::now();
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
        }
        if (scenario) {
            auto status = scenario->beforeFrame();
            if (status == ScenarioRunner::Status::Failed) break;
            if (status == ScenarioRunner::Status::Done && limit < 0 && !window_) break;
        } else if (player_ && player_->done() && !window_) {
            break;
        } else if (limit < 0 && !window_ && !player_) {
            // Headless with nothing to end it: a player started the game where no window can
            // open. Ten seconds of frames show that it runs.
            log_.write("Running 10 s of headless frames");
            limit = 600;
        }
        if (platform_->quitRequested()) break;
        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        if (fixedFrames || !stepWindowReplay()) world_->step(frameDelta(fixedFrames ? fixedFrame : real));
        if (n >= 1) ++statsFrames;
    }
    if (options_.stats && statsFrames > 0) {
        timespec cpuEnd{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
        const double wall = std::chrono::duration<double>(Clock::now() - statsStart).count();
        const double cpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                           static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-9;
        const double frames = static_cast<double>(statsFrames);
        std::printf("Frames: %ld, %.1f fps, %.2f ms per frame, %.2f ms CPU per frame on the main thread\n",
                    statsFrames, frames / wall, wall * 1000 / frames, cpu * 1000 / frames);
    }
    if (!scenario) return reportReplay(0);
    if (scenario->status() == ScenarioRunner::Status::Running) scenario->beforeFrame();
    scenario->endEarly();
    for (const std::string& failure : scenario->failures()) log_.write(failure);
    return scenario->status() == ScenarioRunner::Status::Failed ? 1 : 0;
}

int GameApp::finish(int code) {
    if (world_) {
        finishReplayWrites(*world_);
        prefs_->commit();
    }
    if (options_.dumpPrefs && prefs_)
        for (const auto& [key, value] : prefs_->entries()) std::cout << key << "=" << value << "\n";
    return code;
}

} // namespace rr
