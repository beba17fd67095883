// The windowed side of Input: SDL events into key, pointer and pad changes.
#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"

namespace rr {

namespace {

static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT + 1 == kGamepadAxisCount, "pad axes follow SDL's order");
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == kGamepadButtonCount, "pad buttons follow SDL's order");

std::optional<Key> keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return std::nullopt;
    }
}

std::optional<PointerButton> buttonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return PointerButton::Left;
    case SDL_BUTTON_RIGHT: return PointerButton::Right;
    case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
    default: return std::nullopt;
    }
}

float axisValue(Uint8 axis, Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return trigger ? std::max(0.0f, v) : v;
}

// A touch at normalised window coordinates, in the same pixels as mouse positions.
std::optional<Vec2> fingerPosition(const SDL_TouchFingerEvent& f) {
    SDL_Window* window = SDL_GetWindowFromID(f.windowID);
    if (!window) window = SDL_GetMouseFocus();
    if (!window) return std::nullopt;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Vec2(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
}

} // namespace

void Input::handleSdlEvent(const SDL_Event& event) {
    if (windowEventsClosed_) return;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat) break;
        if (auto k = keyFromSdl(event.key.keysym.sym)) setKey(*k, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // Touches arrive as finger events as well; those are the ones used.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            movePointer({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        if (auto b = buttonFromSdl(event.button.button)) {
            movePointer({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            setPointerButton(*b, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_FINGERDOWN:
        if (finger_) break;  // one touch acts as the pointer; later ones are ignored
        if (auto p = fingerPosition(event.tfinger)) {
            finger_ = event.tfinger.fingerId;
            setPointer(*p, true);
        }
        break;
    case SDL_FINGERMOTION:
        if (finger_ == event.tfinger.fingerId)
            if (auto p = fingerPosition(event.tfinger)) movePointer(*p);
        break;
    case SDL_FINGERUP:
        if (finger_ != event.tfinger.fingerId) break;
        finger_.reset();
        if (auto p = fingerPosition(event.tfinger)) movePointer(*p);
        setPointerButton(PointerButton::Left, false);
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        if (!padsOpened_) break;
        SDL_GameController* gc = SDL_GameControllerOpen(event.cdevice.which);
        if (!gc) break;
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        auto [it, added] = pads_.try_emplace(id);
        if (added) it->second.controller = gc;
        else SDL_GameControllerClose(gc);  // already open: drop the extra reference
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(event.cdevice.which);
        if (it == pads_.end()) break;
        if (it->second.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
        pads_.erase(it);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto it = pads_.find(event.caxis.which);
        if (it != pads_.end() && event.caxis.axis < kGamepadAxisCount)
        {
            it->second.axes[event.caxis.axis] = axisValue(event.caxis.axis, event.caxis.value);
            // A recording keeps the merged value, which a replay's one pad then reads back.
            const auto axis = static_cast<GamepadAxis>(event.caxis.axis);
            tell(InputEvent::Kind::PadAxis, event.caxis.axis, false, {gamepadAxis(axis), 0});
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto it = pads_.find(event.cbutton.which);
        if (it != pads_.end() && event.cbutton.button < kGamepadButtonCount)
        {
            change(it->second.buttons[event.cbutton.button], event.type == SDL_CONTROLLERBUTTONDOWN);
            const auto button = static_cast<GamepadButton>(event.cbutton.button);
            tell(InputEvent::Kind::PadButton, event.cbutton.button, getGamepadButton(button));
        }
        break;
    }
    default: break;
    }
}

bool Input::openGamepads() {
    if (padsOpened_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    padsOpened_ = true;
    // Pads plugged in before now; their plug events may follow and are then ignored.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        added.cdevice.which = i;
        handleSdlEvent(added);
    }
    return true;
}

void Input::closePads() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    pads_.clear();
    if (padsOpened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsOpened_ = false;
}

} // namespace rr
