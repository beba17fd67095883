#pragma once
#include "engine/render/ModelMesh.h"
#include "engine/render/Scenery.h"

namespace rr {

// The low-poly model of a scenery kind at scale 1, standing on y = 0 (see Scenery::modelBox):
// a tree of trunk and two cones of leaves, a lumpy rock, a fence section of two posts and two
// rails along +Z, a house with windows and a roof. Colours are in the vertices.
ModelMesh buildSceneryModel(SceneryKind kind);

} // namespace rr
