/*
 * Opens an SDL window with its OpenGL context, passes polled events to listeners and presents
 * finished frames. The open function undoes its earlier steps on each failure, so a Window object
 * exists only with a working context. Frames take one of two paths, chosen once at opening: an
 * immediate swap, or a flush now and a swap at the next showPendingFrame.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsQuality.h"

namespace rr {

std::unique_ptr<Window> Window::open(const WindowOptions& options, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.write(std::string("No display available: ") + SDL_GetError());
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    // A driver hint, which SDL also reads from the environment, counts as asking for the offscreen
    // or dummy driver. Without one, SDL picked it because nothing else worked, and opening fails
    // unless allowOffscreen is set.
    const bool asked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if ((driver == "offscreen" || driver == "dummy") && !asked && !options.allowOffscreen) {
        log.write("No display available: SDL found only its " + driver + " video driver");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) {
        log.write(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log.write(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // epoxy packs the version as ten times the major plus the minor, so 3.3 gives 33 and 2.1 gives
    // 21. It asks the current context, hence the call to make it current first.
    const int version = epoxy_gl_version();
    if (version < 33) {
        log.write("No OpenGL 3.3 core context: the driver offers " + std::to_string(version / 10) + "." +
                  std::to_string(version % 10));
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // best effort: some drivers cannot sync
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer && isSoftwareRenderer(renderer);
    return std::unique_ptr<Window>(new Window(window, context, software));
}

// Tears down in the reverse order of open: the context needs its window, and the window needs the
// video subsystem.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1)); }

// SDL's desktop fullscreen flag contains the plain fullscreen bit, so this test holds for both
// kinds.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::setOrientation(Orientation orientation) {
    // Repeating Portrait must stop here, or a window already shrunk to fit would overwrite the
    // remembered landscape size.
    if (orientation == orientation_) return;
    setFullscreen(false);  // a desktop screen has one shape; the window takes the other
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int targetW, targetH;
    if (orientation == Orientation::Portrait) {
        // Remembered before any shrinking, so that going back restores the full size.
        landscapeSize_ = {std::max(w, h), std::min(w, h)};
        targetW = std::min(w, h);
        targetH = std::max(w, h);
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &usable) == 0 &&
            usable.h > 0 && targetH > usable.h) {
            // Width shrinks in the same proportion as height. From 1280 by 720 with 1040 usable
            // rows, the target 720 by 1280 becomes 720 * 1040 / 1280 = 585 wide and 1040 high. The
            // width is worked out first because it needs the old height.
            targetW = std::max(1, targetW * usable.h / targetH);
            targetH = usable.h;
        }
    } else {
        targetW = landscapeSize_.first;
        targetH = landscapeSize_.second;
    }
    SDL_SetWindowSize(window_, targetW, targetH);
    orientation_ = orientation;
}

int Window::addEventListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Window::removeEventListener(int id) {
    // During dispatch the entry is only emptied, since erasing it would shift the indices
    // pumpEvents is walking. pumpEvents sweeps the empty ones out after the event.
    for (auto& [lid, fn] : listeners_)
        if (lid == id) fn = nullptr;
    if (!dispatching_) std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

void Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Key repeats are ignored, so holding F11 toggles once. Listeners still receive the event.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
        dispatching_ = true;
        // By index: a listener may add another while it runs.
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].second) {
                // Calls a copy, because the listener may empty its own entry or add one that makes
                // the vector move its storage.
                Listener fn = listeners_[i].second;
                fn(event);
            }
        dispatching_ = false;
        std::erase_if(listeners_, [](const auto& l) { return !l.second; });
    }
}

void Window::finishFrame() {
    if (!showsFramesLate_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    glFlush();  // the driver's threads start filling now, not at the swap
    framePending_ = true;
}

void Window::showPendingFrame() {
    if (!framePending_) return;
    framePending_ = false;
    SDL_GL_SwapWindow(window_);
}

} // namespace rr
