#pragma once
// The shipped menu scenes (the main menu at build index 42, the boot scene) in a world on
// fakes, with the UI and the scene manager, from the preferences a test sets before they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/ui/UiModule.h"
#include "game/common/GameModes.h"
#include "game/menu/MainMenuScript.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {

// A shipped scene by its build index, loaded at once, with the helpers the menu tests share.
struct ShippedScene : LevelWorld {
    UiModule& ui;
    ShippedScene(int buildIndex, const std::map<std::string, int>& prefsBefore, bool online = true)
        : LevelWorld({}), ui(world->addModule<UiModule>(*world)) {
        platform.setOnline(online);
        for (const auto& [key, value] : prefsBefore) prefs.setInt(key, value);
        scenes = &world->addModule<SceneManager>(*world, registry, RR_CONTENT_DIR);
        if (!scenes->loadSceneNow(buildIndex))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
        frames(1);
    }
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
    bool logged(const std::string& part) {
        const auto lines = log.captured();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

struct ShippedMenu : ShippedScene {
    explicit ShippedMenu(const std::map<std::string, int>& prefsBefore = {}, bool online = true)
        : ShippedScene(scene::kMainMenu, prefsBefore, online) {}
    MainMenuScript& menu() { return *world->findObjectOfType<MainMenuScript>(true); }
    // Where the mode selection screen stands after Play.
    void toModes() { menu().playScreenOptions(1); }
};

} // namespace rr::test
