#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/render/Image.h"

namespace rr {

class SceneRenderer;
class Window;
class World;

// Draws a world into a window: world.addModule<RenderModule>(world, window), after the input
// module so that input clears last frame's edges before the window pumps new events. The
// window must outlive the world (the module frees its GPU objects in the window's context).
// Only windowed runs have one; everything else in the engine works without it.
//
// Each frame, beginFrame pumps the window's events (a quit event asks the platform to quit),
// turns the window to the platform's orientation and records the window's size as the
// cameras' screen size; render draws every camera, then the overlays in the order added,
// then ends the frame. A window that shows frames late (Window::showsFramesLate: a software
// renderer) shows it at the start of the next render, so the next frame's update overlaps
// the filling of this one's pixels; what is drawn is still each frame's own state.
class RenderModule : public WorldModule {
public:
    RenderModule(World& world, Window& window);
    ~RenderModule() override;

    void beginFrame() override;
    void render() override;
    // Off, frames are stepped without being drawn (a replay running ahead).
    void setDrawing(bool on) { drawing_ = on; }

    // Drawn after the world each time it is drawn, on screen or into a screenshot.
    void addOverlay(std::function<void()> overlay);
    // While overlays run: the size of what is drawn into, and its multiple of the window's
    // size (a screenshot draws at a multiple; the overlay scales itself by it).
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }
    int targetScale() const { return targetScale_; }

    // The world and the overlays drawn now at `multiple` (1 ... 8) times the window's size.
    // Empty, with a log line, when that cannot be drawn.
    Image capture(int multiple = 1);
    // A capture written as a PNG file. False, with a log line naming the file, on failure.
    bool screenshot(const std::string& path, int multiple = 1);

    Window& window() const { return window_; }

private:
    void drawFrame(int width, int height, int scale);
    bool drawing_ = true;

    World& world_;
    Window& window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::vector<std::function<void()>> overlays_;
    int listener_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0, targetScale_ = 1;
};

} // namespace rr
