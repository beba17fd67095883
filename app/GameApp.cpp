#include "app/GameApp.h"

#include <iostream>

#include "app/GameDriver.h"
#include "app/RegisterAll.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"

#ifndef RR_CONTENT_DIR
#define RR_CONTENT_DIR "content"
#endif

namespace rr {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // The world goes first: its components may still write preferences as they end.
    world_.reset();
}

bool GameApp::buildWorld() {
    if (!options_.logFile.empty() && !log_.openFile(options_.logFile))
        std::cerr << "ramprider: cannot write the log file " << options_.logFile << "\n";
    if (!options_.scriptPath.empty()) log_.startCapture();

    prefs_ = SqlitePrefsStore::open(options_.prefsPath.empty() ? defaultPrefsPath() : options_.prefsPath, log_);
    auto platform = std::make_unique<DesktopPlatform>(log_);
    if (options_.online) platform->forceOnline(*options_.online);
    platform_ = std::move(platform);

    registry_ = std::make_unique<Registry>();
    registerAllTypes(*registry_);
    world_ = std::make_unique<World>(*prefs_, *platform_, log_, options_.seed.value_or(0));
    world_->setComponentCopier(registry_.get());
    // Input first: its frame begins before anything reads it.
    world_->addModule<Input>();
    const std::string content = options_.contentDir.empty() ? RR_CONTENT_DIR : options_.contentDir;
    scenes_ = &world_->addModule<SceneManager>(*world_, *registry_, content);
    driver_ = std::make_unique<GameDriver>(*world_, *scenes_, *registry_);

    for (const auto& [key, value] : options_.prefsToSet) prefs_->setInt(key, value);
    prefs_->commit();
    return scenes_->loadSceneNow(options_.scene);
}

int GameApp::run() {
    std::unique_ptr<ScenarioRunner> scenario;
    if (!options_.scriptPath.empty()) {
        std::string error;
        auto sc = loadScenario(options_.scriptPath, error);
        if (!sc) {
            std::cerr << error << "\n";
            return 2;
        }
        if (!buildWorld()) return finish(3);
        scenario = std::make_unique<ScenarioRunner>(std::move(*sc), *world_, *driver_);
    } else if (!buildWorld()) {
        return finish(3);
    }
    return finish(runHeadless(scenario.get()));
}

int GameApp::runHeadless(ScenarioRunner* scenario) {
    const float frame = 1.0f / 60.0f;
    long limit = -1;
    if (options_.frames) limit = *options_.frames;
    else if (options_.seconds) limit = static_cast<long>(*options_.seconds * 60.0 + 0.5);
    else if (!options_.headless) {
        // The window is not part of this build yet: show ten seconds of the game in the log.
        log_.write("Running a 10 s headless demo");
        limit = 600;
    }
    for (long n = 0; limit < 0 || n < limit; ++n) {
        if (scenario) {
            auto status = scenario->beforeFrame();
            if (status == ScenarioRunner::Status::Failed) break;
            if (status == ScenarioRunner::Status::Done && limit < 0) break;
        }
        if (platform_->quitRequested()) break;
        world_->step(frame);
    }
    if (!scenario) return 0;
    if (scenario->status() == ScenarioRunner::Status::Running) scenario->beforeFrame();
    scenario->endEarly();
    if (scenario->status() == ScenarioRunner::Status::Failed) {
        log_.write(scenario->failure());
        return 1;
    }
    return 0;
}

int GameApp::finish(int code) {
    if (world_) prefs_->commit();
    if (options_.dumpPrefs && prefs_)
        for (const auto& [key, value] : prefs_->entries()) std::cout << key << "=" << value << "\n";
    return code;
}

} // namespace rr
