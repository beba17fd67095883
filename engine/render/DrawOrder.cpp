/*
 * Splits meshes into opaque and transparent ones and sorts each group by distance from the eye, in
 * opposite directions. The caller's two output lists are replaced, not added to.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

namespace {

// Sorts by the precomputed squared distance, the nearest first or last.
void sortByDistance(std::vector<std::pair<float, MeshRenderer*>>& keyed, bool nearestFirst,
                    std::vector<MeshRenderer*>& out) {
    // A stable sort keeps meshes at equal distances from swapping places.
    std::stable_sort(keyed.begin(), keyed.end(), [nearestFirst](const auto& a, const auto& b) {
        return nearestFirst ? a.first < b.first : a.first > b.first;
    });
    out.clear();
    for (const auto& k : keyed) out.push_back(k.second);
}

} // namespace

void orderMeshes(const std::vector<MeshRenderer*>& meshes, const Vec3& eye, std::vector<MeshRenderer*>& opaque,
                 std::vector<MeshRenderer*>& transparent) {
    std::vector<std::pair<float, MeshRenderer*>> solid, blended;
    for (MeshRenderer* m : meshes) {
        const Vec3 d = m->transform().position() - eye;
        // A mesh without a material counts as opaque.
        const bool isTransparent = m->sharedMaterial() && m->sharedMaterial()->transparent;
        (isTransparent ? blended : solid).emplace_back(glm::dot(d, d), m);
    }
    sortByDistance(solid, true, opaque);
    sortByDistance(blended, false, transparent);
}

} // namespace rr
