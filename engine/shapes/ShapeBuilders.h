#pragma once
// One builder per shape kind; buildShape picks among them.
#include "engine/shapes/Shapes.h"

namespace rr::shapes {

MeshData buildCube();
// `around`: facets around the round shapes, a multiple of 4 (a sphere has half as many rings,
// each capsule cap a quarter).
MeshData buildSphere(int around);
MeshData buildCylinder(int around);
MeshData buildCapsule(int around);
MeshData buildPlane(int cells);
MeshData buildWedge();
// An arc slab of `degrees` degrees whose end is shifted `lateralOffset` along X.
MeshData buildArcSlab(const ShapeParams& params, float degrees, float lateralOffset);

} // namespace rr::shapes
