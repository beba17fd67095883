#pragma once
// Spins its object slowly about its own up axis, the show turn of a bike on display: a fixed
// 20 × the physics time step degrees each rendered frame.
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

class RotateVehicle : public Behaviour {
public:
    static void describe(TypeInfo<RotateVehicle>&) {}

    void update() override;
};

} // namespace rr
