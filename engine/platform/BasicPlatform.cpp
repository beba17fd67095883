/*
 * Keeps the state that platforms share under one mutex and leaves the system-dependent steps,
 * reachable() and launch(), to the derived class. Neither those steps nor the orientation listener
 * run while that mutex is held, so they may call back into the platform without deadlock.
 */
#include "engine/platform/BasicPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlPolicy.h"

namespace rr {

bool BasicPlatform::isOnline() const {
    {
        std::lock_guard lock(mutex_);
        // A forced false is an answer too: only an empty optional falls through to reachable().
        if (forcedOnline_) return *forcedOnline_;
    }
    return reachable();
}

void BasicPlatform::forceOnline(std::optional<bool> online) {
    std::lock_guard lock(mutex_);
    forcedOnline_ = online;
}

Orientation BasicPlatform::orientation() const {
    std::lock_guard lock(mutex_);
    return orientation_;
}

void BasicPlatform::setOrientation(Orientation orientation) {
    OrientationListener listener;
    {
        std::lock_guard lock(mutex_);
        // Setting the current orientation again returns here, so the listener hears only of
        // changes.
        if (orientation_ == orientation) return;
        orientation_ = orientation;
        listener = listener_;
    }
    if (listener) listener(orientation);  // outside the lock: it may ask the platform again
}

void BasicPlatform::setOrientationListener(OrientationListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool BasicPlatform::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        if (Log* l = log()) l->write("Refused to open address: " + escapeForLog(url));
        return false;
    }
    return launch(url);
}

void BasicPlatform::quit() { quit_ = true; }

bool BasicPlatform::quitRequested() const { return quit_; }

void BasicPlatform::setLog(Log* log) {
    std::lock_guard lock(mutex_);
    log_ = log;
}

Log* BasicPlatform::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

} // namespace rr
