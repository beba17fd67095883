#pragma once
// A level scene loaded from the fixture content, with the level controller and its panels.
#include <map>
#include <string>

#include "app/RegisterAll.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/play/GameControllerScript.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

struct Level : TestWorld {
    Registry registry;
    Input* input = nullptr;
    SceneManager* scenes = nullptr;

    explicit Level(int buildIndex, const std::map<std::string, int>& prefsBefore = {}) {
        registerAllTypes(registry);
        input = &world->addModule<Input>();
        scenes = &world->addModule<SceneManager>(*world, registry, RR_TEST_DATA_DIR "/fixtures/content");
        for (const auto& [k, v] : prefsBefore) prefs.setInt(k, v);
        if (!scenes->loadSceneNow(buildIndex))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
    }

    GameControllerScript& gc() { return *world->findObjectOfType<GameControllerScript>(true); }
    // Any object of the running scene by name, active or not.
    GameObject& object(const std::string& name) {
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isTemplate() && !o->destroyed()) return *o;
        ADD_FAILURE() << "no object " << name;
        return *world->objects().front();
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return object(name).getComponent<ui::Text>()->text; }
    float timeScale() { return world->time().timeScale; }
    // From the objective through a chosen control scheme into play.
    void play(int scheme = 0) {
        frames(1);
        gc().GameplayButtons(0);
        gc().selectControls(scheme);
    }
};

} // namespace rr::test
