#pragma once
// The goals and hazards level (goals_fixtures/content) with physics: a level controller whose
// bike is a floating box the tests place, turn and push into the triggers along the course.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/RegisterAll.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

// Where the fixture's goals and hazards stand.
namespace course {
inline const Vec3 kFinish{0, 0, 0};
inline const Vec3 kReverseZone{20, 0, 0};
inline const Vec3 kFinale{40, 0, 0};
inline const Vec3 kStars[] = {{60, 0, 0}, {65, 0, 0}, {70, 0, 0}};
inline const Vec3 kWater{0, 0, 40};  // the fence stands just behind it, at z 44
inline const Vec3 kCliff{40, 0, 40};
inline const Vec3 kBarrel{60, 0, 40};
inline const Vec3 kTrailerDeck{80, 0, 40};
inline const Vec3 kCoin1{0, 0, 80};
inline const Vec3 kLogger{20, 0, 80};
} // namespace course

struct GoalsLevel : TestWorld {
    Registry registry;
    PhysicsWorld& physics = world->addModule<PhysicsWorld>(*world);

    explicit GoalsLevel(int gameMode = 0, int cash = 0) {
        registerAllTypes(registry);
        world->addModule<Input>();
        auto& scenes = world->addModule<SceneManager>(*world, registry, RR_TEST_DATA_DIR "/goals_fixtures/content");
        prefs.setInt("mode", gameMode);
        prefs.setInt("Cash", cash);
        if (!scenes.loadSceneNow(1))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
    }

    GameControllerScript& gc() { return *world->findObjectOfType<GameControllerScript>(true); }
    GameState state() { return gc().currentState; }
    // Any live object of the scene by name, active or not (null when there is none).
    GameObject* find(const std::string& name) {
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isTemplate() && !o->destroyed()) return o.get();
        return nullptr;
    }
    GameObject& object(const std::string& name) {
        GameObject* o = find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : *world->objects().front();
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return object(name).getComponent<ui::Text>()->text; }

    // From the objective through the button scheme into play.
    void play() {
        frames(1);
        gc().GameplayButtons(0);
        gc().selectControls(0);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

    GameObject& bike() { return *gc().playerRef; }
    Rigidbody& bikeBody() { return *bike().getComponent<Rigidbody>(); }
    // Puts the bike at `position`, turned `yaw` degrees to the right of +Z, at rest.
    void placeBike(const Vec3& position, float yaw = 0, const Vec3& velocity = {0, 0, 0}) {
        bike().transform().setPositionAndRotation(position, fromEuler({0, yaw, 0}));
        bikeBody().setVelocity(velocity);
        bikeBody().setAngularVelocity({0, 0, 0});
    }
    // Somewhere nothing is.
    void parkBikeAway() { placeBike({0, 0, -100}); }
    int cash() { return prefs.getInt("Cash"); }
    float timeScale() { return world->time().timeScale; }
};

} // namespace rr::test
