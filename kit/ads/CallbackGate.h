#pragma once
// Lets handlers that a service calls on its own threads reach their owner only while it lives.
// The owner closes the gate as it goes away; close() waits for handlers already inside, so
// none runs on a destroyed owner. The owner must not close it from inside one of its handlers.
#include <atomic>
#include <thread>

namespace rr::ads {

class CallbackGate {
public:
    // Runs `f` unless the gate is closed.
    template <class F>
    void run(F&& f) {
        active_.fetch_add(1);
        if (open_.load()) f();
        active_.fetch_sub(1);
    }
    void close() {
        open_.store(false);
        while (active_.load() != 0) std::this_thread::yield();
    }
    bool open() const { return open_.load(); }

private:
    std::atomic<bool> open_{true};
    std::atomic<int> active_{0};
};

} // namespace rr::ads
