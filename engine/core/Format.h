#pragma once
#include <string>

#include "engine/core/Math.h"

namespace rr {

// "(x, y, z)" with two decimals, as vectors print everywhere in logs and checks.
std::string toString(const Vec3& v);
std::string toString(const Vec2& v);
// The shortest decimal text that reads back as exactly this float (3 for three, 0.5 for a half).
std::string plainDecimal(float value);

} // namespace rr
