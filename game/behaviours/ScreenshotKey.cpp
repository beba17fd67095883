/*
 * Saves a picture of the window when a key goes down. update asks screenshotFolder for the target
 * on each press, so a changed folder setting in the user-dirs file is picked up while the game
 * runs. The two pictures folders count only if they already exist; the fallback beside the
 * preferences is taken unchecked and created when needed.
 */
#include "game/behaviours/ScreenshotKey.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/TypeInfo.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// Refuses relative paths, which would depend on the working directory. The error_code overload
// makes a failed lookup return false instead of throwing.
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return p.is_absolute() && fs::is_directory(p, ec);
}

// The pictures folder named in a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
fs::path picturesFromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path file;
    if (config && *config == '/') file = fs::path(config) / "user-dirs.dirs";
    else if (home && *home == '/') file = fs::path(home) / ".config" / "user-dirs.dirs";
    else return {};
    std::ifstream in(file);
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key test comes first: an empty line fails it, so back() is never called on an empty
        // string.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        // Drops the 18 characters of the key and the closing quote: a 33-character line holding
        // $HOME/Pictures leaves 33 - 18 - 1 = 14 characters.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            // Without an absolute HOME the value cannot be expanded; the empty path returned fails
            // isFolder, and the fallback is used.
            if (!home || *home != '/') return {};
            value = home + value.substr(5);
        }
        return value;
    }
    return {};
}

} // namespace

std::string screenshotFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && isFolder(pictures)) return pictures;
    if (const fs::path named = picturesFromUserDirs(); isFolder(named)) return named.string();
    return fs::path(defaultPrefsPath()).parent_path().string();
}

void screns::describe(TypeInfo<screns>&) {}

void screns::update() {
    const Input* in = world().module<Input>();
    if (!in || !in->getKeyDown(Key::C)) return;
    RenderModule* render = world().module<RenderModule>();
    if (!render) {
        world().log().write("No screenshot: nothing is drawn in this run");
        return;
    }
    const fs::path folder = screenshotFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = (folder / kFileName).string();
    if (render->screenshot(path, 4)) world().log().write("Screenshot saved to " + path);
}

} // namespace rr
