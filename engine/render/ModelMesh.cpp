/*
 * Finds a mesh's bounding sphere in two passes: the middle of its box, then the distance to the
 * farthest vertex.
 */
#include "engine/render/ModelMesh.h"

#include <algorithm>

namespace rr {

namespace {

// The sphere around the box of the points `at(0)` ... `at(n - 1)`.
template <class At>
void sphereAround(size_t n, At at, Vec3& center, float& radius) {
    // An empty mesh keeps these zeros and gets radius 0; otherwise the first point replaces them.
    Vec3 lo(0), hi(0);
    for (size_t i = 0; i < n; ++i) {
        lo = i == 0 ? at(i) : glm::min(lo, at(i));
        hi = i == 0 ? at(i) : glm::max(hi, at(i));
    }
    center = (lo + hi) * 0.5f;
    radius = 0;
    for (size_t i = 0; i < n; ++i) radius = std::max(radius, glm::length(at(i) - center));
}

} // namespace

void ModelMesh::bounds(Vec3& center, float& radius) const {
    sphereAround(positions.size(), [&](size_t i) { return positions[i]; }, center, radius);
}

} // namespace rr
