#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace rr {

// Maps the objects of an original to their copies, so references that point inside the
// original can be pointed inside the copy. References to anything else stay as they are.
class RefRemap {
public:
    void add(const GameObject& from, GameObject& to) { map_[from.anchor().get()].object = &to; }
    void add(const Component& from, Component& to) { map_[from.anchor().get()].component = &to; }

    template <class T>
    Ref<T> remap(const Ref<T>& r) const {
        auto it = map_.find(r.anchorUnchecked().get());
        if (it == map_.end() || !r.ptrUnchecked()) return r;
        if constexpr (std::is_same_v<T, GameObject>) return Ref<T>(it->second.object);
        else if constexpr (std::is_same_v<T, Transform>) return Ref<T>(&it->second.object->transform());
        else return Ref<T>(dynamic_cast<T*>(it->second.component));
    }

private:
    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;
    };
    std::unordered_map<const Anchor*, Target> map_;
};

// Copies components whose type it knows (the registry does, through their fields).
class ComponentCopier {
public:
    virtual ~ComponentCopier() = default;
    // A new component with the fields of `source`; nullptr for a type it does not know.
    virtual std::unique_ptr<Component> copy(const Component& source) const = 0;
    // Points the references inside `copy` at the copied objects.
    virtual void remap(Component& copy, const RefRemap& map) const = 0;
};

} // namespace rr
