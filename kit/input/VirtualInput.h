#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace rr {

class World;

// The on-screen controls of a world, read by name: every active, enabled VirtualButton with
// the name counts (any one held means held), and the first TouchPad with the name gives the
// axis ((0, 0) when there is none).
class VirtualInput {
public:
    static bool getButton(World& world, std::string_view name);
    static bool getButtonDown(World& world, std::string_view name);
    static bool getButtonUp(World& world, std::string_view name);
    static Vec2 getAxis(World& world, std::string_view padName);
};

} // namespace rr
