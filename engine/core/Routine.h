#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rr {

// What a suspended routine waits for. The routine runner turns a request into a wake-up
// condition when the routine suspends; every wait ends in a later frame, in the frame's
// scheduling phase.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Until };
    Kind kind = Kind::None;
    float seconds = 0;
    std::function<bool()> until;
};

// A timed routine: a member function returning Routine that may co_await waitSeconds(s),
// nextFrame() or waitUntil(predicate). It starts when handed to Component::startRoutine and
// belongs to that component from then on.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs until the next wait or the end.
    void resume() { handle_.resume(); }
    RoutineWait& wait() { return handle_.promise().wait; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a started routine, for stopRoutine. Zero names nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits `seconds` of scaled game time: it stands still while the time scale is 0.
inline detail::WaitAwaiter waitSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, {}}};
}
// Waits until the next frame.
inline detail::WaitAwaiter nextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Waits until `predicate` is true; it is checked once a frame from the next frame on.
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(predicate)}};
}

} // namespace rr
