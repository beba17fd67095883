/*
 * Queues actions under a mutex and runs them in batches outside it. Once close() has run,
 * enqueue() silently discards whatever is posted.
 */
#include "engine/core/MainThreadExecutor.h"

#include "engine/core/Component.h"

namespace rr {

void MainThreadExecutor::post(std::function<void()> action) { enqueue({std::move(action), {}, false}); }

void MainThreadExecutor::post(Ref<Component> owner, std::function<void()> action) {
    enqueue({std::move(action), std::move(owner), true});
}

void MainThreadExecutor::enqueue(Action action) {
    std::lock_guard lock(mutex_);
    if (!closed_) queue_.push_back(std::move(action));
}

void MainThreadExecutor::drain() {
    std::deque<Action> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the queue whole lets actions post again without deadlock.
        batch.swap(queue_);
    }
    // `bound` tells an action without an owner from one whose owner died.
    for (Action& a : batch)
        if (!a.bound || a.owner) a.run();
}

void MainThreadExecutor::close() {
    // Declared outside the lock's block, so the actions' captures are destroyed after the mutex is
    // released.
    std::deque<Action> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
}

size_t MainThreadExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace rr
