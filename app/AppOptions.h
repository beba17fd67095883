#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rr {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int scene = 0;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string prefsPath;  // empty: the default location
    std::optional<bool> online;
    std::vector<std::pair<std::string, int>> prefsToSet;
    std::string scriptPath;
    std::optional<unsigned> seed;
    std::string logFile;
    bool dumpPrefs = false;
    bool developerKeys = false;
    bool autoplay = false;
    std::string screenshotPath;
    std::string contentDir;
    std::string ads = "house";  // the ad service: house, fill (every load at once) or fail
    bool stats = false;
    std::string replayPath;  // a replay file to play instead of the player's input
    std::string replayDir;   // where runs are recorded (default: beside the preferences store)
    // The window's size, and the screen a headless run lays its UI out for (1280x720 unset).
    std::optional<std::pair<int, int>> windowSize;
};

// Parses the command line. Returns the options, or sets `exitCode` (0 after --help, 2 for a
// bad argument, with the message already printed) and returns nothing.
std::optional<AppOptions> parseAppOptions(int argc, char** argv, int& exitCode);

} // namespace rr
