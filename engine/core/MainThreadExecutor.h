#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Ref.h"

namespace rr {

class Component;

// Actions queued from any thread, run on the main thread in queue order in the frame's
// executor phase. Threads keep it through a shared_ptr, so a late callback after the world is
// gone is dropped instead of touching freed memory.
//
// An action bound to a component is dropped if the component was destroyed before its turn:
// a callback for an object that left with its scene never runs. Take the Ref on the main
// thread and hand a copy to the other thread; only the executor reads it there.
class MainThreadExecutor {
public:
    void post(std::function<void()> action);
    void post(Ref<Component> owner, std::function<void()> action);
    // Runs what was queued before the call; actions they queue wait for the next drain.
    void drain();
    // Refuses further actions and drops queued ones.
    void close();
    size_t pending() const;

private:
    struct Action {
        std::function<void()> run;
        Ref<Component> owner;
        bool bound = false;
    };
    void enqueue(Action action);

    mutable std::mutex mutex_;
    std::deque<Action> queue_;
    bool closed_ = false;
};

} // namespace rr
