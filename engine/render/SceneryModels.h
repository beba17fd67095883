#pragma once
#include "engine/render/ModelMesh.h"
#include "engine/render/Scenery.h"

namespace rr {

// How finely a model is made: the far one, for copies a few pixels across, has fewer facets
// round the trees and a coarser rock (fences and houses are the same at both).
enum class SceneryDetail { Near, Far };

// Copies farther than this from the camera are drawn with the far detail.
inline constexpr float kSceneryFarDetailDistance = 100;

// The low-poly model of a scenery kind at scale 1, standing on y = 0 (see Scenery::modelBox):
// a tree of trunk and two cones of leaves, a lumpy rock, a fence section of two posts and two
// rails along +Z, a house with windows and a roof. Colours are in the vertices.
ModelMesh buildSceneryModel(SceneryKind kind, SceneryDetail detail = SceneryDetail::Near);

} // namespace rr
