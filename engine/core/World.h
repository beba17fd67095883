#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldModule.h"

namespace rr {

class Log;
class PrefsStore;
class Platform;
class ComponentCopier;
class RefRemap;

// One running game: its objects and scenes, its clock, and the services handed in.
class World {
public:
    World(PrefsStore& prefs, Platform& platform, Log& log, uint32_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    PrefsStore& prefs() const { return prefs_; }
    Platform& platform() const { return platform_; }
    Log& log() const { return log_; }
    Random& random() { return random_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The thread that built the world, the only one that may call it (see MainThread.h).
    const MainThread& mainThread() const { return mainThread_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    MainThreadExecutor& executor() { return *executor_; }
    // For threads that may outlive the world.
    std::shared_ptr<MainThreadExecutor> executorHandle() const { return executor_; }

    // Runs one frame of `realDeltaTime` seconds, every phase in order.
    void step(float realDeltaTime);
    // The app was paused (true) or resumed (false); tells every active component.
    void applicationPause(bool paused);
    // Calls onGUI on every component that has one; the UI module calls it while drawing.
    void runGui();

    // A new object at the root of the active scene, or under `parent`.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // A deep copy of `original` (a template or a live object) in the active scene.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);
    // Removed at the end of this frame, or once `delay` seconds of scaled time have passed.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    // Moves a root object out of its scene so scene loads leave it alone.
    void dontDestroyOnLoad(GameObject& object);

    // Objects built between begin and end get awake and onEnable only at the end, in creation
    // order, so a loader can wire every reference first. Nests.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // The scene new root objects go into.
    int activeScene() const { return activeScene_; }
    void setActiveScene(int id) { activeScene_ = id; }
    // Destroys every object of scene `id` now. Only outside the frame's per-object phases.
    void unloadScene(int id);
    // Runs this frame's pending destructions now (the scene manager's blocking loads).
    void destroyPending();

    // Lookups over the objects of the loaded scenes and the persistent ones (never templates),
    // in creation order. T may be a component type, a base of some, or an interface that
    // components implement. They cost the components of the matching types, not the scene.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        RR_MAIN_THREAD_ONLY(mainThread_);
        T* found = nullptr;
        index_.forEach<T>([&](Component& c) {
            if (!findable(c, includeInactive)) return true;
            found = as<T>(c);
            return false;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        RR_MAIN_THREAD_ONLY(mainThread_);
        std::vector<T*> out;
        index_.forEach<T>([&](Component& c) {
            if (findable(c, includeInactive)) out.push_back(as<T>(c));
            return true;
        });
        return out;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // A value a component type keeps class-wide: one per world, it survives scene loads.
    template <class T>
    T& classWide() {
        RR_MAIN_THREAD_ONLY(mainThread_);
        auto& slot = classWide_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    template <class T, class... Args>
    T& addModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        moduleByType_[typeid(T)] = m.get();
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* module() const {
        auto it = moduleByType_.find(typeid(T));
        return it == moduleByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void setComponentCopier(const ComponentCopier* copier) { copier_ = copier; }

private:
    friend class GameObject;
    friend class Component;
    enum Hook { kFixed, kUpdate, kLate, kGui, kHookCount };
    struct PendingDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };

    bool findable(const GameObject& o, bool includeInactive) const {
        return !o.destroyed_ && (includeInactive || o.activeInHierarchy_) && !o.isTemplate();
    }
    bool findable(const Component& c, bool includeInactive) const {
        return !c.destroying_ && findable(*c.owner_, includeInactive);
    }
    template <class T>
    static T* as(Component& c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&c);
        else return dynamic_cast<T*>(&c);
    }
    // Lifecycle, called by objects and components.
    void activate(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    bool batching() const { return batchDepth_ > 0; }
    void registerObject(std::unique_ptr<GameObject> object);

    void runStarts();
    void dispatch(Hook hook);
    void runFixedSteps();
    void processDestroys();
    void destroyObjectNow(GameObject& root);
    void destroyComponentNow(Component& c);
    void sweep();
    GameObject* cloneTree(const GameObject& src, Transform* parent, RefRemap& map, std::vector<Component*>& made);

    MainThread mainThread_;
    PrefsStore& prefs_;
    Platform& platform_;
    Log& log_;
    Random random_;
    Time time_;
    Scheduler scheduler_{time_};
    RoutineRunner routines_{time_};
    std::shared_ptr<MainThreadExecutor> executor_ = std::make_shared<MainThreadExecutor>();
    const ComponentCopier* copier_ = nullptr;
    ComponentIndex index_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> hookLists_[kHookCount];
    std::vector<Component*> hookPending_[kHookCount];
    std::vector<Component*> startQueue_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<GameObject*> batchObjects_;
    std::vector<std::unique_ptr<WorldModule>> modules_;
    std::unordered_map<std::type_index, WorldModule*> moduleByType_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> classWide_;
    uint64_t nextOrder_ = 1;
    int batchDepth_ = 0;
    int activeScene_ = 0;
    bool sweepNeeded_ = false;
    int dispatching_ = 0;  // per-object phases running; lists are swept only outside them
};

} // namespace rr
