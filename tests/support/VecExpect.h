/*
 * Compares two vectors axis by axis, so a failure names the component that is off.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace rr::test {

inline void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace rr::test
