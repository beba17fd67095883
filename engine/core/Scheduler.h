#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"

namespace rr {

class Component;
struct Time;

// Identifies a scheduled method: its member-function pointer, compared byte for byte.
struct InvokeKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class T>
    static InvokeKey of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(InvokeKey::bytes));
        InvokeKey k;
        k.type = typeid(T);
        std::memcpy(k.bytes.data(), &method, sizeof(method));
        return k;
    }
    bool operator==(const InvokeKey&) const = default;
};

// Calls scheduled on components, fired on scaled game time in the frame's scheduling phase.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    // rate < 0: once.
    void schedule(Component& owner, const InvokeKey& key, std::function<void()> fn, float delay, float rate);
    void cancel(const Component& owner, const InvokeKey& key);
    void cancelAll(const Component& owner);
    bool isInvoking(const Component& owner, const InvokeKey& key) const;
    bool isInvoking(const Component& owner) const;

    // Fires every call that is due; each call fires at most once per frame.
    void fireDue();
    size_t pending() const { return heap_.size(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        const Component* owner;
        std::shared_ptr<Anchor> ownerAnchor;
        InvokeKey key;
        std::function<void()> fn;
        float rate;
        bool cancelled = false;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    bool live(const Entry& e) const;

    const Time& time_;
    std::vector<Entry> heap_;
    uint64_t nextSeq_ = 0;
    Entry* firing_ = nullptr;
};

} // namespace rr
