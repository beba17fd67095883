/*
 * Drives one world's drawing in a window. Each frame's start copies the window's size into the
 * world's shared Renderables; on-screen frames and screenshots then go through the same drawFrame,
 * so both run hooks, scene and overlays in one order. drawFrame draws into whatever framebuffer is
 * bound, so its caller must bind the right one first.
 */
#include "engine/render/RenderModule.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderables.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/SceneRenderer.h"

namespace rr {

namespace {
constexpr int kMaxMultiple = 8;
}

RenderModule::RenderModule(World& world, Window& window)
    : world_(world), window_(window), renderer_(std::make_unique<SceneRenderer>(world.log())) {
    if (!renderer_->valid()) world.log().write("The renderer could not start; the world is not drawn");
    listener_ = window_.addEventListener([&platform = world.platform()](const SDL_Event& e) {
        if (e.type == SDL_QUIT) platform.quit();
    });
    window_.setOrientation(world_.platform().orientation());
    // Set here too, so that code asking for the screen size before the first beginFrame gets the
    // window's and not the 1280 x 720 default.
    renderables(world_).screenSize = window_.size();
}

RenderModule::~RenderModule() { window_.removeEventListener(listener_); }

void RenderModule::beginFrame() {
    window_.pumpEvents();
    // The platform's orientation is read each frame rather than heard through its listener,
    // which may run on another thread.
    window_.setOrientation(world_.platform().orientation());
    renderables(world_).screenSize = window_.size();
}

void RenderModule::render() {
    // The last frame first, where the window shows frames late: its pixels were filled while
    // this frame's update ran, and this frame draws into the buffer it leaves.
    window_.showPendingFrame();
    // Tested after the pending frame is shown, so one drawn before drawing was switched off still
    // reaches the window.
    if (!drawing_) return;
    const Vec2 size = window_.size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawFrame(static_cast<int>(size.x), static_cast<int>(size.y), 1);
    window_.finishFrame();
}

void RenderModule::addOverlay(std::function<void()> overlay) { overlays_.push_back(std::move(overlay)); }

// Hooks run on every call, so a capture between two frames runs them again with no update in
// between. The target size is stored before the overlays run, since they read it through the
// getters.
void RenderModule::drawFrame(int width, int height, int scale) {
    const std::vector<DrawHook*> hooks = renderables(world_).drawHooks;  // a hook may leave the list
    for (DrawHook* hook : hooks) hook->beforeDraw();
    renderer_->draw(world_, width, height);
    targetWidth_ = width;
    targetHeight_ = height;
    targetScale_ = scale;
    for (auto& overlay : overlays_) overlay();
}

Image RenderModule::capture(int multiple) {
    if (multiple < 1 || multiple > kMaxMultiple) {
        world_.log().write("Screenshot size must be 1 to " + std::to_string(kMaxMultiple) +
                           " times the window's, not " + std::to_string(multiple));
        return {};
    }
    const Vec2 size = window_.size();
    // A 1280 x 720 window at multiple 2 gives a 2560 x 1440 target.
    const int w = static_cast<int>(size.x) * multiple, h = static_cast<int>(size.y) * multiple;
    Framebuffer target(w, h);
    if (!target.valid()) {
        world_.log().write("Cannot draw a screenshot of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        return {};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.id());
    drawFrame(w, h, multiple);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target.read();
}

bool RenderModule::screenshot(const std::string& path, int multiple) {
    const Image image = capture(multiple);
    // The capture has already logged why it is empty.
    if (image.empty()) return false;
    std::string error;
    if (!writePng(image, path, error)) {
        world_.log().write("Cannot write the screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace rr
