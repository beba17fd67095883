/*
 * Keeps started coroutines in a list and resumes each one when its wait is over. start runs a
 * routine at once up to its first wait, and resumeDue later wakes those whose condition holds;
 * both go through step, which notes the frame and the wake time of the new wait. Stopping only
 * marks an entry, and removeFinished frees marked entries once depth_ is back to 0.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace rr {

RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::start(Component& owner, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    // Each entry has its own allocation because a running routine may start others, and the growth
    // of entries_ must not move the entry that step still refers to.
    auto entry = std::make_unique<Entry>(Entry{nextId_++, &owner, owner.anchor(), std::move(routine)});
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    if (step(e)) removeFinished();
    return handle;
}

bool RoutineRunner::step(Entry& e) {
    ++depth_;
    e.routine.resume();
    --depth_;
    // A routine can stop itself while it runs, so the flag is checked here as well as the natural
    // end.
    if (e.stopped || e.routine.done()) {
        e.stopped = true;
        return true;
    }
    e.suspendedFrame = time_.frameCount;
    const RoutineWait& w = e.routine.wait();
    e.wakeTime = w.kind == RoutineWait::Kind::Seconds ? time_.time + w.seconds : 0;
    return false;
}

bool RoutineRunner::ready(Entry& e) const {
    // A wait begun in frame 10 cannot end before frame 11, even waitSeconds(0).
    if (time_.frameCount <= e.suspendedFrame) return false;
    RoutineWait& w = e.routine.wait();
    switch (w.kind) {
    case RoutineWait::Kind::Seconds: return time_.time >= e.wakeTime;
    case RoutineWait::Kind::Until: return !w.until || w.until();
    default: return true;
    }
}

void RoutineRunner::stop(const Component& owner, RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id && e->owner == &owner) e->stopped = true;
    removeFinished();
}

void RoutineRunner::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
    removeFinished();
}

bool RoutineRunner::running(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

void RoutineRunner::resumeDue() {
    // Routines started during this pass get ids from idLimit up and are skipped. The loop goes by
    // index since such starts can reallocate entries_.
    const uint64_t idLimit = nextId_;
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->id >= idLimit || e->stopped || !e->ownerAnchor->alive) continue;
        if (ready(*e)) step(*e);
    }
    --depth_;
    removeFinished();
}

void RoutineRunner::removeFinished() {
    // While any routine runs, a stopped one may be the caller itself, whose frame must live
    // until it suspends; so frames are destroyed (running their locals' destructors) only once
    // nothing runs.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->stopped || !e->ownerAnchor->alive; });
}

} // namespace rr
