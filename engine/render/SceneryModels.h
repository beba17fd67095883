#pragma once
#include <cstddef>

#include "engine/render/ModelMesh.h"
#include "engine/render/Scenery.h"

namespace rr {

// How finely a model is made, by the size a copy takes on screen: the far one has fewer
// facets round the trees and a coarser rock, the distant one five-sided leaves on a
// three-sided trunk (rocks are as far; fences and houses the same at every detail).
enum class SceneryDetail { Near, Far, Distant };
inline constexpr size_t kSceneryDetailCount = 3;

// The radius on screen, in pixels, of a copy's bounding sphere below which it takes the far
// model: a tree of scale 1 about 100 m away in a 720-pixel view 60 degrees tall, a rock half
// as far. Where each model changes, its outline strays from the finer one's by little more
// than a pixel.
inline constexpr float kSceneryFarPixels = 16;
// ... and below which it takes the distant model: that tree about 200 m away.
inline constexpr float kSceneryDistantPixels = 8;

// The detail to draw a copy of `kind` with whose bounding sphere is `radiusPixels` across its
// radius on screen: the coarsest the kind has that is fine enough at that size.
SceneryDetail sceneryDetailFor(SceneryKind kind, float radiusPixels);

// The low-poly model of a scenery kind at scale 1, standing on y = 0 (see Scenery::modelBox):
// a tree of trunk and two cones of leaves, a lumpy rock, a fence section of two posts and two
// rails along +Z, a house with windows and a roof. Colours are in the vertices.
ModelMesh buildSceneryModel(SceneryKind kind, SceneryDetail detail = SceneryDetail::Near);

} // namespace rr
