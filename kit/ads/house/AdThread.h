#pragma once
// The thread one house ad calls its handlers on, as a network's client does: the load's
// answer after its latency, then the ad's events. Tasks run in the order they fall due.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace rr::ads {

class AdThread {
public:
    using Clock = std::chrono::steady_clock;

    // Inline: every task runs at once on the caller's thread (the "filled at once" service).
    static std::shared_ptr<AdThread> start(bool inlineCalls);
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    void post(std::function<void()> task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // No task after those queued; the thread ends once they have run.
    void retire();
    // Drops what is queued and ends the thread; waits for it unless called on it.
    void stop();
    bool finished() const;

private:
    explicit AdThread(bool inlineCalls) : inline_(inlineCalls) {}
    void loop();

    struct Task {
        Clock::time_point due;
        std::function<void()> run;
    };
    const bool inline_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool retiring_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    std::thread thread_;
};

} // namespace rr::ads
