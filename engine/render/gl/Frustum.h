#pragma once
#include <array>

#include "engine/core/Math.h"

namespace rr {

// The six planes of an OpenGL view-projection's clip volume, for skipping what lies outside.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        auto row = [&](int i) { return Vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (Vec4& p : planes_) p /= glm::length(Vec3(p));
    }
    bool intersectsSphere(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes_)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    // The box from `lo` to `hi` along the axes the planes were made in.
    bool intersectsBox(const Vec3& lo, const Vec3& hi) const {
        for (const Vec4& p : planes_) {
            const Vec3 farthest(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (glm::dot(Vec3(p), farthest) + p.w < 0) return false;
        }
        return true;
    }

private:
    std::array<Vec4, 6> planes_;
};

} // namespace rr
