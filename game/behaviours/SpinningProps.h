#pragma once
// Props that turn by a fixed amount every frame (per frame, not per second).
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Turns its object about its own axes by (speed × x, speed × y, speed × z) degrees a frame.
class RotateItAll : public Behaviour {
public:
    static void describe(TypeInfo<RotateItAll>& t);

    float x = 0, y = 0, z = 0;
    float speed = 0;

    void update() override;
};

// Turns its object by 1 degree about its own Y axis a frame.
class RotattionScript : public Behaviour {
public:
    static void describe(TypeInfo<RotattionScript>& t);

    void update() override;
};

} // namespace rr
