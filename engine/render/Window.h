#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace rr {

class Log;

struct WindowOptions {
    std::string title = "Ramp Rider";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    // Never shown: tests and benchmarks draw off screen and read the pixels back.
    bool hidden = false;
    // Without a display, draw through SDL's offscreen driver instead of failing (tests).
    // SDL_VIDEODRIVER=offscreen in the environment asks for it too.
    bool allowOffscreen = false;
};

// An SDL window with an OpenGL 3.3 core context (through libepoxy), current on the thread
// that opened it. F11 toggles fullscreen.
class Window {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Null, with a log line saying why, when there is no display (SDL would fall back to a
    // driver that shows nothing) or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowOptions& options, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // The drawable area in pixels.
    Vec2 size() const;
    void setSize(int width, int height);

    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // Portrait turns the landscape size on its side (shrunk to fit the display if need be);
    // landscape brings the landscape size back.
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation);

    // Listeners get every event pumpEvents polls, in the order they were added. The id
    // removes one again; a listener may remove itself while it runs.
    int addEventListener(Listener listener);
    void removeEventListener(int id);
    void pumpEvents();

    // Ends the frame drawn into the back buffer: shown at once, or, where the window shows
    // frames late, handed to the driver to finish and shown by the next showPendingFrame.
    void finishFrame();
    // Shows the frame finishFrame left pending, if there is one. Call it before anything
    // draws into the back buffer again.
    void showPendingFrame();
    bool framePending() const { return framePending_; }
    // Under a software renderer the swap waits while the driver's threads fill the frame's
    // pixels. Such a window shows each frame at the next one's drawing instead, so the game's
    // update in between runs while the pixels are filled; the picture is the same, shown an
    // update later. A graphics card fills frames on its own, and a late swap there would
    // only delay the picture behind the display's refresh.
    bool showsFramesLate() const { return showsFramesLate_; }

private:
    Window(SDL_Window* window, void* context, bool showsFramesLate)
        : window_(window), context_(context), showsFramesLate_(showsFramesLate) {}

    SDL_Window* window_;
    void* context_;
    bool showsFramesLate_;
    bool framePending_ = false;
    Orientation orientation_ = Orientation::Landscape;
    std::pair<int, int> landscapeSize_{0, 0};
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    bool dispatching_ = false;
};

} // namespace rr
