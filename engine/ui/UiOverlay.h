#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/SolidFills.h"

struct ImGuiContext;

namespace rr {

class RenderModule;
class Window;
class World;

// The UI drawn in a window: a Dear ImGui context of its own with the OpenGL 3 renderer, run
// as an overlay of the render module. Each time the world is drawn it lays the canvases out
// for the window, draws them, then runs onGUI on top. Input comes from the Input module, so
// Dear ImGui's own platform side is not used.
class UiOverlay {
public:
    UiOverlay(World& world, Window& window, RenderModule& render);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    Vec2 screenSize() const;

private:
    void draw();

    World& world_;
    Window& window_;
    RenderModule& render_;
    ImGuiContext* context_;
    ui::FontSet fonts_;
    std::unique_ptr<ui::SolidFills> solids_;
    bool textureMade_ = false;
};

} // namespace rr
