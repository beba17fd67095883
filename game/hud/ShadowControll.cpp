/*
 * Switches a vehicle's shadow objects on and off according to the road pieces its trigger touches.
 * Trigger events keep the set of touched pieces from the beginning, but act on the shadows only
 * once the delayed lookup has found them. That lookup then applies whatever the set says at that
 * moment, so a vehicle that started on a road gets its shadow without a new entry event.
 */
#include "game/hud/ShadowControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kLookUpDelay = 2;

// The object tagged `tag` in this vehicle's own hierarchy (hidden ones too), so that among
// several vehicles each finds its own shadow; else the first active one in the scene.
GameObject* shadowTagged(GameObject& vehicle, std::string_view tag) {
    // An explicit stack walks the whole hierarchy, the vehicle itself first, and stops at the
    // first object with the tag.
    std::vector<GameObject*> stack{&vehicle};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->compareTag(tag)) return o;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    return vehicle.world().findWithTag(tag);
}
} // namespace

void shadowControll::describe(TypeInfo<shadowControll>& t) {
    t.field("truckShadow", &shadowControll::truckShadow)
        .field("trailerShadow", &shadowControll::trailerShadow)
        .field("activateTrigger", &shadowControll::activateTrigger);
}

void shadowControll::start() {
    activateTrigger = false;
    invoke(&shadowControll::findShadows, kLookUpDelay);
}

bool shadowControll::hasTrailer() const {
    const SceneManager* scenes = world().module<SceneManager>();
    const int index = scenes ? scenes->activeBuildIndex() : -1;
    // Without a scene manager the index is -1, which counts as a scene with a trailer.
    return index != 1 && index != 2 && index != 5 && index != 7 && index != 9;
}

void shadowControll::findShadows() {
    // Starts at the topmost object, so the shadows may sit anywhere in the vehicle, not just below
    // the trigger.
    GameObject& vehicle = transform().root().gameObject();
    truckShadow = Ref<GameObject>(shadowTagged(vehicle, "truckShadow"));
    if (hasTrailer()) trailerShadow = Ref<GameObject>(shadowTagged(vehicle, "trailerShadow"));
    activateTrigger = true;
    // What the road under the vehicle says from now on.
    showShadows(!roads_.empty());
}

void shadowControll::showShadows(bool on) {
    if (truckShadow) truckShadow->setActive(on);
    if (hasTrailer() && trailerShadow) trailerShadow->setActive(on);
}

void shadowControll::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("cityRoad")) return;
    // Recorded even before the lookup, because findShadows reads the set. Being a set, it holds a
    // collider once however often it is entered.
    roads_.insert(&other);
    if (activateTrigger) showShadows(true);
}

void shadowControll::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("cityRoad")) return;
    roads_.erase(&other);
    if (activateTrigger && roads_.empty()) showShadows(false);
}

} // namespace rr
