#pragma once
#include <string>

namespace rr {

// Where the game keeps its preferences: "$XDG_DATA_HOME/ramprider/prefs.db", or
// "~/.local/share/ramprider/prefs.db" when XDG_DATA_HOME is unset, empty or not an absolute
// path. The home folder is $HOME, else the user's entry in the password database.
std::string defaultPrefsPath();

} // namespace rr
