#include "engine/shapes/Shapes.h"

#include "engine/shapes/ShapeBuilders.h"

namespace rr {

MeshData buildShape(ShapeKind kind, const ShapeParams& params) {
    switch (kind) {
    case ShapeKind::Cube: return shapes::buildCube();
    case ShapeKind::Sphere: return shapes::buildSphere();
    case ShapeKind::Cylinder: return shapes::buildCylinder();
    case ShapeKind::Capsule: return shapes::buildCapsule();
    case ShapeKind::Plane: return shapes::buildPlane();
    case ShapeKind::Wedge: return shapes::buildWedge();
    case ShapeKind::CurvedRamp: return shapes::buildArcSlab(params, params.angle, 0);
    case ShapeKind::Loop: return shapes::buildArcSlab(params, 360, params.lateralOffset);
    }
    return {};
}

namespace {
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
