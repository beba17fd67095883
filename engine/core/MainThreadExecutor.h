#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace rr {

// Actions queued from any thread, run on the main thread in queue order in the frame's
// executor phase. Threads keep it through a shared_ptr, so a late callback after the world is
// gone is dropped instead of touching freed memory.
class MainThreadExecutor {
public:
    void post(std::function<void()> action);
    // Runs what was queued before the call; actions they queue wait for the next drain.
    void drain();
    // Refuses further actions and drops queued ones.
    void close();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    bool closed_ = false;
};

} // namespace rr
