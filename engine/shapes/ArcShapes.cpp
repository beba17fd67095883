// The curved ramp and the loop: one slab swept along a vertical arc.
#include <algorithm>
#include <cmath>

#include "engine/shapes/MeshBuilder.h"
#include "engine/shapes/ShapeBuilders.h"

namespace rr::shapes {
namespace {

// One cross-section of the slab at arc angle `theta` (radians).
struct Section {
    Vec3 surface;  // centre of the driving surface
    Vec3 inward;   // driving-surface normal, towards the arc's centre line
    Vec3 tangent;  // direction of travel
    Vec3 right;    // normal of the +X side face
    float distance;  // metres along the arc
};

} // namespace

MeshData buildArcSlab(const ShapeParams& params, float degrees, float lateralOffset) {
    const float radius = std::max(params.radius, 0.1f);
    const float width = std::max(params.width, 0.1f);
    const float thickness = std::max(params.thickness, 0.01f);
    degrees = std::clamp(degrees, 1.0f, 360.0f);
    // No facet spans more than a quarter turn, so even a coarse loop stays a loop.
    const int segments = std::max(params.segments, static_cast<int>(std::ceil(degrees / 90)));
    const float total = glm::radians(degrees);
    const float sidewaysPerRadian = lateralOffset / total;

    std::vector<Section> sections;
    for (int i = 0; i <= segments; ++i) {
        float t = total * static_cast<float>(i) / static_cast<float>(segments);
        float s = std::sin(t), c = std::cos(t);
        Section q;
        q.surface = {sidewaysPerRadian * t, radius * (1 - c), radius * s};
        q.inward = {0, c, -s};
        q.tangent = glm::normalize(Vec3{sidewaysPerRadian, radius * s, radius * c});
        q.right = glm::normalize(glm::cross(q.inward, q.tangent));
        q.distance = t * std::sqrt(radius * radius + sidewaysPerRadian * sidewaysPerRadian);
        sections.push_back(q);
    }

    const Vec3 halfWidth{width / 2, 0, 0};
    MeshBuilder b;
    // The four long faces: driving surface, back, and the two sides. Each is a strip of
    // two vertices per section: (edge offset a, edge offset b), normal, and uv scale.
    auto strip = [&](auto cornerA, auto cornerB, auto normalOf, float across) {
        uint32_t first = 0;
        for (size_t i = 0; i < sections.size(); ++i) {
            const Section& q = sections[i];
            float v = q.distance / width;
            uint32_t a = b.vertex(cornerA(q), normalOf(q), {0, v});
            b.vertex(cornerB(q), normalOf(q), {across, v});
            if (i == 0) first = a;
        }
        for (uint32_t i = 0; i + 1 < sections.size(); ++i) {
            uint32_t a = first + 2 * i;
            b.quad(a, a + 1, a + 3, a + 2);
        }
    };
    auto inner = [&](const Section& q, float side) { return q.surface + side * halfWidth; };
    auto outer = [&](const Section& q, float side) { return q.surface + side * halfWidth - thickness * q.inward; };
    strip([&](const Section& q) { return inner(q, -1); }, [&](const Section& q) { return inner(q, 1); },
          [](const Section& q) { return q.inward; }, 1);
    strip([&](const Section& q) { return outer(q, -1); }, [&](const Section& q) { return outer(q, 1); },
          [](const Section& q) { return -q.inward; }, 1);
    strip([&](const Section& q) { return inner(q, 1); }, [&](const Section& q) { return outer(q, 1); },
          [](const Section& q) { return q.right; }, thickness / width);
    strip([&](const Section& q) { return inner(q, -1); }, [&](const Section& q) { return outer(q, -1); },
          [](const Section& q) { return -q.right; }, thickness / width);

    // End caps.
    for (const Section* q : {&sections.front(), &sections.back()}) {
        Vec3 n = q == &sections.front() ? -q->tangent : q->tangent;
        b.flatQuad(inner(*q, -1), inner(*q, 1), outer(*q, 1), outer(*q, -1), n);
    }
    return b.take();
}

} // namespace rr::shapes
