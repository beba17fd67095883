#pragma once
// A test world with physics, one fixed step per 1/60 s frame, and builders for the bodies the
// physics tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

inline constexpr float kStep = 1.0f / 60.0f;

class EventLog;

class PhysicsTest : public testing::Test {
protected:
    PhysicsTest() : physics(w->addModule<PhysicsWorld>(*w)) { w->time().fixedDeltaTime = kStep; }

    GameObject& object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
        GameObject& o = w->createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    // A static box collider.
    BoxCollider& wall(const std::string& name, const Vec3& position, const Vec3& size) {
        auto* c = object(name, position).addComponent<BoxCollider>();
        c->setSize(size);
        return *c;
    }
    // A floor whose top is at y = 0.
    BoxCollider& floor() { return wall("floor", {0, -0.5f, 0}, {100, 1, 100}); }
    // A dynamic (or kinematic) body with one box collider.
    Rigidbody& box(const std::string& name, const Vec3& position, const Vec3& size = {1, 1, 1}, bool kinematic = false) {
        GameObject& o = object(name, position);
        o.addComponent<BoxCollider>()->setSize(size);
        auto* rb = o.addComponent<Rigidbody>();
        rb->setIsKinematic(kinematic);
        return *rb;
    }
    void steps(int n) { w.frames(n); }
    // Adds an EventLog writing into `lines`.
    EventLog& listen(GameObject& o);

    // Before the world, so it outlives the events of the world's teardown.
    std::vector<std::string> lines;
    TestWorld w;
    PhysicsWorld& physics;
};

// Records the physics events a component receives, as "<event> <other object>".
class EventLog : public Behaviour {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;  // the Collision of every collision event, in order

    void onTriggerEnter(Collider& c) override { add("triggerEnter", c); }
    void onTriggerStay(Collider& c) override { add("triggerStay", c); }
    void onTriggerExit(Collider& c) override { add("triggerExit", c); }
    void onCollisionEnter(const Collision& c) override { addCollision("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { addCollision("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { addCollision("collisionExit", c); }
    void onMouseEnter() override { lines->push_back("mouseEnter " + gameObject().name()); }
    void onMouseExit() override { lines->push_back("mouseExit " + gameObject().name()); }

private:
    void add(const char* what, Collider& other) {
        lines->push_back(std::string(what) + " " + gameObject().name() + "<-" + other.gameObject().name());
    }
    void addCollision(const char* what, const Collision& c) {
        lines->push_back(std::string(what) + " " + gameObject().name() + "<-" + c.gameObject->name());
        collisions.push_back(c);
    }
};

inline EventLog& PhysicsTest::listen(GameObject& o) {
    auto* log = o.addComponent<EventLog>();
    log->lines = &lines;
    return *log;
}

inline int count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}

} // namespace rr::test
