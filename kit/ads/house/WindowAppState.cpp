/*
 * Turns SDL window events into app-state reports for the service. The `away` flag lives in the
 * listener and pairs each return with an earlier departure.
 */
#include "kit/ads/house/WindowAppState.h"

#include <SDL.h>

#include "engine/render/Window.h"
#include "kit/ads/house/HouseAdService.h"

namespace rr::ads {

void followWindow(Window& window, std::weak_ptr<HouseAdService> service) {
    // Losing the focus alone (another window in front) is not leaving the app.
    window.addEventListener([service = std::move(service), away = false](const SDL_Event& e) mutable {
        if (e.type != SDL_WINDOWEVENT) return;
        auto s = service.lock();
        // The listener may outlive the service; it then does nothing.
        if (!s) return;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising and then hiding the window reports Background only once.
            if (!away) s->appStateChanged(AppState::Background);
            away = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (away) s->appStateChanged(AppState::Foreground);
            away = false;
            break;
        default: break;
        }
    });
}

} // namespace rr::ads
