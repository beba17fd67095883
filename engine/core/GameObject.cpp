/*
 * Attaches components and keeps each object's effective active flag in step with its ancestors.
 * setActive() and onParentChanged() both lead to refreshActive(), which passes a change down the
 * subtree. While the world is batching, or on a template, flags still change but no activation or
 * disabling runs from here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace rr {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

int GameObject::scene() const {
    // Only the root's scene_ counts; a child's own value is not consulted.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c, uint8_t hookMask, std::string typeName) {
    Component* raw = c.get();
    attach(std::move(c), hookMask, std::move(typeName));
    return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t hookMask, std::string typeName) {
    RR_MAIN_THREAD_ONLY(world_.mainThread());
    Component& comp = *c;
    comp.owner_ = this;
    comp.hookMask_ = hookMask;
    comp.typeName_ = std::move(typeName);
    // Set before index_.add(), which sorts by this order.
    comp.order_ = world_.nextOrder_++;
    components_.push_back(std::move(c));
    world_.index_.add(comp);
    if (activeInHierarchy_ && !world_.batching() && !isTemplate()) world_.activate(comp);
}

void GameObject::setActive(bool on) {
    RR_MAIN_THREAD_ONLY(world_.mainThread());
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive();
}

void GameObject::onParentChanged() { refreshActive(); }

void GameObject::refreshActive() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && !destroyed_ && (p ? p->gameObject().activeInHierarchy_ : true);
    // Children depend on this object only through this flag, so an unchanged flag ends the walk.
    // Switching on a child under an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // If a hook flips the flag back, the nested call has handled the components, so this loop
    // stops.
    if (!world_.batching() && !isTemplate()) {
        // Index loops: a hook may add components or children.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
            Component& c = *components_[i];
            if (now) world_.activate(c);
            else world_.disableComponent(c);
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().refreshActive();
}

} // namespace rr
