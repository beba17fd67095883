/*
 * Owns the game objects and drives them frame by frame. New components pass through activate for
 * awake and onEnable, then wait in a queue for start, and dispatch calls their per-frame hooks.
 * Destruction has two stages: the destroy functions run the closing hooks and mark things dead,
 * and sweep frees the memory later, when no dispatch is walking the lists. step fixes the order of
 * all this within a frame.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PrefsStore.h"

namespace rr {

World::World(PrefsStore& prefs, Platform& platform, Log& log, uint32_t seed)
    : prefs_(prefs), platform_(platform), log_(log), random_(seed) {}

World::~World() {
    RR_MAIN_THREAD_ONLY(mainThread_);
    executor_->close();
    // Tear down with the usual hooks, so components release what they hold elsewhere.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Only roots are taken, as destroyObjectNow brings down the whole subtree. The index loop
        // also reaches objects that a closing hook creates.
        GameObject& o = *objects_[i];
        if (!o.destroyed_ && !o.transform().parent()) destroyObjectNow(o);
    }
    index_.clear();
    objects_.clear();
    // Modules go after the objects, so they still exist while the closing hooks run.
    modules_.clear();
}

// ---- objects -------------------------------------------------------------------------------

void World::registerObject(std::unique_ptr<GameObject> object) {
    object->order_ = nextOrder_++;
    if (batching()) batchObjects_.push_back(object.get());
    objects_.push_back(std::move(object));
}

GameObject& World::createObject(std::string name, Transform* parent) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.scene_ = activeScene_;
    registerObject(std::move(owned));
    // Flags only: the hooks of a new object run when its first component arrives, or at the
    // end of a batch.
    ++batchDepth_;
    // setParent does nothing for a null parent, so a root has to refresh its active state itself.
    if (parent) o.transform().setParent(parent, false);
    else o.refreshActive();
    // Lowered directly and not through endBatch, which would activate the batched objects on
    // reaching 0.
    --batchDepth_;
    return o;
}

void World::endBatch() {
    RR_MAIN_THREAD_ONLY(mainThread_);
    // Batches nest, and only the end of the outermost one runs the hooks.
    if (--batchDepth_ > 0) return;
    std::vector<GameObject*> made;
    // The list is taken away first, so objects created by the hooks below in a batch of their own
    // collect in a fresh list.
    made.swap(batchObjects_);
    for (GameObject* o : made) {
        if (o->destroyed_ || o->isTemplate() || !o->activeInHierarchy_) continue;
        // Size and active state are checked again each round, because awake may add components or
        // switch the object off.
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) activate(*o->components_[i]);
    }
}

void World::dontDestroyOnLoad(GameObject& object) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    // The mark goes on the root because unloadScene looks only at the scene of roots.
    Transform& root = object.transform().root();
    root.gameObject().scene_ = kPersistentScene;
}

GameObject* World::find(std::string_view name) const {
    RR_MAIN_THREAD_ONLY(mainThread_);
    for (const auto& o : objects_)
        if (findable(*o, false) && o->name() == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    RR_MAIN_THREAD_ONLY(mainThread_);
    for (const auto& o : objects_)
        if (findable(*o, false) && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    RR_MAIN_THREAD_ONLY(mainThread_);
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (findable(*o, false) && o->tag() == tag) out.push_back(o.get());
    return out;
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::activate(Component& c) {
    if (c.destroying_) return;
    // awake runs once in a component's life and does not depend on enabled_, so a disabled
    // component on an active object still gets it.
    if (!c.awoken_) {
        c.awoken_ = true;
        // Bit h of the mask stands for hook h, so a mask of binary 101 queues the component for
        // hooks 0 and 2. dispatch moves it from there into the real list.
        for (int h = 0; h < kHookCount; ++h)
            if (c.hookMask_ & (1u << h)) hookPending_[h].push_back(&c);
        c.awake();
        // awake may have deactivated its own object, in which case onEnable has to wait for the
        // next activation.
        if (!c.owner_->activeInHierarchy_) return;
    }
    if (c.enabled_) enableComponent(c);
}

void World::enableComponent(Component& c) {
    // enabledCalled_ pairs each onEnable with one onDisable. It is set before the hook runs, so a
    // nested call from inside onEnable returns here.
    if (c.enabledCalled_ || c.destroying_) return;
    c.enabledCalled_ = true;
    c.onEnable();
    // startQueued_ keeps a component that is disabled and enabled again before its start from
    // entering the queue twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void World::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
    // Done after onDisable, so calls and routines the hook itself started are dropped as well.
    scheduler_.cancelAll(c);
    routines_.stopAll(c);
}

// ---- copies --------------------------------------------------------------------------------

GameObject* World::cloneTree(const GameObject& src, Transform* parent, RefRemap& map, std::vector<Component*>& made) {
    GameObject& dst = createObject(src.name(), parent);
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    dst.refreshActive();  // an inactive original's copy and its children start inactive too
    const Transform& st = src.transform();
    dst.transform().setLocalPosition(st.localPosition());
    dst.transform().setLocalRotation(st.localRotation());
    dst.transform().setLocalScale(st.localScale());
    // Each original is paired with its copy, so that references inside the tree can later be
    // pointed at the copies.
    map.add(src, dst);
    for (const auto& sc : src.components_) {
        if (sc->destroying_) continue;
        // With no copier, or a component it cannot copy, the object is still cloned and the
        // component is logged and left out.
        std::unique_ptr<Component> copy = copier_ ? copier_->copy(*sc) : nullptr;
        if (!copy) {
            log_.write("Cannot copy component " + (sc->typeName().empty() ? std::string("(unregistered)") : sc->typeName()) +
                       " of " + src.name());
            continue;
        }
        copy->enabled_ = sc->enabled_;
        Component* raw = dst.addComponent(std::move(copy), sc->hookMask_, sc->typeName_);
        map.add(*sc, *raw);
        made.push_back(raw);
    }
    for (Transform* child : st.children())
        if (!child->gameObject().destroyed_) cloneTree(child->gameObject(), &dst.transform(), map, made);
    return &dst;
}

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    if (original.destroyed_) return nullptr;
    beginBatch();
    RefRemap map;
    std::vector<Component*> made;
    // The copy is built as a root and attached at the end. If the parent lies inside the original,
    // attaching first would add the copy to the very children being walked.
    GameObject* copy = cloneTree(original, nullptr, map, made);
    if (copy->scene_ == kTemplateScene || copy->scene_ == kPersistentScene) copy->scene_ = activeScene_;
    // References are remapped only when the whole tree exists, since a component may refer to an
    // object cloned after it. Without a copier the list is empty, so the pointer is not used.
    for (Component* c : made) copier_->remap(*c, map);
    if (parent) copy->transform().setParent(parent, false);
    else copy->refreshActive();
    // If no outer batch is open, awake and onEnable of the copies run here, with parent and
    // references in place.
    endBatch();
    return copy;
}

GameObject* World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
    // The outer batch holds the hooks back until the pose is set; the inner endBatch only lowers
    // the count. So awake sees the final position.
    beginBatch();
    GameObject* copy = instantiate(original, nullptr);
    if (copy) copy->transform().setPositionAndRotation(position, rotation);
    endBatch();
    return copy;
}

// ---- destruction ---------------------------------------------------------------------------

void World::destroy(GameObject& object, float delay) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    // Nothing is destroyed yet: at time 5 a delay of 2 comes due at 7, and a delay of 0 or less at
    // the next processDestroys. The Ref lets the entry notice that its target has gone in the
    // meantime.
    pendingDestroys_.push_back({time_.time + std::max(0.0f, delay), Ref<GameObject>(&object), {}});
}

void World::destroy(Component& component, float delay) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    pendingDestroys_.push_back({time_.time + std::max(0.0f, delay), {}, Ref<Component>(&component)});
}

void World::processDestroys() {
    std::vector<PendingDestroy> due;
    // Due entries are moved out before any hook runs, because onDisable and onDestroy may call
    // destroy and grow pendingDestroys_. Such requests wait for the next pass.
    std::erase_if(pendingDestroys_, [&](PendingDestroy& p) {
        if (p.due > time_.time) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (PendingDestroy& p : due) {
        // The same object may be queued twice, or have gone with its parent earlier in this loop.
        if (GameObject* o = p.object.get(); o && !o->destroyed_) destroyObjectNow(*o);
        if (Component* c = p.component.get(); c && !c->destroying_) destroyComponentNow(*c);
    }
}

void World::destroyPending() {
    RR_MAIN_THREAD_ONLY(mainThread_);
    processDestroys();
    sweep();
}

void World::destroyObjectNow(GameObject& root) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    // Collects the tree parents first. Children are pushed in reverse, so they come off the stack
    // in sibling order.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_) continue;
        tree.push_back(o);
        for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    // Every object gets onDisable before any gets onDestroy.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Set before onDisable, so a hook cannot bring the component back: activate and
            // enableComponent both refuse it from here on.
            c.destroying_ = true;
            disableComponent(c);
        }
    // Components that never had awake get no onDestroy either.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->onDestroy();
    // Takes the root out of its parent's child list, which would otherwise keep a pointer to freed
    // memory. The objects below need no such step, since their parents die with them.
    root.transform().setParent(nullptr, false);
    for (GameObject* o : tree) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            // disableComponent cancelled these already, but onDestroy may have scheduled new ones
            // since.
            scheduler_.cancelAll(*c);
            routines_.stopAll(*c);
            c->markDead();
            index_.forget(*c);
        }
        o->markDead();
    }
    // The objects stay in memory until sweep, so raw pointers in the hook lists remain valid for a
    // dispatch in progress.
    sweepNeeded_ = true;
}

void World::destroyComponentNow(Component& c) {
    c.destroying_ = true;
    disableComponent(c);
    if (c.awoken_) c.onDestroy();
    scheduler_.cancelAll(c);
    routines_.stopAll(c);
    c.markDead();
    index_.forget(c);
    sweepNeeded_ = true;
}

void World::unloadScene(int id) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Children follow their root whatever scene they carry themselves.
        if (!o.destroyed_ && !o.transform().parent() && o.scene_ == id) destroyObjectNow(o);
    }
    sweep();
}

void World::sweep() {
    // Erasing would shift the lists a running dispatch walks by index. The flag stays set, so a
    // later sweep does the work.
    if (!sweepNeeded_ || dispatching_ > 0) return;
    sweepNeeded_ = false;
    auto dead = [](Component* c) { return c && !c->alive(); };
    // Lists of raw pointers are cleaned first, while the components can still be asked whether
    // they are alive; the owners are freed last.
    for (int h = 0; h < kHookCount; ++h) {
        std::erase_if(hookLists_[h], [&](Component* c) { return !c || dead(c); });
        std::erase_if(hookPending_[h], dead);
    }
    std::erase_if(startQueue_, dead);
    index_.sweep();
    for (auto& o : objects_)
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---- the frame -----------------------------------------------------------------------------

void World::applicationPause(bool paused) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!findable(o, false)) continue;
        for (size_t j = 0; j < o.components_.size(); ++j)
            if (o.components_[j]->isActiveAndEnabled()) o.components_[j]->onApplicationPause(paused);
    }
}

void World::runStarts() {
    std::vector<Component*> queue;
    // Components enabled by a start hook go into the emptied queue and start in the next frame.
    queue.swap(startQueue_);
    std::sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : queue) {
        if (!c->alive()) continue;
        // Cleared even if start is skipped below. A component disabled before its start thus
        // leaves the queue, and enableComponent can queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void World::dispatch(Hook hook) {
    auto& list = hookLists_[hook];
    auto& pending = hookPending_[hook];
    if (!pending.empty()) {
        // Kept in creation order; components that woke late slot in where they belong.
        auto byOrder = [](Component* a, Component* b) { return a->order_ < b->order_; };
        std::sort(pending.begin(), pending.end(), byOrder);
        const size_t mid = list.size();
        list.insert(list.end(), pending.begin(), pending.end());
        pending.clear();
        // Both parts are sorted, so merging is needed only if the first new component is older
        // than the last listed one. Adding 9 to 1, 4, 7 just appends; adding 5 merges to 1, 4, 5,
        // 7.
        if (mid > 0 && list[mid - 1]->order_ > list[mid]->order_)
            std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(), byOrder);
    }
    // Components that awake during the loop go to the pending list and join at the next dispatch
    // of this hook.
    const size_t n = list.size();
    ++dispatching_;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked right before each call, since an earlier hook in the same loop may have disabled
        // or destroyed this component.
        if (!c->started_ || !c->enabledCalled_ || c->destroying_) continue;
        switch (hook) {
        case kFixed: c->fixedUpdate(); break;
        case kUpdate: c->update(); break;
        case kLate: c->lateUpdate(); break;
        case kGui: c->onGUI(); break;
        default: break;
        }
    }
    --dispatching_;
}

void World::runFixedSteps() {
    const float dt = time_.fixedDeltaTime;
    // With a step of 0 the loop below would never advance.
    if (dt <= 0) return;
    const float frameDelta = time_.deltaTime;
    const double frameTime = time_.time;
    time_.inFixedStep = true;
    // With steps of 0.02, fixed time 1.00 and frame time 1.05, it runs for 1.02 and 1.04; the
    // remaining 0.01 carries over to the next frame. The small tolerance keeps rounding from
    // delaying a step that is exactly due.
    while (time_.fixedTime + dt <= frameTime + 1e-9) {
        time_.fixedTime += dt;
        time_.deltaTime = dt;
        time_.time = time_.fixedTime;
        dispatch(kFixed);
        // Modules step after the fixedUpdate hooks, so they work with what the hooks changed in
        // this step.
        for (auto& m : modules_) m->fixedStep(dt);
    }
    time_.inFixedStep = false;
    // The hooks saw the fixed clock; update and the scheduler need the frame's own values back.
    time_.deltaTime = frameDelta;
    time_.time = frameTime;
}

void World::step(float realDeltaTime) {
    RR_MAIN_THREAD_ONLY(mainThread_);
    // 1. platform events and input
    for (auto& m : modules_) m->beginFrame();
    // 2. the clock
    const float real = std::clamp(realDeltaTime, 0.0f, time_.maximumDeltaTime);
    // The limit applies to both clocks. With the default maximum a stall of 2 s counts as 1/3 s,
    // and at time scale 0.5 the game advances 1/6 s. A negative scale counts as 0, so time never
    // runs backwards.
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * std::max(0.0f, time_.timeScale);
    time_.unscaledTime += real;
    time_.time += time_.deltaTime;
    // Raised before any hook runs, so routines suspended in the previous frame can wake in this
    // one.
    ++time_.frameCount;
    // 3. start
    runStarts();
    // 4. fixed steps with physics and its events
    runFixedSteps();
    // 5. update
    dispatch(kUpdate);
    // 6. scheduled calls and routines
    scheduler_.fireDue();
    // A routine started by a scheduled call just above has run to its first wait already and is
    // passed over here, as it suspended in this same frame.
    routines_.resumeDue();
    // 7. lateUpdate
    dispatch(kLate);
    // 8. actions from other threads
    executor_->drain();
    // 9. destruction, then scene loads complete
    processDestroys();
    sweep();
    for (auto& m : modules_) m->endOfFrame();
    // endOfFrame may destroy more objects, so a second sweep frees them before rendering.
    sweep();
    // 10. rendering (no module draws in headless runs)
    for (auto& m : modules_) m->render();
    // 11. the store
    prefs_.commit();
}

void World::runGui() {
    RR_MAIN_THREAD_ONLY(mainThread_);
    // step does not call this, so onGUI runs as often as the caller asks, with the clock values
    // the last step left.
    dispatch(kGui);
}

} // namespace rr
