#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class Rigidbody;

// Puts the bike back at the nearest of the fixed points under `resetParent`, upright and
// facing the way that point faces (the course's direction there, as the level designer set
// it, rather than wherever the crash left the bike pointing).
class carReset1 : public Behaviour {
public:
    static void describe(TypeInfo<carReset1>& t);

    Ref<Transform> resetParent;
    std::vector<Ref<Transform>> resetArray;

    void start() override;
    void update() override;

    void playerInitiation();
    void ResetCar();

    Transform* closestTransform() const { return closestTransform_.get(); }

private:
    Ref<Transform> closestTransform_;
    Ref<Transform> car;
    Ref<Rigidbody> carBody;
};

// Puts the bike back at the class-wide `lastCheckPoint`, keeping its rotation.
class checkPointReset : public Behaviour {
public:
    struct Shared {
        Vec3 lastCheckPoint{0, 0, 0};
    };
    static void describe(TypeInfo<checkPointReset>& t);

    void start() override;
    void playerInitiation();
    void ResetCar();

private:
    Ref<Transform> car;
    Ref<Rigidbody> carBody;
};

// The bike as the object tagged "Player" names it: the object with its rigid body (the tag
// also sits on the bike's collider children).
void findTaggedPlayer(World& world, Ref<Transform>& car, Ref<Rigidbody>& body);

} // namespace rr
