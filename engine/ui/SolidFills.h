#pragma once
#include <deque>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace rr {
class GlProgram;
class Log;
}

namespace rr::ui {

// Large upright rectangles of one colour on whole pixels (a panel's dimming over the whole
// screen) drawn by a program of their own, in their place among Dear ImGui's commands. Dear
// ImGui's program interpolates a colour and fetches and filters a texel for every pixel; this
// one only blends its colour, which on a software renderer takes about a third less CPU for a
// full-screen dimming. The result is the same: the colour, rounded to 8 bits as Dear ImGui's
// vertices carry it, over the same pixels.
class SolidFills {
public:
    explicit SolidFills(Log& log);
    ~SolidFills();
    SolidFills(const SolidFills&) = delete;
    SolidFills& operator=(const SolidFills&) = delete;

    // Fills covering at least this many screen pixels take this path; smaller ones cost less
    // as Dear ImGui's two triangles than as a change of program.
    static constexpr float kMinArea = 128 * 128;

    // Forgets the last frame's fills: call before drawing a frame to `targetHeight` pixels,
    // `pixelScale` pixels per screen pixel.
    void begin(int targetHeight, float pixelScale);
    // Puts `rect` (screen pixels, whole ones) of `color` into `list` at its current end.
    void add(ImDrawList& list, const UiRect& rect, unsigned color);

private:
    struct Fill {
        SolidFills* owner;
        int x, y, width, height;  // target pixels, y up
        Color color;
    };
    static void draw(const Fill& fill);

    std::unique_ptr<GlProgram> program_;
    unsigned vertexArray_ = 0;
    std::deque<Fill> fills_;  // addresses stay put while the frame's commands point at them
    int targetHeight_ = 0;
    float pixelScale_ = 1;
};

} // namespace rr::ui
