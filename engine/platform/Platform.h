#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rr {

enum class Orientation { Landscape, Portrait };

// What the game asks of the device it runs on. Every call is safe from any thread; the
// orientation listener runs on the thread that changed the orientation.
class Platform {
public:
    using OrientationListener = std::function<void(Orientation)>;

    virtual ~Platform() = default;

    // Total system memory in megabytes, as the operating system reports it.
    virtual int memoryMB() const = 0;

    // Whether the internet is reachable by any network; nothing is sent to find out.
    virtual bool isOnline() const = 0;
    // Forces isOnline() to answer `online` (command line, scenarios, tests); nullopt goes back
    // to real detection.
    virtual void forceOnline(std::optional<bool> online) = 0;

    virtual Orientation orientation() const = 0;
    // Changes the screen orientation; the listener hears of every actual change.
    virtual void setOrientation(Orientation orientation) = 0;
    // The one listener (the app, which logs each turn); replaces any earlier.
    virtual void setOrientationListener(OrientationListener listener) = 0;

    // Opens an http:// or https:// address with the system's opener. Anything else is refused
    // and logged as "Refused to open address: <address>". False when refused or not started.
    virtual bool openUrl(const std::string& url) = 0;

    // Asks the app to end after this frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

} // namespace rr
