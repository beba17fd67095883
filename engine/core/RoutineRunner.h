#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace rr {

class Component;
class Log;
struct Time;

// Runs the routines of one world. A routine runs at once up to its first wait when started,
// then wakes in the scheduling phase of a later frame when its wait is over.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(const Component& owner, RoutineHandle handle);
    void stopAll(const Component& owner);
    bool running(RoutineHandle handle) const;

    // Wakes every routine whose wait is over. Routines started meanwhile wait for the next frame.
    void resumeDue();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        std::shared_ptr<Anchor> ownerAnchor;
        Routine routine;
        int64_t suspendedFrame = 0;
        double wakeTime = 0;
        bool stopped = false;
    };
    // Resumes one routine and records what it waits for next; true when it is finished.
    bool step(Entry& e);
    bool ready(Entry& e) const;
    void removeFinished();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // routines running now, nested when one starts another, plus resumeDue
};

} // namespace rr
