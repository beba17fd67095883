#pragma once
#include "engine/platform/Platform.h"

#include <atomic>
#include <mutex>

namespace rr {

class Log;

// The parts every platform shares: the forced-online switch, orientation and its listener,
// the address check with its log line, and the quit request. A platform adds how it detects
// reachability and how it starts the opener.
class BasicPlatform : public Platform {
public:
    bool isOnline() const override;
    void forceOnline(std::optional<bool> online) override;

    Orientation orientation() const override;
    void setOrientation(Orientation orientation) override;
    void setOrientationListener(OrientationListener listener) override;

    bool openUrl(const std::string& url) override;

    void quit() override;
    bool quitRequested() const override;

    // Where refused addresses are logged; none logs nothing.
    void setLog(Log* log);

protected:
    explicit BasicPlatform(Log* log) : log_(log) {}

    Log* log() const;
    // The real answer of isOnline() when it is not forced.
    virtual bool reachable() const = 0;
    // Hands an address that passed the check to the opener.
    virtual bool launch(const std::string& url) = 0;

private:
    mutable std::mutex mutex_;
    Log* log_;
    std::optional<bool> forcedOnline_;
    Orientation orientation_ = Orientation::Landscape;
    OrientationListener listener_;
    std::atomic<bool> quit_{false};
};

} // namespace rr
