#include "engine/core/MainThreadExecutor.h"

namespace rr {

void MainThreadExecutor::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (!closed_) queue_.push_back(std::move(action));
}

void MainThreadExecutor::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) action();
}

void MainThreadExecutor::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    queue_.clear();
}

size_t MainThreadExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace rr
