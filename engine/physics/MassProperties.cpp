/*
 * Shares the body's mass among its parts, finds their common centre, sums their inertia about it
 * and diagonalizes the tensor into principal axes and moments.
 */
#include "engine/physics/MassProperties.h"

#include <algorithm>

namespace rr::physics {

MassProperties computeMassProperties(const std::vector<MassPart>& parts, float mass, std::optional<Vec3> center) {
    MassProperties out;
    if (parts.empty()) {
        out.frame.position = center.value_or(Vec3(0));
        // This is 2/5 m r² with r = 0.5, so a mass of 10 gives 1.
        const float i = 0.1f * mass;
        out.inertia = btVector3(i, i, i);
        return out;
    }
    float totalVolume = 0;
    for (const MassPart& p : parts) totalVolume += p.volume;
    auto massOf = [&](const MassPart& p) {
        // Volumes 1 and 3 with mass 8 get 2 and 6; with no volume at all the parts share equally.
        return totalVolume > 0 ? mass * p.volume / totalVolume : mass / static_cast<float>(parts.size());
    };

    btVector3 com(0, 0, 0);
    std::vector<btVector3> centres;
    for (const MassPart& p : parts) {
        btVector3 c = bullet::toBt(p.pose) * p.centroid;
        centres.push_back(c);
        com += c * massOf(p);
    }
    // A given centre replaces the computed one, and the inertia below is then taken about it.
    com = center ? bullet::toBt(*center) : com / mass;

    // Inertia tensor about the centre of mass: each part's own, turned into the body's axes,
    // plus the parallel-axis term.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        const float m = massOf(parts[i]);
        const btMatrix3x3 r(bullet::toBt(parts[i].pose.rotation));
        btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(parts[i].unitInertia * m);
        btMatrix3x3 turned = r * local * r.transpose();
        const btVector3 d = centres[i] - com;
        const float d2 = d.length2();
        // Mass 2 at d = (3, 0, 0) adds nothing about X and 18 about Y and Z.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) turned[a][b] += m * ((a == b ? d2 : 0.0f) - d[a] * d[b]);
        for (int a = 0; a < 3; ++a) tensor[a] += turned[a];
    }
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    tensor.diagonalize(axes, 1e-6f, 32);
    btQuaternion q;
    axes.getRotation(q);
    out.frame = {bullet::toVec(com), glm::normalize(bullet::toQuat(q))};
    // Bullet takes a zero moment as infinite, which would stop the body turning about that axis.
    const float floor = 1e-6f * std::max(mass, 1e-3f);
    out.inertia = btVector3(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor), std::max(tensor[2][2], floor));
    return out;
}

} // namespace rr::physics
