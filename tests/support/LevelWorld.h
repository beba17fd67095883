#pragma once
// A level for the game's tests: a world on fakes with every registered type, input, physics when
// asked, the preferences a test sets before the load, and a scene loaded from a content folder
// (or none, for a level the test builds in code).
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "tests/support/TestWorld.h"

namespace rr {

namespace test {

enum class Physics { Off, On };

struct LevelSetup {
    std::string content;  // the content folder; empty: no scene is loaded
    int buildIndex = 1;
    Physics physics = Physics::Off;
    std::map<std::string, int> prefs;  // written before the scene loads
};

// Comes first among the bases, so that the registry outlives the world, which copies through it.
struct LevelRegistry {
    Registry registry;
    LevelRegistry();
};

struct LevelWorld : LevelRegistry, TestWorld {
    Input& input;
    PhysicsWorld* physics = nullptr;  // with Physics::On
    SceneManager* scenes = nullptr;   // with content

    // A failed load is a test failure that shows the loader's errors.
    explicit LevelWorld(const LevelSetup& setup);

    void seconds(float s);  // in frames of 1/60 s

    // Any live object of the scene by name, active or not (null when there is none).
    GameObject* find(const std::string& name);
    GameObject& object(const std::string& name);
    bool shown(const std::string& name);
    std::string text(const std::string& name);
    float timeScale();

    // The level controller, its state, and the way from the objective through a chosen control
    // scheme into play.
    GameControllerScript& gc();
    GameState state();
    void play(int scheme = 0);

    // The bike the level controller spawned, and its body.
    GameObject& bike();
    Rigidbody& bikeBody();
    // Puts the bike at `position`, turned `yaw` degrees to the right of +Z, moving at `velocity`
    // and not turning.
    void placeBike(const Vec3& position, float yaw = 0, const Vec3& velocity = Vec3(0));
};

} // namespace test
} // namespace rr
