/*
 * Supplies the system-dependent answers of a desktop machine, with the opener and clock
 * replaceable through Options and the reachability answer cached under a mutex of its own.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/SystemMemory.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/UrlPolicy.h"

namespace rr {

DesktopPlatform::DesktopPlatform(Log& log) : DesktopPlatform(log, Options{}) {}

DesktopPlatform::DesktopPlatform(Log& log, Options options)
    : BasicPlatform(&log), options_(std::move(options)) {
    // Calling an empty std::function throws, so both are filled in here and later calls need no
    // check.
    if (!options_.opener) options_.opener = startSystemOpener;
    if (!options_.now) options_.now = [] { return Clock::now(); };
}

int DesktopPlatform::memoryMB() const { return systemMemoryMB(options_.root); }

bool DesktopPlatform::reachable() const {
    std::lock_guard lock(cacheMutex_);
    const auto now = options_.now();
    // An answer taken at 10.0 s serves until just before 11.0 s; a supplied clock that steps
    // backwards also forces a new check.
    if (!checkedAt_ || now - *checkedAt_ >= kReachabilityCache || now < *checkedAt_) {
        reachable_ = hasInternetRoute(options_.root);
        checkedAt_ = now;
    }
    return reachable_;
}

bool DesktopPlatform::launch(const std::string& url) {
    std::string error;
    if (options_.opener(url, error)) return true;
    if (Log* l = log()) l->write("Could not start xdg-open for " + escapeForLog(url) + " (" + error + ")");
    return false;
}

} // namespace rr
