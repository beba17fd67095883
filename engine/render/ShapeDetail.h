#pragma once
// How finely a round shape (sphere, cylinder, capsule) is drawn where it stands in a view:
// with the fewest facets around that keep its outline within half a pixel of the true circle.
// Most of a level's triangles were such shapes at their full 32 facets, far away or small;
// each triangle costs a software rasteriser about as much to set up as a few hundred pixels
// cost it to fill.
#include "engine/core/Math.h"
#include "engine/shapes/Shapes.h"

namespace rr {

// The facet counts drawn, coarsest first; the last is the full mesh's.
inline constexpr int kRoundDetails[] = {8, 12, 16, 24, kRoundFacets};

// How a view turns metres into pixels.
struct DetailView {
    Mat4 viewProjection{1.0f};
    float pixelsPerMetre = 0;  // at one metre's depth in a perspective view; anywhere in an orthographic one
    bool perspective = true;
    float nearPlane = 0.01f;  // the nearest depth a perspective view divides by
};

// A perspective view drawn `heightPixels` tall with `projection` (OpenGL's, as Camera gives it).
DetailView perspectiveDetail(const Mat4& viewProjection, const Mat4& projection, float heightPixels, float nearPlane);
// An orthographic view `pixelsPerMetre` fine everywhere (a shadow map's texels).
DetailView orthographicDetail(const Mat4& viewProjection, float pixelsPerMetre);

// The fewest facets of kRoundDetails that draw a circle `radiusPixels` across its radius
// within half a pixel of its outline; the full count for anything larger.
int roundFacetsFor(float radiusPixels);

// The facets to draw a round shape `kind` with at `model` in `view`; `boundsCenter` and
// `boundsRadius` are its mesh's bounding sphere before scale. Its nearest point's depth is
// taken, so a long pole seen end-on is as fine as its near end needs.
int roundFacetsIn(const DetailView& view, ShapeKind kind, const Mat4& model, const Vec3& boundsCenter,
                  float boundsRadius);

// The radius in pixels that a sphere of `radius` metres round `center` takes in `view`: in a
// perspective view by its distance from `eye`, the view's position, so that it holds while the
// view turns; the same anywhere in an orthographic one.
float radiusPixels(const DetailView& view, const Vec3& eye, const Vec3& center, float radius);

// A plane's fog is worked out at the corners of its cells and blended between them; its colour,
// light and shadow come out the same over cells of any size. A cell this share of the fog's
// depth across strays at most about a percent from the fog at each pixel.
inline constexpr float kPlaneCellsPerFog = 40;

// The cells along each side to draw a plane with at `model` in a fog that thickens from
// nothing to full over `fogMetres` (0: no fog): one for a patch of a few metres (an arrow on
// the road) in a level's fog hundreds of metres deep, up to kPlaneCells.
int planeCellsFor(const Mat4& model, float fogMetres);

} // namespace rr
