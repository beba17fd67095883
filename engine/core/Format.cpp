/*
 * Formats vectors and floats as text.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <fmt/format.h>

namespace rr {

std::string toString(const Vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string toString(const Vec2& v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

std::string plainDecimal(float value) {
    // Room for any float in fixed notation; the largest has 39 digits. to_chars adds no
    // terminator, hence the explicit end.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace rr
