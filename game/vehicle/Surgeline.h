#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// A boost zone: while the player's bike is inside its trigger, every physics step pushes the
// bike along its own forward direction.
class Surgeline : public Behaviour {
public:
    static void describe(TypeInfo<Surgeline>& t);

    Ref<GameObject> Car;  // the object tagged "Player", looked up 1 s after creation
    int speed = 0;        // newtons, every physics step

    void start() override;
    void onTriggerStay(Collider& other) override;

    void findCar();

private:
    double pushedAt_ = -1;  // the physics step of the last push
};

} // namespace rr
