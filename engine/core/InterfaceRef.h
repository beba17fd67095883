#pragma once
// Finding the component that implements an interface, and holding on to it.
#include "engine/core/World.h"

namespace rr {

// A weak handle to a component through an interface it implements (one a package declares
// and a game component implements). It reads as empty once the component is destroyed.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    // `component` implements I, or is null.
    explicit InterfaceRef(Component* component)
        : component_(component), target_(component ? dynamic_cast<I*>(component) : nullptr) {
        if (!target_) component_.reset();
    }

    I* get() const { return component_ ? target_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Component* component() const { return component_.get(); }

private:
    Ref<Component> component_;
    I* target_ = nullptr;
};

// The first component on an active object of the loaded scenes that implements I (in creation
// order), or an empty handle.
template <class I>
InterfaceRef<I> findInterface(const World& world) {
    return InterfaceRef<I>(dynamic_cast<Component*>(world.findObjectOfType<I>()));
}

} // namespace rr
