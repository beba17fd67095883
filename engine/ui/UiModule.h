#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerHandler.h"

namespace rr {

class GameObject;
class Input;
class RenderModule;
class Window;
class World;
class UiOverlay;

// Lays out the world's canvases for the screen and hands the pointer to them. Each frame,
// after input (add it after the Input module and the render module), it lays out, moves the
// pointer's hover, press, drag, release and click to the UI's handlers, and sets the tints of
// buttons and sliders. Headless, the screen is a virtual size (1280x720 unless set, turned
// on its side while the platform's orientation is portrait), so clicks from a scenario work
// with no window. With a window attached it also draws.
class UiModule : public WorldModule {
public:
    explicit UiModule(World& world);
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    void beginFrame() override;

    // The screen the UI lays out for: the window's, else the virtual size in the platform's
    // orientation.
    Vec2 screenSize() const;
    void setVirtualScreenSize(Vec2 size) { virtualSize_ = size; }
    // Lays out every canvas now.
    ui::UiFrame layout();
    // What the pointer at `point` (screen pixels) would fall on, laid out now.
    ui::Hit hitTest(Vec2 point);
    // The pointer handler the pointer fell on in this frame's layout; null when none.
    GameObject* hovered() const { return hovered_.get(); }
    // Counts this module's frames; pointer changes are stamped with it.
    uint64_t frameStamp() const { return stamp_; }

    // For scenarios and tests, through the Input module's pointer and the same hit test:
    // taps the pointer at the centre of `target`'s rectangle in the next frame (whatever is
    // on top there takes it), or holds it down there until release(). False with `error` set
    // when `target` is inactive, not on a canvas or has no size, or there is no Input module.
    bool click(GameObject& target, std::string& error);
    bool click(std::string_view objectName, std::string& error);
    bool hold(GameObject& target, std::string& error);
    void release();
    // The text a Text on `target` shows.
    std::optional<std::string> shownText(const GameObject& target, std::string& error) const;

    // Keyboard and gamepad on the panels: while on, the buttons that the pointer could reach
    // (nothing covers their centre) take a focus; Tab (Shift+Tab back) moves it in reading
    // order, the arrows and the pad's direction buttons to the nearest button that way (on in
    // reading order where there is none), Enter or the pad's A clicks the focused button. The
    // focus starts on the main action that a panel names (ui::DefaultFocus) when it opens,
    // else on the first button, and comes back to the button it left when what covered that
    // button goes. The focused button shows it (Selectable::focused). Off, nothing has it.
    void setKeyboardNavigation(bool on);
    bool keyboardNavigation() const { return navigation_; }
    // The button with the focus; null when none.
    GameObject* focused() const { return focused_.get(); }

    // A full-screen layer that owns the keyboard while it shows (an ad card, say): the game's
    // own key handling stands aside under it. A layer taken away (or destroyed) still counts
    // for the rest of its frame, so the key that closed it is not seen a second time below.
    void setModal(GameObject* layer);
    bool modalShown() const;

    // Draws the canvases, then onGUI, over the window's world as an overlay of the render
    // module, with Dear ImGui. The window must outlive the world.
    void attachWindow(Window& window, RenderModule& render);

private:
    void dispatchPointer(Input& input, const ui::UiFrame& frame);
    void setHovered(GameObject* handler, const ui::PointerEvent& e);
    void press(GameObject* handler, const ui::PointerEvent& e);
    void releasePress(GameObject* handler, const ui::PointerEvent& e);
    std::optional<Vec2> centreOf(GameObject& target, std::string& error);
    void navigate(Input& input, const ui::UiFrame& frame);
    void setFocus(ui::Selectable* s);

    World& world_;
    Vec2 virtualSize_{1280, 720};
    std::unique_ptr<UiOverlay> overlay_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
    Vec2 lastPointer_{0, 0};
    bool navigation_ = false;
    Ref<GameObject> focused_;
    uint64_t focusStartedAt_ = 0;  // the opening of the panel whose start last took the focus
    Ref<GameObject> returnTo_;     // where the focus was before something covered it
    Ref<GameObject> modal_;
    uint64_t modalEndedAt_ = 0;
    uint64_t stamp_ = 0;
};

} // namespace rr
