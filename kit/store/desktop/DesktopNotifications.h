#pragma once
// Local notifications on the desktop: the freedesktop notification service on the session
// bus, through libnotify. A thread of its own keeps the repeating schedule while the game runs,
// so a slow bus never holds up a frame. Where no notification service answers (headless, CI),
// each schedule logs one clear line and nothing is shown.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kit/store/NotificationService.h"

namespace rr {
class Log;
class World;
} // namespace rr

namespace rr::store {

class DesktopNotifications : public NotificationService {
public:
    // Installs the service as the world's notification service; `log` must outlive it.
    static std::shared_ptr<DesktopNotifications> install(World& world, std::string appName);
    DesktopNotifications(Log& log, std::string appName);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void scheduleRepeating(const RepeatingNotification& notification) override;
    // Notifications shown so far (for tests).
    int shownCount() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        RepeatingNotification notification;
        Clock::time_point due;
        bool reported = false;  // the missing service was logged for this schedule
    };
    void loop();
    bool show(const RepeatingNotification& n, std::string& error);

    Log& log_;
    const std::string appName_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<int, Entry> schedule_;
    bool stopping_ = false;
    int shown_ = 0;
    std::thread thread_;
};

} // namespace rr::store
