/*
 * Builds the path of the preferences file from the environment, falling back to the password
 * database for the home folder; it only computes a path and creates nothing.
 */
#include "engine/prefs/PrefsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace rr {
namespace {

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives result 0 with found still null, so both are tested. pw_dir
    // points into buffer, so it is copied into the returned path before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

} // namespace

std::string defaultPrefsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG base directory rules say.
    std::filesystem::path dataHome = xdg && *xdg == '/' ? std::filesystem::path(xdg)
                                                        : homeFolder() / ".local" / "share";
    return (dataHome / "ramprider" / "prefs.db").string();
}

} // namespace rr
