#pragma once
// The screenshot key a level designer can place in a scene.
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Where screenshots go: the user's pictures folder ($XDG_PICTURES_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs or ~/.config/user-dirs.dirs) when it exists, otherwise the
// game's data folder ($XDG_DATA_HOME/ramprider, beside the preferences).
std::string screenshotFolder();

// When "C" goes down, saves the window at four times its size as a PNG into
// screenshotFolder() and logs "Screenshot saved to <path>".
class screns : public Behaviour {
public:
    static void describe(TypeInfo<screns>& t);
    static constexpr const char* kFileName = "ramprider-screenshot.png";

    void update() override;
};

} // namespace rr
