/*
 * Shows scheduled notices from a worker thread. scheduleRepeating() stores an entry by id and
 * wakes loop(), which sleeps until the earliest due time, shows the notice through libnotify, then
 * sets the next due time or drops the entry. One mutex guards the schedule, the shown count and
 * the stop flag; it is released while show() runs.
 */
#include "kit/store/desktop/DesktopNotifications.h"

#include <libnotify/notify.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rr::store {

std::shared_ptr<DesktopNotifications> DesktopNotifications::install(World& world, std::string appName) {
    auto s = std::make_shared<DesktopNotifications>(world.log(), std::move(appName));
    installNotificationService(world, s);
    return s;
}

// The thread uses the other members as soon as it starts, so thread_ must stay the last one
// declared.
DesktopNotifications::DesktopNotifications(Log& log, std::string appName)
    : log_(log), appName_(std::move(appName)), thread_([this] { loop(); }) {}

DesktopNotifications::~DesktopNotifications() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the loop cannot test the flag, miss this wake and then sleep on.
        stopping_ = true;
        wake_.notify_one();
    }
    thread_.join();
}

void DesktopNotifications::scheduleRepeating(const RepeatingNotification& n) {
    std::lock_guard lock(mutex_);
    // A negative delay counts as 0. The new Entry also resets `reported`, so a replaced schedule
    // can log a failure again.
    schedule_[n.id] = Entry{n, Clock::now() + std::chrono::seconds(std::max(0, n.delaySeconds))};
    wake_.notify_one();
}

int DesktopNotifications::shownCount() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

void DesktopNotifications::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        auto next = schedule_.end();
        for (auto it = schedule_.begin(); it != schedule_.end(); ++it)
            if (next == schedule_.end() || it->second.due < next->second.due) next = it;
        if (next == schedule_.end()) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < next->second.due) {
            // A new schedule or the destructor can end this wait early, so the loop picks the
            // earliest entry again.
            wake_.wait_until(lock, next->second.due);
            continue;
        }
        // Copied because the entry may be replaced while the mutex is free; for the same reason it
        // is looked up again by id afterwards.
        const RepeatingNotification n = next->second.notification;
        const int id = next->first;
        lock.unlock();
        std::string error;
        const bool ok = show(n, error);
        lock.lock();
        auto it = schedule_.find(id);
        if (it == schedule_.end()) continue;
        if (ok) ++shown_;
        else if (!it->second.reported) {
            log_.write("No notification service: notification " + std::to_string(id) + " (\"" + n.title +
                       "\") is not shown (" + error + ")");
            it->second.reported = true;
        }
        // A schedule replaced meanwhile keeps its own time.
        if (it->second.notification.title != n.title || it->second.notification.message != n.message) continue;
        // Counts from the end of show(): a 60 s repeat that takes 2 s to show is next due 62 s
        // after the showing began.
        if (n.repeatSeconds > 0) it->second.due = Clock::now() + std::chrono::seconds(n.repeatSeconds);
        else schedule_.erase(it);
    }
    lock.unlock();
    if (notify_is_initted()) notify_uninit();
}

bool DesktopNotifications::show(const RepeatingNotification& n, std::string& error) {
    if (!notify_is_initted() && !notify_init(appName_.c_str())) {
        error = "the notification library did not start";
        return false;
    }
    NotifyNotification* note = notify_notification_new(n.title.c_str(), n.message.c_str(), n.largeIcon.c_str());
    if (!n.sound) notify_notification_set_hint(note, "suppress-sound", g_variant_new_boolean(TRUE));
    notify_notification_set_hint(note, "desktop-entry", g_variant_new_string("ramprider"));
    GError* gerror = nullptr;
    const bool ok = notify_notification_show(note, &gerror);
    if (!ok) error = gerror ? gerror->message : "no answer";
    if (gerror) g_error_free(gerror);
    g_object_unref(note);
    return ok;
}

} // namespace rr::store
