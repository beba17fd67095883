#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Spins the four wheels of a scenery vehicle about their X axes with the physics clock.
class wheelMove : public Behaviour {
public:
    static void describe(TypeInfo<wheelMove>& t);

    std::vector<Ref<Transform>> Wheels;  // four; missing ones are skipped
    float WheelSpeed = 0;                 // degrees a second

    void update() override;
};

} // namespace rr
