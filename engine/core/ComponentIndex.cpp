/*
 * Files each component in a bucket for its exact type and answers type lookups from cached lists
 * of matching buckets. add() sets a component's slot, forget() uses it to flag the bucket, and
 * sweep() then visits flagged buckets only. Buckets are never removed, so slots and the bucket
 * pointers held by queries stay valid.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace rr {

void ComponentIndex::add(Component& c) {
    // The size before the push is the new bucket's index: with three buckets, a new type gets slot
    // 3.
    auto [it, isNew] = slotOfType_.try_emplace(typeid(c), static_cast<uint32_t>(buckets_.size()));
    if (isNew) buckets_.push_back(std::make_unique<Bucket>());
    c.indexSlot_ = it->second;
    Bucket& b = *buckets_[it->second];
    const Entry e{c.gameObject().order_, c.order(), &c};
    // Nearly always the newest: a new object's components, or one more on the newest object.
    if (b.entries.empty() || b.entries.back().before(e)) b.entries.push_back(e);
    else
        b.entries.insert(std::upper_bound(b.entries.begin(), b.entries.end(), e,
                                          [](const Entry& x, const Entry& y) { return x.before(y); }),
                         e);
}

void ComponentIndex::forget(const Component& c) {
    if (c.indexSlot_ < buckets_.size()) buckets_[c.indexSlot_]->holdsDead = true;
}

void ComponentIndex::sweep() {
    for (auto& b : buckets_) {
        if (!b->holdsDead) continue;
        b->holdsDead = false;
        // alive() reads through the stored pointer, so the component's memory must still exist
        // here.
        std::erase_if(b->entries, [](const Entry& e) { return !e.component->alive(); });
    }
}

void ComponentIndex::clear() {
    for (auto& b : buckets_) b->entries.clear();
}

const std::vector<const ComponentIndex::Bucket*>& ComponentIndex::matching(const void* query, IsA isA) const {
    Query& q = queries_[query];
    auto test = [&](const Bucket* b) {
        // False means undecided, not "no match"; one component answers for the whole bucket.
        if (b->entries.empty()) return false;
        if (isA(*b->entries.front().component)) q.matched.push_back(b);
        return true;
    };
    // Types that had no component to test when last asked, then the types new since.
    std::erase_if(q.untested, test);
    for (; q.bucketsSeen < buckets_.size(); ++q.bucketsSeen) {
        const Bucket* b = buckets_[q.bucketsSeen].get();
        if (!test(b)) q.untested.push_back(b);
    }
    return q.matched;
}

} // namespace rr
