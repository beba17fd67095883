#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

namespace rr {
namespace {

// KEY=VALUE with a 32-bit integer value; the key may hold any character but '='.
bool parseSetting(const std::string& text, std::pair<std::string, int>& out) {
    const size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) return false;
    const std::string value = text.substr(eq + 1);
    int v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty()) return false;
    out = {text.substr(0, eq), v};
    return true;
}

} // namespace

std::optional<AppOptions> parseAppOptions(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App app{"Ramp Rider: a motorbike stunt game."};
    app.add_flag("--headless", o.headless, "Run without a window: fixed 1/60 s frames as fast as possible");
    app.add_option("--scene", o.scene, "Build index of the first scene (default 0)")->check(CLI::NonNegativeNumber);
    long frames = 0;
    double seconds = 0;
    auto* framesOpt = app.add_option("--frames", frames, "End the run after N frames")->check(CLI::PositiveNumber);
    auto* secondsOpt = app.add_option("--seconds", seconds, "End the run after S seconds of frames")->check(CLI::PositiveNumber);
    framesOpt->excludes(secondsOpt);
    app.add_option("--prefs", o.prefsPath, "Preferences store file (default under $XDG_DATA_HOME/ramprider/)");
    bool online = false, offline = false;
    auto* onOpt = app.add_flag("--online", online, "Treat the internet as reachable");
    auto* offOpt = app.add_flag("--offline", offline, "Treat the internet as unreachable");
    onOpt->excludes(offOpt);
    std::vector<std::string> settings;
    app.add_option("--set", settings, "Write a preference before the first scene loads (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    app.add_option("--script", o.scriptPath, "Run a scenario file")->check(CLI::ExistingFile);
    unsigned seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--log-file", o.logFile, "Also write the log to this file");
    app.add_flag("--dump-prefs", o.dumpPrefs, "Print every preference, sorted by key, at the end");
    app.add_flag("--developer-keys", o.developerKeys, "Switch on the testing keys (C held clears a level); on in scenario runs");
    app.add_flag("--autoplay", o.autoplay, "Let the riding bot play the level; the run ends when the level does");
    app.add_option("--screenshot", o.screenshotPath, "Save a PNG of the window when the run ends");
    app.add_option("--content", o.contentDir, "Folder of the game's content (default: the built-in one)");
    app.add_flag("--stats", o.stats, "Print the frame rate and the CPU time per frame when the run ends");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "ramprider: " << e.what() << "\nRun with --help for the options.\n";
        exitCode = 2;
        return std::nullopt;
    }
    for (const std::string& s : settings) {
        std::pair<std::string, int> kv;
        if (!parseSetting(s, kv)) {
            std::cerr << "ramprider: --set expects KEY=VALUE with a whole number value, got: " << s << "\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.prefsToSet.push_back(kv);
    }
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    if (online) o.online = true;
    if (offline) o.online = false;
    if (*seedOpt) o.seed = seed;
    return o;
}

} // namespace rr
