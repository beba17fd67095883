#pragma once
// The shipped main menu (build index 42) in a world on fakes, with the UI and the scene
// manager, from the preferences a test sets before it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/ui/UiModule.h"
#include "game/common/GameModes.h"
#include "game/menu/MainMenuScript.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {

struct ShippedMenu : LevelWorld {
    UiModule& ui;
    explicit ShippedMenu(const std::map<std::string, int>& prefsBefore = {}, bool online = true)
        : LevelWorld({}), ui(world->addModule<UiModule>(*world)) {
        platform.setOnline(online);
        for (const auto& [key, value] : prefsBefore) prefs.setInt(key, value);
        scenes = &world->addModule<SceneManager>(*world, registry, RR_CONTENT_DIR);
        if (!scenes->loadSceneNow(scene::kMainMenu))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
        frames(1);
    }
    MainMenuScript& menu() { return *world->findObjectOfType<MainMenuScript>(true); }
    void click(const std::string& name) {
        std::string error;
        EXPECT_TRUE(ui.click(name, error)) << error;
        frames(2);
    }
    void tap(Key key) {
        input.setKey(key, true);
        frames(1);
        input.setKey(key, false);
        frames(1);
    }
    int count(const std::string& line) {
        const auto lines = log.captured();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Where the mode selection screen stands after Play.
    void toModes() { menu().playScreenOptions(1); }
};

} // namespace rr::test
