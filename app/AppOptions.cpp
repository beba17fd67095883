/*
 * Turns the command line into an AppOptions in two passes. CLI11 goes first: it writes flags and
 * paths straight into the options and refuses pairs that exclude each other, while numbers,
 * settings and the window size only land in local strings. The stricter parsers here then read
 * those strings, once the parse has succeeded. Both passes refuse bad input the same way, with a
 * message on stderr and exit code 2, and `exitCode` stays untouched when options are returned.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>

namespace rr {
namespace {

// The longest run the command line may ask for: a day of 1/60 s frames. Longer asks are
// typing mistakes, and far longer ones would overflow the frame count.
constexpr long kMaxFrames = 24L * 3600 * 60;

// A whole number in decimal (no octal "010", no hex, no sign unless allowed) within bounds.
template <class T>
bool decimal(const std::string& text, T low, T high, T& out) {
    // from_chars skips no spaces and takes no plus sign, and a minus only for a signed type. The
    // `end` test refuses leftovers such as the x of "12x", and `out` is written only on success,
    // so a caller's default survives a refusal.
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// KEY=VALUE with a 32-bit integer value; the key may hold any character but '='.
bool parseSetting(const std::string& text, std::pair<std::string, int>& out) {
    // Splitting at the last '=' makes "a=b=3" the key "a=b" with the value 3. A text whose only
    // '=' comes first has no key and is refused; "k=" fails in decimal, which takes no empty text.
    const size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) return false;
    int v = 0;
    if (!decimal(text.substr(eq + 1), INT32_MIN, INT32_MAX, v)) return false;
    out = {text.substr(0, eq), v};
    return true;
}

// Reads the options whose values CLI11 would take in other bases or let overflow; an empty
// string is the message of a bad value.
std::string readNumbers(const std::string& scene, const std::string& frames, const std::string& seconds,
                        const std::string& seed, AppOptions& o) {
    // Empty text stands for an option not given, here and below, so its default stays.
    if (!scene.empty() && !decimal(scene, 0, INT32_MAX, o.scene))
        return "--scene expects a build index (a whole number from 0), got: " + scene;
    if (!frames.empty()) {
        long n = 0;
        if (!decimal(frames, 1L, kMaxFrames, n))
            return "--frames expects a whole number from 1 to " + std::to_string(kMaxFrames) + ", got: " + frames;
        o.frames = n;
    }
    if (!seconds.empty()) {
        double s = 0;
        auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), s);
        // The same cap as for frames, in seconds: 5184000 / 60 = 86400.
        const double most = static_cast<double>(kMaxFrames) / 60.0;
        // from_chars also reads "inf" and "nan" as doubles. NaN would slip through both
        // comparisons, which are false for it, so isfinite has to catch it.
        if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(s) || s <= 0 || s > most)
            return "--seconds expects a number of seconds above 0 and at most " + std::to_string(static_cast<long>(most)) +
                   ", got: " + seconds;
        o.seconds = s;
    }
    if (!seed.empty()) {
        unsigned v = 0;
        // The type is unsigned, so "-1" is refused here instead of wrapping round to 4294967295.
        if (!decimal(seed, 0u, UINT32_MAX, v)) return "--seed expects a whole number from 0 to 4294967295, got: " + seed;
        o.seed = v;
    }
    return {};
}

} // namespace

std::optional<AppOptions> parseAppOptions(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App app{"Ramp Rider: a motorbike stunt game."};
    app.add_flag("--headless", o.headless, "Run without a window: fixed 1/60 s frames as fast as possible");
    std::string scene, frames, seconds, seed;
    app.add_option("--scene", scene, "Build index of the first scene (default 0)")->type_name("INDEX");
    auto* framesOpt = app.add_option("--frames", frames, "End the run after N frames")->type_name("N");
    auto* secondsOpt = app.add_option("--seconds", seconds, "End the run after S seconds of frames")->type_name("S");
    // Giving both is a parse error, so the run never has to choose between two lengths.
    framesOpt->excludes(secondsOpt);
    app.add_option("--prefs", o.prefsPath, "Preferences store file (default under $XDG_DATA_HOME/ramprider/)");
    // Two plain flags, folded into the optional after the parse: with neither given `o.online`
    // stays empty, which is different from false.
    bool online = false, offline = false;
    auto* onOpt = app.add_flag("--online", online, "Treat the internet as reachable");
    auto* offOpt = app.add_flag("--offline", offline, "Treat the internet as unreachable");
    onOpt->excludes(offOpt);
    std::vector<std::string> settings;
    // A vector option would otherwise swallow the plain arguments that follow it; with extra
    // arguments off, each --set takes one KEY=VALUE.
    app.add_option("--set", settings, "Write a preference before the first scene loads (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    app.add_option("--script", o.scriptPath, "Run a scenario file");
    app.add_option("--seed", seed, "Seed of the random source")->type_name("N");
    app.add_option("--log-file", o.logFile, "Also write the log to this file (started afresh each run)");
    app.add_flag("--dump-prefs", o.dumpPrefs, "Print every preference, sorted by key, at the end");
    app.add_flag("--developer-keys", o.developerKeys, "Switch on the testing keys (C held clears a level); on in scenario runs");
    app.add_flag("--autoplay", o.autoplay, "Let the riding bot play the level; the run ends when the level does");
    app.add_option("--screenshot", o.screenshotPath, "Save a PNG of the window when the run ends (headless runs too)");
    app.add_option("--ads", o.ads, "Ad service: house (as shipped), fill (every load filled at once) or fail")
        ->check(CLI::IsMember({"house", "fill", "fail"}));
    app.add_option("--content", o.contentDir, "Folder of the game's content (default: the built-in one)");
    app.add_option("--replay", o.replayPath, "Play a replay file (a recorded level run) instead of the player's input")
        ->type_name("FILE");
    app.add_option("--replay-dir", o.replayDir, "Folder for recorded runs (default: $XDG_DATA_HOME/ramprider/replays)")
        ->type_name("DIR");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Size of the window, and of a headless run's screen (default 1280x720)")
        ->type_name("WxH");
    app.add_flag("--stats", o.stats, "Print the frame rate and the CPU time per frame when the run ends");

    auto refuse = [&](const std::string& message) {
        std::cerr << "ramprider: " << message << "\nRun with --help for the options.\n";
        exitCode = 2;
        return std::nullopt;
    };
    // CallForHelp derives from ParseError, so its handler must come first, or --help would be
    // reported as an error with exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
    if (std::string bad = readNumbers(scene, frames, seconds, seed, o); !bad.empty()) return refuse(bad);
    if (!windowSize.empty()) {
        // "1280x720" splits at the first x into 1280 and 720; in "1280x720x2" the second part is
        // "720x2", which decimal refuses.
        const size_t x = windowSize.find('x');
        int w = 0, h = 0;
        if (x == std::string::npos || !decimal(windowSize.substr(0, x), 64, 16384, w) ||
            !decimal(windowSize.substr(x + 1), 64, 16384, h))
            return refuse("--window-size expects WIDTHxHEIGHT in pixels, each from 64 to 16384, got: " + windowSize);
        o.windowSize = std::pair{w, h};
    }
    for (const std::string& s : settings) {
        std::pair<std::string, int> kv;
        if (!parseSetting(s, kv)) return refuse("--set expects KEY=VALUE with a whole number value, got: " + s);
        o.prefsToSet.push_back(kv);
    }
    if (online) o.online = true;
    if (offline) o.online = false;
    return o;
}

} // namespace rr
