#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteVertex.h"

namespace rr {

// Collects the coloured quads of the screen effects for one frame, in pixels with the origin
// at the top left.
class ScreenPainter {
public:
    // Corners in order around the quad's edge, each with its own colour (alpha blends).
    void quad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color& ca, const Color& cb,
              const Color& cc, const Color& cd) {
        appendQuad(vertices_, Vec3(a, 0), Vec3(b, 0), Vec3(c, 0), Vec3(d, 0), ca, cb, cc, cd);
    }
    void quad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color& color) {
        quad(a, b, c, d, color, color, color, color);
    }
    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    void clear() { vertices_.clear(); }

private:
    std::vector<SpriteVertex> vertices_;
};

// A component that paints over the finished picture of every camera, before the overlays
// (the UI). Painting is plain geometry, so an effect's state can be checked headless.
class ScreenEffect : public Behaviour {
public:
    virtual void paint(ScreenPainter& painter, const Vec2& screenSize) const = 0;

    void onEnable() final;
    void onDisable() final;
};

} // namespace rr
