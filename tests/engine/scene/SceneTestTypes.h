/*
 * Gives the scene tests a small set of components whose state shows what loading, calling by name
 * and scheduling did to them. Each describe function ties the names used in scene files to C++
 * members, and registerTestTypes hands the types to a Registry, which must happen before a file
 * that names them is loaded. From then on the loader sets fields, and events call methods, through
 * those names. Members left out of describe are results for a test to read or hooks for it to set
 * in code.
 */
#pragma once
// Component types the scene tests load from their fixture files.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneEvent.h"

namespace rr::test {

enum class Mode { Idle = 0, Ride = 1, Fly = 2 };

struct Mover : Behaviour {
    float speed = 0;
    // A plain Ref<GameObject>, so the file gives it as {"ref": id} without naming a component.
    Ref<GameObject> target;
    static void describe(TypeInfo<Mover>& t) { t.field("speed", &Mover::speed).field("target", &Mover::target); }
};

// One field of every kind a scene file can set.
struct AllKinds : Behaviour {
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Quat turn = kIdentity;
    Color tint;
    Mode mode = Mode::Idle;
    Ref<GameObject> object;
    Ref<Transform> place;
    Ref<Mover> mover;
    Ref<GameObject> spawn;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> objects;
    SceneEvent onHit;
    // The names are the exact keys scene files must use. Expected error messages contain them too,
    // so renaming one means changing the fixtures and the tests with it.
    static void describe(TypeInfo<AllKinds>& t) {
        t.field("flag", &AllKinds::flag)
            .field("count", &AllKinds::count)
            .field("ratio", &AllKinds::ratio)
            .field("label", &AllKinds::label)
            .field("v2", &AllKinds::v2)
            .field("v3", &AllKinds::v3)
            .field("v4", &AllKinds::v4)
            .field("turn", &AllKinds::turn)
            .field("tint", &AllKinds::tint)
            .field("mode", &AllKinds::mode)
            .field("object", &AllKinds::object)
            .field("place", &AllKinds::place)
            .field("mover", &AllKinds::mover)
            .field("spawn", &AllKinds::spawn)
            .field("numbers", &AllKinds::numbers)
            .field("objects", &AllKinds::objects)
            .field("onHit", &AllKinds::onHit);
    }
};

// Records every operation called on it, one line each.
struct Receiver : Behaviour {
    // Grows for as long as the component lives, so a test sees the calls in the order they were
    // made.
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void setInt(int v) { calls.push_back("int " + std::to_string(v)); }
    // std::to_string always writes six decimals, so an argument of 2 is recorded as "float
    // 2.000000".
    void setFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void setBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    void setText(const std::string& v) { calls.push_back("text " + v); }
    // Takes a raw pointer, which is null when the argument was an empty reference; that is
    // recorded as "object none".
    void setObject(GameObject* o) { calls.push_back("object " + (o ? o->name() : std::string("none"))); }
    // Does the same as setObject but takes a Ref, so that both parameter forms are exercised.
    void setRef(Ref<GameObject> o) { calls.push_back("ref " + (o ? o->name() : std::string("none"))); }
    // Three parameters of different kinds: enough to test messages that name a position, and too
    // many for an event wired in a scene file.
    void place(int slot, float height, bool lit) {
        calls.push_back("place " + std::to_string(slot) + " " + std::to_string(height) + (lit ? " lit" : " dark"));
    }
    void moveTo(Vec3 to, float seconds) {
        calls.push_back("move " + std::to_string(to.x) + "," + std::to_string(to.y) + "," + std::to_string(to.z) + " in " +
                        std::to_string(seconds));
    }
    void tagWith(const std::string& tag, GameObject* o, int count) {
        calls.push_back("tag " + tag + " " + (o ? o->name() : std::string("none")) + " " + std::to_string(count));
    }
    static void describe(TypeInfo<Receiver>& t) {
        // Argument kinds are not listed here; they follow from each method's signature, so
        // changing a parameter type changes which calls are accepted.
        t.method("ping", &Receiver::ping)
            .method("setInt", &Receiver::setInt)
            .method("setFloat", &Receiver::setFloat)
            .method("setBool", &Receiver::setBool)
            .method("setText", &Receiver::setText)
            .method("setObject", &Receiver::setObject)
            .method("setRef", &Receiver::setRef)
            .method("place", &Receiver::place)
            .method("moveTo", &Receiver::moveTo)
            .method("tagWith", &Receiver::tagWith);
    }
};

// Notes, in awake, what its references show: loading must wire them first.
struct Probe : Behaviour {
    Ref<Mover> mover;
    // Starts at a value the fixtures do not use as a speed, so a test can tell that awake never
    // saw a mover.
    float speedInAwake = -1;
    std::string targetInAwake;
    void awake() override {
        // Without a mover both results keep their starting values: -1 and an empty string.
        if (!mover) return;
        speedInAwake = mover->speed;
        // "none" means the mover was wired but has no target, which differs from the empty string
        // left when there was no mover.
        targetInAwake = mover->target ? mover->target->name() : "none";
    }
    // Just the reference can be set from a file; the two results are filled in by awake alone.
    static void describe(TypeInfo<Probe>& t) { t.field("mover", &Probe::mover); }
};

// Counts a repeating scheduled call into a counter the test hands it.
struct Ticker : Behaviour {
    // Not declared to the registry, so it stays null after a load until a test points it at a
    // counter.
    int* ticks = nullptr;
    void start() override { invokeRepeating(&Ticker::tick, 0.1f, 0.1f); }
    void tick() {
        // The call is scheduled in start, possibly before a test has supplied the counter, so a
        // null pointer is skipped.
        if (ticks) ++*ticks;
    }
};

// A derived type that takes over its base's declarations.
struct Vehicle : Behaviour {
    int wheels = 0;
    void honk() { ++honks; }
    // Counts calls and is not declared as a field, so a scene file cannot set it.
    int honks = 0;
    static void describe(TypeInfo<Vehicle>& t) { t.field("wheels", &Vehicle::wheels).method("honk", &Vehicle::honk); }
};
struct Truck : Vehicle {
    float load = 0;
    static void describe(TypeInfo<Truck>& t) {
        // inherit brings in "wheels" and "honk" from Vehicle. "axles" and "horn" are further names
        // for the same inherited members, so setting axles to 3 changes wheels. They also test
        // members that are named through Truck but belong to its base.
        t.inherit<Vehicle>().field("load", &Truck::load).field("axles", &Truck::wheels).method("horn", &Truck::honk);
    }
};

// Call it once for each registry, since adding a type a second time throws std::logic_error.
inline void registerTestTypes(Registry& r) {
    r.add<Mover>("Mover");
    r.add<AllKinds>("AllKinds");
    r.add<Receiver>("Receiver");
    r.add<Probe>("Probe");
    r.add<Ticker>("Ticker");
    r.add<Vehicle>("Vehicle");
    r.add<Truck>("Truck");
}

} // namespace rr::test
