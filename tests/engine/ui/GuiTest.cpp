// Immediate-mode GUI calls are harmless without a window.
#include <gtest/gtest.h>

#include "engine/ui/Gui.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

// Calls the immediate-mode label, box and button from onGUI in a world without a window. The tap
// at (50, 50) lies inside the button's rectangle, yet runGui() must leave the click count at 0.
class Pressing : public Behaviour {
public:
    int clicked = 0;
    void onGUI() override {
        gui::label({0, 0, 100, 20}, "label");
        gui::box({0, 0, 100, 100}, "box");
        if (gui::button({0, 0, 100, 100}, "button")) ++clicked;
    }
};

TEST(Gui, DrawsNothingAndClicksNothingHeadless) {
    test::UiFixture f;
    auto* p = f.w->createObject("gui").addComponent<Pressing>();
    f.input.tapPointer({50, 50});
    f.w.frames(1);
    f.w->runGui();
    EXPECT_EQ(p->clicked, 0);
}

} // namespace
} // namespace rr
