/*
 * Draws onGUI's labels, boxes and buttons straight into the current pass's draw list. Constructing
 * a GuiPass makes it current for its thread, each call looks it up and returns early when there is
 * none, and the destructor puts the previous one back. No widget state is kept between frames: a
 * button works out its look and its click anew from the pass's Input.
 */
#include "engine/ui/Gui.h"

#include <imgui.h>

#include "engine/input/Input.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/TextDraw.h"

namespace rr::gui {

namespace {

thread_local GuiPass* tCurrent = nullptr;

ui::UiRect toUi(const Rect& r) { return {{r.x, r.y}, {r.x + r.width, r.y + r.height}}; }

ImU32 toImGui(const Color& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

void fill(GuiPass& pass, const Rect& r, const Color& c, float rounding = 0) {
    // A fully transparent colour adds nothing, so a label in the default Style has no panel.
    if (c.a > 0) pass.list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, toImGui(c), rounding);
}

} // namespace

// Remembers the pass it replaces, so passes can nest; they must end in the reverse order of their
// making.
GuiPass::GuiPass(ImDrawList& l, const ui::FontSet& f, const Input* i) : list(l), fonts(f), input(i), outer_(tCurrent) {
    tCurrent = this;
}

GuiPass::~GuiPass() { tCurrent = outer_; }

GuiPass* GuiPass::current() { return tCurrent; }

Style boxStyle() { return {14, {1, 1, 1, 1}, TextAnchor::UpperCenter, {0, 0, 0, 0.6f}}; }

Style buttonStyle() { return {14, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0.25f, 0.25f, 0.25f, 0.85f}}; }

void label(const Rect& rect, std::string_view text, const Style& style) {
    GuiPass* pass = GuiPass::current();
    if (!pass) return;
    fill(*pass, rect, style.background);
    ui::drawText(pass->list, pass->fonts, toUi(rect), text, style.fontSize, style.color, style.alignment);
}

void box(const Rect& rect, std::string_view text, const Style& style) {
    GuiPass* pass = GuiPass::current();
    if (!pass) return;
    fill(*pass, rect, style.background, 3);
    ui::drawText(pass->list, pass->fonts, toUi(rect), text, style.fontSize, style.color, style.alignment);
}

bool button(const Rect& rect, std::string_view text, const Style& style) {
    GuiPass* pass = GuiPass::current();
    if (!pass) return false;
    const ui::UiRect r = toUi(rect);
    bool clicked = false, over = false, held = false;
    if (const Input* in = pass->input) {
        over = r.contains(in->pointerPosition());
        // The press must have begun here too, so dragging in from elsewhere and letting go is no
        // click.
        const bool pressedHere = r.contains(in->pointerPressPosition());
        held = over && pressedHere && in->getPointerButton(PointerButton::Left);
        clicked = over && pressedHere && in->getPointerButtonUp(PointerButton::Left);
    }
    Color bg = style.background;
    // buttonStyle's 0.25 grey becomes 0.35 under the pointer and 0.15 while held; alpha stays as
    // it is.
    const float lift = held ? -0.1f : over ? 0.1f : 0.0f;
    bg.r += lift, bg.g += lift, bg.b += lift;
    fill(*pass, rect, bg, 4);
    ui::drawText(pass->list, pass->fonts, r, text, style.fontSize, style.color, style.alignment);
    return clicked;
}

} // namespace rr::gui
