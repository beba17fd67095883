#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/Log.h"

namespace rr {

class PrefsStore;
class Platform;
class Registry;
class World;
class Window;
class SceneManager;
class ScenarioRunner;
class ScenarioDriver;
class ReplayPlayer;
struct Replay;

// One run of the game: builds the services and the world the options ask for, loads the first
// scene and runs frames until the run ends: in a window at the display's rate, or headless in
// fixed 1/60 s frames. Exit codes: 0 done, 1 a scenario check failed, 2 a malformed scenario
// or a log file that cannot be written, 3 the first scene could not be loaded, 4 the
// screenshot could not be saved, 5 a headless replay cannot be played (unreadable, or of other
// content or another bike; a window shows why and starts the game as usual), 6 a headless
// replay did not come to what its recording did.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int run();

private:
    bool openLogFile();
    bool buildWorld();
    bool saveScreenshot();
    void addModules();
    int runFrames(ScenarioRunner* scenario);
    int finish(int code);
    // Replays (GameAppReplay.cpp): the file --replay names, read and checked before the world
    // is built; the recorder or the player, added before the input; the frame time to step.
    bool openReplay();
    void addReplayModules();
    void addReplayPhase();
    float frameDelta(float otherwise) const;
    // A display frame of a replay in the window, at the replay bar's speed; false when no
    // replay is playing there.
    bool stepWindowReplay();
    void jumpBack(ReplayPlayer& player);
    int reportReplay(int code);
    std::string replayFolder() const;
    std::string contentDir() const;

    AppOptions options_;
    // Declared in the order they must outlive each other: the world goes first, the window
    // (whose GL context the renderer's resources need) and the services after it.
    Log log_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    std::unique_ptr<ScenarioDriver> driver_;
    SceneManager* scenes_ = nullptr;
    std::unique_ptr<Replay> replay_;  // the run --replay plays, until the player takes it
    std::string refusedReplay_;       // why the window's --replay does not play, to show there
    ReplayPlayer* player_ = nullptr;
};

} // namespace rr
