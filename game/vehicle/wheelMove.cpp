#include "game/vehicle/wheelMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr size_t kWheelCount = 4;
}

void wheelMove::describe(TypeInfo<wheelMove>& t) {
    t.field("Wheels", &wheelMove::Wheels).field("WheelSpeed", &wheelMove::WheelSpeed);
}

void wheelMove::update() {
    // Wrapped to a turn in double precision, so a long-running level keeps the wheels smooth.
    const double angle = std::fmod(world().time().fixedTime * static_cast<double>(WheelSpeed), 360.0);
    const size_t count = std::min(Wheels.size(), kWheelCount);
    for (size_t i = 0; i < count; ++i)
        if (Wheels[i]) Wheels[i]->setLocalEulerAngles(Vec3(static_cast<float>(angle), 0, 0));
}

} // namespace rr
