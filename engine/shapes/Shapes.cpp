/*
 * Maps each shape kind to its builder and its scene name. All building by kind goes through
 * buildShapeWithFacets, which settles the facet count first; buildShape is the same call at full
 * detail.
 */
#include "engine/shapes/Shapes.h"

#include <algorithm>

#include "engine/shapes/ShapeBuilders.h"

namespace rr {

MeshData buildShape(ShapeKind kind, const ShapeParams& params) { return buildShapeWithFacets(kind, kRoundFacets, params); }

bool isRoundShape(ShapeKind kind) {
    return kind == ShapeKind::Sphere || kind == ShapeKind::Cylinder || kind == ShapeKind::Capsule;
}

MeshData buildShapeWithFacets(ShapeKind kind, int facets, const ShapeParams& params) {
    // Integer division rounds up to a multiple of 4: 5 becomes 8 / 4 * 4 = 8, while 0 is raised to
    // 4 and 40 cut to 32.
    const int around = std::clamp((facets + 3) / 4 * 4, 4, kRoundFacets);
    switch (kind) {
    case ShapeKind::Cube: return shapes::buildCube();
    case ShapeKind::Sphere: return shapes::buildSphere(around);
    case ShapeKind::Cylinder: return shapes::buildCylinder(around);
    case ShapeKind::Capsule: return shapes::buildCapsule(around);
    case ShapeKind::Plane: return shapes::buildPlane(kPlaneCells);
    case ShapeKind::Wedge: return shapes::buildWedge();
    case ShapeKind::CurvedRamp: return shapes::buildArcSlab(params, params.angle, 0);
    case ShapeKind::Loop: return shapes::buildArcSlab(params, 360, params.lateralOffset);
    }
    return {};
}

MeshData buildPlaneWithCells(int cells) { return shapes::buildPlane(std::clamp(cells, 1, kPlaneCells)); }

namespace {
// Indexed by the enum's value, so the order must follow ShapeKind's declaration; a new kind needs
// its name at the same position.
constexpr const char* kNames[] = {"cube", "sphere", "cylinder", "capsule", "plane", "wedge", "curvedRamp", "loop"};
}

std::optional<ShapeKind> shapeKindFromName(std::string_view name) {
    for (ShapeKind kind : kAllShapeKinds) {
        if (name == shapeKindName(kind)) return kind;
    }
    return std::nullopt;
}

const char* shapeKindName(ShapeKind kind) { return kNames[static_cast<int>(kind)]; }

} // namespace rr
