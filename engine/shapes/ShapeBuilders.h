#pragma once
// One builder per shape kind; buildShape picks among them.
#include "engine/shapes/Shapes.h"

namespace rr::shapes {

MeshData buildCube();
MeshData buildSphere();
MeshData buildCylinder();
MeshData buildCapsule();
MeshData buildPlane();
MeshData buildWedge();
// An arc slab of `degrees` degrees whose end is shifted `lateralOffset` along X.
MeshData buildArcSlab(const ShapeParams& params, float degrees, float lateralOffset);

} // namespace rr::shapes
