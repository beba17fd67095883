#pragma once
#include <cstdint>
#include <memory>
#include <queue>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rr {

class Component;

// The world's components sorted by their exact type, so that a lookup by type walks the
// components of the matching types only, never the whole scene.
//
// Each exact type keeps its components in creation order: by the owning object's creation
// order, then by the order the components were added to it (the order a walk over the objects
// would meet them). A lookup by a type T (a concrete type, a base class or an interface)
// remembers which exact types are a T, so it costs the number of matching types plus what it
// visits. Dead components stay listed until the world sweeps them, which is also the only time
// the world frees components.
class ComponentIndex {
public:
    using IsA = bool (*)(Component&);

    void add(Component& c);
    // Marks the list of `c`'s type as holding a dead component for the next sweep.
    void forget(const Component& c);
    // Drops the dead components; called before the world frees them.
    void sweep();
    void clear();

    // One key per type a lookup asks for: the address of a variable of its own.
    template <class T>
    static const void* queryKey() {
        static constexpr char key = 0;
        return &key;
    }

    // Calls visit(component) for every listed component that is a T, in creation order, until
    // visit returns false. `visit` must not change the index.
    template <class T, class Visit>
    void forEach(Visit&& visit) const {
        if constexpr (std::is_base_of_v<T, Component>)
            forEach(queryKey<T>(), [](Component&) { return true; }, visit);
        else
            forEach(queryKey<T>(), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, visit);
    }
    template <class Visit>
    void forEach(const void* query, IsA isA, Visit&& visit) const {
        const std::vector<const Bucket*>& matched = matching(query, isA);
        if (matched.size() == 1) {
            for (const Entry& e : matched.front()->entries)
                if (!visit(*e.component)) return;
            return;
        }
        // Several types: merge their lists by creation order.
        using Head = std::pair<const Entry*, const Entry*>;  // next, end
        auto later = [](const Head& a, const Head& b) { return b.first->before(*a.first); };
        std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
        for (const Bucket* b : matched)
            if (!b->entries.empty()) heads.push({b->entries.data(), b->entries.data() + b->entries.size()});
        while (!heads.empty()) {
            Head h = heads.top();
            heads.pop();
            if (!visit(*h.first->component)) return;
            if (++h.first != h.second) heads.push(h);
        }
    }

private:
    struct Entry {
        uint64_t objectOrder;
        uint64_t componentOrder;
        Component* component;
        bool before(const Entry& o) const {
            return objectOrder != o.objectOrder ? objectOrder < o.objectOrder : componentOrder < o.componentOrder;
        }
    };
    struct Bucket {
        std::vector<Entry> entries;
        bool holdsDead = false;
    };
    // Which exact types are a T. A type whose components all died before the question was first
    // asked cannot be tested; it waits in `untested` until it has a component again.
    struct Query {
        std::vector<const Bucket*> matched;
        std::vector<const Bucket*> untested;
        size_t bucketsSeen = 0;
    };

    const std::vector<const Bucket*>& matching(const void* query, IsA isA) const;

    std::vector<std::unique_ptr<Bucket>> buckets_;  // in the order their types first appeared
    std::unordered_map<std::type_index, uint32_t> slotOfType_;
    mutable std::unordered_map<const void*, Query> queries_;
};

} // namespace rr
