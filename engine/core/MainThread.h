#pragma once
// A world belongs to the thread that built it: its objects, lookups and frame are not safe to
// touch from anywhere else (other threads hand work over through the MainThreadExecutor).
// Debug and sanitizer builds check this at the entry of the world's calls and stop the program
// with a message naming the call; release builds leave the check out.
#include <thread>

namespace rr {

class MainThread {
public:
    bool isCurrent() const { return std::this_thread::get_id() == id_; }
    // Writes what was called where to stderr and aborts.
    [[noreturn]] static void fail(const char* call);

private:
    std::thread::id id_ = std::this_thread::get_id();
};

} // namespace rr

#ifdef NDEBUG
#define RR_MAIN_THREAD_ONLY(mainThread) ((void)0)
#else
#define RR_MAIN_THREAD_ONLY(mainThread) \
    ((mainThread).isCurrent() ? (void)0 : ::rr::MainThread::fail(__PRETTY_FUNCTION__))
#endif
