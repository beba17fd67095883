#pragma once
// Props that move on game time: bobbing, swinging, pinned to the origin, sliding to and fro.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// Rises from 0 to `length` as t runs from 0 to `length`, falls back by 2 × `length`, repeats.
float pingPong(float t, float length);

// Keeps its object's x and z and moves its height between 0 and 3 at 1 unit per second.
class UpDownMovements : public Behaviour {
public:
    static void describe(TypeInfo<UpDownMovements>& t);
    void update() override;
};

// Swings about its starting local position along the axis weights (x, y, z): sin(time ×
// speed) × delta.
class BackAndForth : public Behaviour {
public:
    static void describe(TypeInfo<BackAndForth>& t);

    float delta = 1.5f;
    float speed = 2;
    int x = 0, y = 0, z = 0;

    void start() override;
    void update() override;

private:
    Vec3 startPos{0, 0, 0};
    float sinValue = 0;
};

// Holds its object at the world origin.
class zerpos : public Behaviour {
public:
    static void describe(TypeInfo<zerpos>& t);
    void update() override;
};

// Slides its object along world X between 0 and `magnitude`, at `speed`, with y and z at 0.
class MathScript : public Behaviour {
public:
    static void describe(TypeInfo<MathScript>& t);

    float speed = 0;
    float magnitude = 0;

    void update() override;
};

} // namespace rr
