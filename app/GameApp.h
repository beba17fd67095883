#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Log.h"

namespace rr {

class PrefsStore;
class Platform;
class Registry;
class World;
class SceneManager;
class ScenarioRunner;
class ScenarioDriver;

// One run of the game: builds the services and the world the options ask for, loads the first
// scene and runs frames until the run ends. Exit codes: 0 done, 1 a scenario check failed,
// 2 a malformed scenario, 3 the first scene could not be loaded.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int run();

private:
    bool buildWorld();
    int runHeadless(ScenarioRunner* scenario);
    int finish(int code);

    AppOptions options_;
    Log log_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<ScenarioDriver> driver_;
    SceneManager* scenes_ = nullptr;
};

} // namespace rr
