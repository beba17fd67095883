#pragma once
// A component type with one instance per world: the first found (or one made on first use)
// is the instance; later copies destroy themselves. T derives from Singleton<T> and names
// itself with `static constexpr const char* kSingletonTypeName`; it may name a template to
// make the instance from with `static constexpr const char* kTemplateName`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace rr {

template <class T>
class Singleton : public Behaviour {
public:
    // Class-wide per T.
    struct Shared {
        Ref<T> _instance;
        bool Instantiated = false;
        bool Destroyed = false;
    };
    static Shared& shared(World& world) { return world.classWide<Shared>(); }

    bool Persistent = false;  // scene-set: the instance survives scene changes

    static bool Instantiated(World& world) { return shared(world).Instantiated; }
    static bool Destroyed(World& world) { return shared(world).Destroyed; }

    // The instance, created on first use. After the instance was destroyed, what it was: none.
    static T* Instance(World& world) {
        if (!shared(world).Instantiated) create(world);
        return shared(world)._instance.get();
    }
    // Does nothing; Instance(world)->Touch() brings the instance into existence.
    void Touch() {}

    void awake() override {
        World& w = world();
        Shared& s = shared(w);
        if (s._instance) {
            if (Persistent) w.dontDestroyOnLoad(transform().root().gameObject());
            if (s._instance.get() != static_cast<T*>(this)) w.destroy(gameObject());
        } else if (Persistent) {
            create(w);
            w.dontDestroyOnLoad(transform().root().gameObject());
        }
    }

    void onDestroy() override {
        Shared& s = shared(world());
        if (s._instance.get() != static_cast<T*>(this)) return;
        s.Destroyed = true;
        s.Instantiated = false;
    }

private:
    static void create(World& world) {
        Shared& s = shared(world);
        if (s.Destroyed) return;
        const std::string typeName = T::kSingletonTypeName;
        std::vector<T*> found = world.findObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1) {
                world.log().write("There is more than one instance of Singleton of type \"" + typeName +
                                  "\". Keeping the first one. Destroying the others.");
                for (size_t i = 1; i < found.size(); ++i) world.destroy(found[i]->gameObject());
            }
            s._instance = Ref<T>(found.front());
            found.front()->gameObject().setActive(true);
        } else {
            GameObject* o = nullptr;
            const std::string templateName = templateNameOf();
            if (!templateName.empty()) {
                SceneManager* scenes = world.module<SceneManager>();
                GameObject* original = scenes ? scenes->loadTemplate(templateName + ".json") : nullptr;
                if (!original) {
                    world.log().write("The template \"" + templateName + "\" for the Singleton of type \"" + typeName +
                                      "\" was not found.");
                    return;
                }
                o = world.instantiate(*original);
            } else {
                o = &world.createObject(typeName);
            }
            if (!o) return;
            o->setName(typeName);
            if (!s._instance) {
                T* t = o->getComponent<T>();
                s._instance = Ref<T>(t ? t : o->addComponent<T>());
            }
        }
        s.Instantiated = true;
        s.Destroyed = false;
    }
    static std::string templateNameOf() {
        if constexpr (requires { T::kTemplateName; }) return T::kTemplateName;
        else return {};
    }
};

} // namespace rr
