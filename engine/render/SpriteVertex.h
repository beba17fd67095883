#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace rr {

// A corner of the coloured triangles particles, lines, text and screen effects are drawn with.
struct SpriteVertex {
    Vec3 position;
    Color color;
    Vec2 uv;
};

// A quad as two triangles, corners in order around its edge, with uvs (0,0) (1,0) (1,1) (0,1).
inline void appendQuad(std::vector<SpriteVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Color& ca, const Color& cb, const Color& cc, const Color& cd) {
    const SpriteVertex va{a, ca, {0, 0}}, vb{b, cb, {1, 0}}, vc{c, cc, {1, 1}}, vd{d, cd, {0, 1}};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

inline void appendQuad(std::vector<SpriteVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Color& color) {
    appendQuad(out, a, b, c, d, color, color, color, color);
}

} // namespace rr
