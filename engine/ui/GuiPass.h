#pragma once
struct ImDrawList;

namespace rr {
class Input;
namespace ui {
class FontSet;
}

namespace gui {

// The onGUI pass in progress on this thread: what gui:: calls draw into and read the pointer
// from. The UI overlay makes one around World::runGui; it is never shared between threads and
// lives only while that call runs, so two worlds never see each other's.
class GuiPass {
public:
    GuiPass(ImDrawList& list, const ui::FontSet& fonts, const Input* input);
    ~GuiPass();
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

    static GuiPass* current();

    ImDrawList& list;
    const ui::FontSet& fonts;
    const Input* input;

private:
    GuiPass* outer_;
};

} // namespace gui
} // namespace rr
