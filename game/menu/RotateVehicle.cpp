/*
 * Adds a small turn to the object's own transform at every update.
 */
#include "game/menu/RotateVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rr {

void RotateVehicle::update() { transform().rotate(axis::up, 20 * world().time().fixedDeltaTime, Space::Self); }

} // namespace rr
