/*
 * Keeps delayed and repeating calls in a heap with the earliest due time on top, and fires the due
 * ones each time fireDue runs. Cancelling only marks an entry: fireDue discards it when it reaches
 * the top, or in bulk once dead entries pile up. The entry being fired is out of the heap, so
 * firing_ points to it and lets the callback cancel or query its own call.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace rr {

void Scheduler::schedule(Component& owner, const InvokeKey& key, std::function<void()> fn, float delay,
                         float rate) {
    // A negative delay counts as 0. The sequence number breaks ties, so calls due at the same
    // moment fire in the order they were scheduled.
    heap_.push_back(Entry{time_.time + std::max(0.0f, delay), nextSeq_++, &owner, owner.anchor(), key,
                          std::move(fn), rate});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

bool Scheduler::live(const Entry& e) const { return !e.cancelled && e.ownerAnchor->alive; }

void Scheduler::cancel(const Component& owner, const InvokeKey& key) {
    for (Entry& e : heap_)
        if (e.owner == &owner && e.key == key) e.cancelled = true;
    // Without this a repeating call that cancels itself from its callback would be pushed back for
    // another round.
    if (firing_ && firing_->owner == &owner && firing_->key == key) firing_->cancelled = true;
}

void Scheduler::cancelAll(const Component& owner) {
    for (Entry& e : heap_)
        if (e.owner == &owner) e.cancelled = true;
    if (firing_ && firing_->owner == &owner) firing_->cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const InvokeKey& key) const {
    auto match = [&](const Entry& e) { return live(e) && e.owner == &owner && e.key == key; };
    // A one-shot call no longer counts as pending while its callback runs; a repeating one does.
    return std::any_of(heap_.begin(), heap_.end(), match) || (firing_ && firing_->rate >= 0 && match(*firing_));
}

bool Scheduler::isInvoking(const Component& owner) const {
    auto match = [&](const Entry& e) { return live(e) && e.owner == &owner; };
    return std::any_of(heap_.begin(), heap_.end(), match) || (firing_ && firing_->rate >= 0 && match(*firing_));
}

void Scheduler::fireDue() {
    // Calls scheduled while firing (a repeat, or a new call with no delay) wait for the next frame.
    const uint64_t seqLimit = nextSeq_;
    // Entries added while firing are due at the current time or later and lose ties to older ones,
    // so when one reaches the top no older due call is left.
    while (!heap_.empty() && heap_.front().due <= time_.time && heap_.front().seq < seqLimit) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (!live(e)) continue;
        firing_ = &e;
        e.fn();
        firing_ = nullptr;
        if (e.rate >= 0 && live(e)) {
            // A repeat shorter than a frame fires once a frame; it never piles up a backlog.
            e.due = std::max(e.due + e.rate, time_.time);
            // A call due at 1.0 with rate 0.5 that fires at 1.02 is next due at 1.5, not 1.52, so
            // lateness does not add up. The fresh number puts it past seqLimit.
            e.seq = nextSeq_++;
            heap_.push_back(std::move(e));
            std::push_heap(heap_.begin(), heap_.end(), later);
        }
    }
    // Drop cancelled calls now and then so a long game does not carry them around.
    if (heap_.size() > 64) {
        size_t dead = static_cast<size_t>(std::count_if(heap_.begin(), heap_.end(), [&](const Entry& e) { return !live(e); }));
        // Rebuilding only when over half the entries are dead keeps this linear pass rare. Erasing
        // breaks the heap order, hence make_heap.
        if (dead * 2 > heap_.size()) {
            heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [&](const Entry& e) { return !live(e); }), heap_.end());
            std::make_heap(heap_.begin(), heap_.end(), later);
        }
    }
}

} // namespace rr
