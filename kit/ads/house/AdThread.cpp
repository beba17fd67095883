/*
 * Runs posted tasks one at a time on a worker thread, or at once in the caller when inline. post,
 * retire and stop change the queue and flags under the mutex and wake loop, which checks them
 * again after each wake. retire lets queued tasks finish, while stop discards them.
 */
#include "kit/ads/house/AdThread.h"

#include <algorithm>

namespace rr::ads {

std::shared_ptr<AdThread> AdThread::start(bool inlineCalls) {
    std::shared_ptr<AdThread> t(new AdThread(inlineCalls));
    // Started after construction is complete, so loop finds every member initialised.
    if (!inlineCalls) t->thread_ = std::thread([raw = t.get()] { raw->loop(); });
    return t;
}

AdThread::~AdThread() { stop(); }

void AdThread::post(std::function<void()> task, std::chrono::milliseconds delay) {
    if (inline_) {
        task();
        return;
    }
    std::lock_guard lock(mutex_);
    if (stopping_ || retiring_) return;
    const Task t{Clock::now() + delay, std::move(task)};
    // Keep the queue in due order; equal times keep their posting order.
    auto at = std::upper_bound(tasks_.begin(), tasks_.end(), t.due, [](Clock::time_point d, const Task& x) { return d < x.due; });
    tasks_.insert(at, t);
    wake_.notify_one();
}

void AdThread::retire() {
    std::lock_guard lock(mutex_);
    retiring_ = true;
    wake_.notify_one();
}

void AdThread::stop() {
    std::deque<Task> dropped;  // destroyed outside the lock: a task may hold this thread's ad
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(tasks_);
        wake_.notify_one();
    }
    // A thread cannot join itself, so a stop from within a task returns without waiting.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool AdThread::finished() const {
    std::lock_guard lock(mutex_);
    return inline_ || finished_;
}

void AdThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_ || (retiring_ && tasks_.empty())) break;
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < tasks_.front().due) {
            // An earlier task or a stop can end this wait early, hence the fresh look at the
            // front.
            wake_.wait_until(lock, tasks_.front().due);
            continue;
        }
        Task t = std::move(tasks_.front());
        tasks_.pop_front();
        // Unlocked while the task runs, so it may call post or retire itself.
        lock.unlock();
        t.run();
        t.run = nullptr;  // captured state goes here, outside the lock
        lock.lock();
    }
    finished_ = true;
}

} // namespace rr::ads
