/*
 * Turns the pointer's state into enter, exit, down, up, drag and click calls on the UI's handlers.
 * beginFrame takes one layout and shares it between pointer dispatch, keyboard navigation and the
 * tint refresh. The hovered and pressed objects are remembered from frame to frame as Refs, and
 * tell skips them once they are gone or inactive. The click and hold helpers only move the Input
 * module's pointer, so handlers hear of it through the same dispatch when a frame begins.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlay.h"

namespace rr {

using ui::PointerEvent;
using ui::PointerHandler;

namespace {

// Calls `event` on every enabled pointer handler of `target`, while it is active. The list is
// taken first: a handler may add or remove components.
template <class Event>
void tell(const Ref<GameObject>& target, Event event) {
    GameObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return;
    for (PointerHandler* h : o->getComponents<PointerHandler>()) {
        auto* c = dynamic_cast<Component*>(h);
        // Checked just before each call, because an earlier handler in the list may have removed
        // or disabled this one.
        if (c->alive() && c->isActiveAndEnabled()) event(*h);
    }
}

} // namespace

UiModule::UiModule(World& world) : world_(world) {}

UiModule::~UiModule() = default;

Vec2 UiModule::screenSize() const {
    if (overlay_) return overlay_->screenSize();
    // Without a window the orientation turns the virtual screen, as it turns the window.
    const bool portrait = world_.platform().orientation() == Orientation::Portrait;
    const Vec2 s = virtualSize_;
    // Swaps the sides when the virtual size disagrees with the orientation: 1280x720 in portrait
    // becomes 720x1280.
    return portrait == (s.y >= s.x) ? s : Vec2(s.y, s.x);
}

void UiModule::attachWindow(Window& window, RenderModule& render) {
    overlay_ = std::make_unique<UiOverlay>(world_, window, render);
}

ui::UiFrame UiModule::layout() { return ui::Layout::run(world_, screenSize()); }

ui::Hit UiModule::hitTest(Vec2 point) { return ui::hitTest(layout(), point); }

void UiModule::setModal(GameObject* layer) {
    // Setting the same layer again does not count as an end; replacing or clearing it does.
    if (modal_ && modal_.get() != layer) modalEndedAt_ = stamp_;
    modal_ = Ref<GameObject>(layer);
}

bool UiModule::modalShown() const {
    // Frames are stamped from 1, so an end stamped 0 (before any frame) matches none.
    return (modal_ && modal_->activeInHierarchy()) || (modalEndedAt_ != 0 && modalEndedAt_ == stamp_);
}

void UiModule::beginFrame() {
    // Goes up before any handler runs, so a layer cleared by a click is stamped with this frame
    // and modalShown stays true until the next one.
    ++stamp_;
    const ui::UiFrame frame = layout();
    if (Input* input = world_.module<Input>()) {
        dispatchPointer(*input, frame);
        if (navigation_) navigate(*input, frame);
    }
    // Comes last, so that the tints show the hover, press and focus changes made above.
    for (ui::Selectable* s : frame.selectables) s->refreshTint();
}

void UiModule::dispatchPointer(Input& input, const ui::UiFrame& frame) {
    const PointerEvent e{input.pointerPosition(), input.pointerPressPosition()};
    GameObject* over = ui::hitTest(frame, e.position).handler;
    setHovered(over, e);
    const bool down = input.getPointerButtonDown(PointerButton::Left);
    const bool up = input.getPointerButtonUp(PointerButton::Left);
    const bool held = input.getPointerButton(PointerButton::Left);
    if (down && up && held) {
        // Released and pressed again within the frame.
        releasePress(over, e);
        press(over, e);
    } else {
        // With both edges in one frame and the button now free, the press came first, so a tap
        // within a single frame still gives down, up and click.
        if (down) press(over, e);
        if (up) releasePress(over, e);
    }
    // The frame of the press itself never drags. Later moves go to the pressed object even when
    // the pointer has left it.
    if (held && !down && e.position != lastPointer_) tell(pressed_, [&](PointerHandler& h) { h.onDrag(e); });
    lastPointer_ = e.position;
}

void UiModule::setHovered(GameObject* handler, const PointerEvent& e) {
    if (hovered_.get() == handler) return;
    tell(hovered_, [&](PointerHandler& h) { h.onPointerExit(e); });
    hovered_ = Ref<GameObject>(handler);
    tell(hovered_, [&](PointerHandler& h) { h.onPointerEnter(e); });
}

void UiModule::press(GameObject* handler, const PointerEvent& e) {
    pressed_ = Ref<GameObject>(handler);
    tell(pressed_, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void UiModule::releasePress(GameObject* handler, const PointerEvent& e) {
    const Ref<GameObject> was = pressed_;
    pressed_.reset();
    tell(was, [&](PointerHandler& h) { h.onPointerUp(e); });
    // The pressed object hears the release wherever the pointer is, but a click needs the pointer
    // still over it: pressing A and releasing over B clicks neither. If onPointerUp deactivates
    // the object, tell drops the click.
    if (was && was.get() == handler) tell(was, [&](PointerHandler& h) { h.onPointerClick(e); });
}

std::optional<Vec2> UiModule::centreOf(GameObject& target, std::string& error) {
    if (!world_.module<Input>()) {
        error = "the pointer needs the Input module";
        return std::nullopt;
    }
    if (!target.activeInHierarchy()) {
        error = "\"" + target.name() + "\" is not active";
        return std::nullopt;
    }
    const auto* rt = target.getComponent<ui::RectTransform>();
    if (!rt) {
        error = "\"" + target.name() + "\" has no RectTransform";
        return std::nullopt;
    }
    // Run for its effect on the RectTransforms, so that the rectangle read next reflects changes
    // made since the last frame.
    layout();
    const Vec2 size = rt->rect().size();
    if (size.x <= 0 || size.y <= 0) {
        error = "\"" + target.name() + "\" is not on a canvas, or has no size";
        return std::nullopt;
    }
    return rt->rect().center();
}

bool UiModule::click(GameObject& target, std::string& error) {
    auto centre = centreOf(target, error);
    if (!centre) return false;
    // Input needs no null check here, since centreOf fails without that module.
    world_.module<Input>()->tapPointer(*centre);
    return true;
}

bool UiModule::click(std::string_view objectName, std::string& error) {
    GameObject* target = world_.find(objectName);
    if (!target) {
        error = "no active object named \"" + std::string(objectName) + "\"";
        return false;
    }
    return click(*target, error);
}

bool UiModule::hold(GameObject& target, std::string& error) {
    auto centre = centreOf(target, error);
    if (!centre) return false;
    world_.module<Input>()->setPointer(*centre, true);
    return true;
}

void UiModule::release() {
    if (Input* input = world_.module<Input>()) input->setPointerButton(PointerButton::Left, false);
}

std::optional<std::string> UiModule::shownText(const GameObject& target, std::string& error) const {
    if (const auto* text = target.getComponent<ui::Text>()) return text->text;
    error = "\"" + target.name() + "\" has no Text";
    return std::nullopt;
}

} // namespace rr
