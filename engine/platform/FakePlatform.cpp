/*
 * Answers from values set by the caller and records launched addresses in order. Its mutex is
 * separate from the base class's private one of the same name.
 */
#include "engine/platform/FakePlatform.h"

namespace rr {

int FakePlatform::memoryMB() const {
    std::lock_guard lock(mutex_);
    return memoryMB_;
}

void FakePlatform::setMemoryMB(int megabytes) {
    std::lock_guard lock(mutex_);
    memoryMB_ = megabytes;
}

void FakePlatform::setOnline(bool online) {
    std::lock_guard lock(mutex_);
    online_ = online;
}

std::vector<std::string> FakePlatform::openedUrls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, which stays valid while launch() appends.
    return opened_;
}

bool FakePlatform::reachable() const {
    std::lock_guard lock(mutex_);
    return online_;
}

bool FakePlatform::launch(const std::string& url) {
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
    return true;
}

} // namespace rr
