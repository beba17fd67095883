#pragma once
// An ad's event: handlers subscribe on one thread, the service raises it on another.
#include <functional>
#include <mutex>
#include <vector>

namespace rr::ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    // Calls every handler in subscription order, outside the lock, so a handler may subscribe
    // or raise again.
    void raise(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace rr::ads
