#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace rr {

class World;

// Scene ids an object can belong to besides a loaded scene's own.
inline constexpr int kPersistentScene = -1;  // survives scene loads
inline constexpr int kTemplateScene = -2;    // a template's inert objects, only ever copied

// A node of a scene: name, tag, layer, its own active flag, a transform and its components.
class GameObject : public EngineObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // The scene this object belongs to (its root's), or kPersistentScene / kTemplateScene.
    int scene() const;
    bool isTemplate() const { return scene() == kTemplateScene; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), hookMaskOf<T>(), {});
        return raw;
    }
    // For factories that know the type only at run time (the scene loader).
    Component* addComponent(std::unique_ptr<Component> c, uint8_t hookMask, std::string typeName);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

private:
    friend class World;
    friend class Transform;
    friend class ComponentIndex;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c, uint8_t hookMask, std::string typeName);
    void onParentChanged();
    // Brings activeInHierarchy_ of this subtree up to date and runs the lifecycle hooks.
    void refreshActive();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    int scene_ = 0;
    uint64_t order_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace rr
