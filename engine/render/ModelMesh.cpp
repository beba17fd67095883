#include "engine/render/ModelMesh.h"

#include <algorithm>

namespace rr {

void ModelMesh::bounds(Vec3& center, float& radius) const {
    Vec3 lo(0), hi(0);
    for (size_t i = 0; i < positions.size(); ++i) {
        lo = i == 0 ? positions[i] : glm::min(lo, positions[i]);
        hi = i == 0 ? positions[i] : glm::max(hi, positions[i]);
    }
    center = (lo + hi) * 0.5f;
    radius = 0;
    for (const Vec3& p : positions) radius = std::max(radius, glm::length(p - center));
}

} // namespace rr
