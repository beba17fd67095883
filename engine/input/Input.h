#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldModule.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace rr {

enum class PointerButton { Left, Right, Middle, Count };

// How the game asks the pointer to look: an image by name ("" for the system's own arrow),
// the pixel of the image that points, and a mode the platform may use.
struct CursorLook {
    std::string image;
    Vec2 hotSpot{16, 16};
    int mode = 0;
    bool operator==(const CursorLook&) const = default;
};

// The world's keyboard, pointer, gamepads and device tilt.
//
// Every change is stamped with the frame that will first see it: events pumped during a
// frame's first phase belong to that frame, and changes made between frames (a scenario, a
// test) belong to the next one. So getKeyDown is true for exactly one frame, from its start
// through its drawing, whichever way the key went down. Add this module before the render
// module so a frame's stamp is set before the window pumps its events.
class Input : public WorldModule {
public:
    Input() = default;
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void beginFrame() override;
    void endOfFrame() override;

    // Keyboard: held, went down this frame, went up this frame.
    bool getKey(Key key) const { return key_(key).held; }
    bool getKeyDown(Key key) const { return isDown(key_(key)); }
    bool getKeyUp(Key key) const { return isUp(key_(key)); }
    bool anyKey() const;
    bool anyKeyDown() const;

    // The pointer, in pixels from the window's top-left corner. A touch is the left button.
    Vec2 pointerPosition() const { return pointer_; }
    // Where the left button last went down.
    Vec2 pointerPressPosition() const { return pressPosition_; }
    bool getPointerButton(PointerButton b) const { return button(b).held; }
    bool getPointerButtonDown(PointerButton b) const { return isDown(button(b)); }
    bool getPointerButtonUp(PointerButton b) const { return isUp(button(b)); }

    // The pointer's look the game asks for; the window shows it.
    const CursorLook& cursor() const { return cursor_; }
    void setCursor(CursorLook look) { cursor_ = std::move(look); }

    // Gamepads, merged: the axis of largest magnitude, a button held on any pad. Sticks read
    // -1 ... 1 (y positive down), triggers 0 ... 1.
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    float gamepadAxis(GamepadAxis axis) const;
    bool getGamepadButton(GamepadButton b) const;
    bool getGamepadButtonDown(GamepadButton b) const;
    bool getGamepadButtonUp(GamepadButton b) const;

    // Gravity as a phone's accelerometer reads it (z -1 lying flat), tilted by the arrow keys
    // or the left stick: x -1 ... 1 to the right, y -1 ... 1 forward.
    Vec3 acceleration() const;

    // The headless side, for scenarios and tests. Changes made between frames belong to the
    // next frame.
    void setKey(Key key, bool held);
    // Down for exactly one frame: held and down in the next frame, up in the one after.
    void pressKey(Key key);
    void setPointer(Vec2 position, bool leftHeld);
    void movePointer(Vec2 position);
    void setPointerButton(PointerButton b, bool held);
    // The left button goes down and up at `position` within the next frame.
    void tapPointer(Vec2 position);
    // A pad the headless side owns, made on first use.
    void setGamepadAxis(GamepadAxis axis, float value);
    void setGamepadButton(GamepadButton b, bool held);

    // The recording seam: `listener` (or none) hears every change from here on.
    void setListener(InputListener* listener) { listener_ = listener; }
    // A recorded change made again, through the same setters that made it.
    void apply(const InputEvent& event);
    // Back to nothing held, the pointer at (0, 0) and no pad moved, with no edges: the state
    // a replay starts from, whatever was held when it was asked for.
    void clear();
    // While closed, the window's events are dropped: a replay owns the input then.
    void setWindowEventsClosed(bool closed) { windowEventsClosed_ = closed; }

    // The windowed side: the app hands every SDL event here (a window listener).
    void handleSdlEvent(const SDL_Event& event);
    // Starts SDL's game controller support; pads then come and go with their plug events.
    // False (and no pads) when SDL cannot start it.
    bool openGamepads();

private:
    struct Edge {
        bool held = false;
        uint64_t downStamp = 0;
        uint64_t upStamp = 0;
    };
    struct Pad {
        std::array<float, kGamepadAxisCount> axes{};
        std::array<Edge, kGamepadButtonCount> buttons{};
        void* controller = nullptr;  // SDL_GameController*, null for the headless pad
    };
    static constexpr int kHeadlessPad = -1;

    const Edge& key_(Key k) const { return keys_[static_cast<size_t>(k)]; }
    const Edge& button(PointerButton b) const { return buttons_[static_cast<size_t>(b)]; }
    bool isDown(const Edge& e) const { return e.downStamp == seen_; }
    bool isUp(const Edge& e) const { return e.upStamp == seen_; }
    void change(Edge& e, bool held);
    void closePads();
    void tell(InputEvent::Kind kind, size_t index, bool held, Vec2 value = {0, 0});

    // Changes are stamped with stamp_; a frame sees those stamped seen_. endOfFrame moves
    // stamp_ on, so what comes after belongs to the next frame.
    uint64_t stamp_ = 1;
    uint64_t seen_ = 1;
    std::array<Edge, kKeyCount> keys_{};
    std::array<Edge, static_cast<size_t>(PointerButton::Count)> buttons_{};
    Vec2 pointer_{0, 0};
    Vec2 pressPosition_{0, 0};
    // Keys pressed for one frame, with the stamp of that frame.
    std::vector<std::pair<Key, uint64_t>> oneFramePresses_;
    std::map<int, Pad> pads_;
    std::optional<int64_t> finger_;  // the touch that acts as the left button
    bool padsOpened_ = false;
    bool windowEventsClosed_ = false;
    InputListener* listener_ = nullptr;
    CursorLook cursor_;
};

} // namespace rr
