#pragma once
#include "engine/platform/BasicPlatform.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace rr {

class Log;

// The platform of a desktop Linux machine: memory from /proc/meminfo (or sysconf),
// reachability from the kernel's interface and route tables (see hasInternetRoute), asked
// again at most once a second, and addresses opened with xdg-open.
class DesktopPlatform : public BasicPlatform {
public:
    using Clock = std::chrono::steady_clock;
    // Starts the opener for an address that passed the check; false with `error` when it failed.
    using UrlOpener = std::function<bool(const std::string& url, std::string& error)>;

    struct Options {
        std::string root = "/";  // where proc/ and sys/ are read; tests give a fixture folder
        UrlOpener opener;        // none: xdg-open (startSystemOpener)
        std::function<Clock::time_point()> now;  // none: the steady clock
    };

    explicit DesktopPlatform(Log& log);
    DesktopPlatform(Log& log, Options options);

    int memoryMB() const override;

    // How long a reachability answer is kept: a game asks every frame.
    static constexpr Clock::duration kReachabilityCache = std::chrono::seconds(1);

protected:
    bool reachable() const override;
    bool launch(const std::string& url) override;

private:
    Options options_;
    mutable std::mutex cacheMutex_;
    mutable std::optional<Clock::time_point> checkedAt_;
    mutable bool reachable_ = false;
};

} // namespace rr
