// Sliders follow a drag and report each change; toggles flip on a click.
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/register.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

// A slider 400 units wide at the centre, with a fill and a handle in a slide area.
class Sliding : public ::testing::Test {
protected:
    // Members initialise in the order they are declared, so the fixture stands first and each
    // parent stands above the children built under it.
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    GameObject& sliderObject = f.panel("Volume", canvas, {0, 0}, {400, 40});
    ui::Slider* slider = sliderObject.addComponent<ui::Slider>();
    GameObject& area = f.element("Slide Area", sliderObject, {0, 0}, {0, 0});
    GameObject& fill = f.panel("Fill", area, {0, 0}, {0, 0});
    GameObject& handle = f.panel("Handle", area, {0, 0}, {20, 0});
    std::vector<float> heard;

    void SetUp() override {
        // With no size of its own and anchors at opposite corners, the area takes the slider's
        // whole rectangle. Fractions 0 to 1 along it are therefore x = 440 to 840 on the 1280 wide
        // screen.
        f.rt(area).setAnchors({0, 0}, {1, 1});
        slider->fillRect = &f.rt(fill);
        slider->handleRect = &f.rt(handle);
        slider->addListener([this](float v) { heard.push_back(v); });
    }
    // The screen point `fraction` of the way along the slide area.
    Vec2 along(float fraction) { return f.screenPoint({-200 + 400 * fraction, 0}); }
    // Presses at the first point, drags through the rest, and lets go.
    void drag(std::initializer_list<float> fractions) {
        // Each point gets a frame of its own, so the slider sees every position in turn and not
        // just the last.
        for (float at : fractions) {
            f.input.setPointer(along(at), true);
            f.w.frames(1);
        }
        // The release needs its own frame too, or a second drag in the same test would carry on
        // from the first instead of starting with a fresh press.
        f.input.setPointerButton(PointerButton::Left, false);
        f.w.frames(1);
    }
};

TEST_F(Sliding, ADragSetsTheValueAndEveryChangeIsHeard) {
    drag({0.1f, 0.5f, 0.75f});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Three points give three calls; letting go reports nothing more.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.1f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.5f, 1e-5f);
    // The fill reaches the value and the handle sits on it.
    EXPECT_FLOAT_EQ(f.rt(fill).anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(f.rt(handle).anchorMin.x, 0.75f);
    // The drag has moved the anchors. The layout is run again before the rectangles are read, so
    // that they follow from those anchors.
    f.ui.layout();
    EXPECT_NEAR(f.rt(fill).rect().max.x, along(0.75f).x, 1e-3f);
    EXPECT_NEAR(f.rt(handle).rect().center().x, along(0.75f).x, 1e-3f);
}

TEST_F(Sliding, DraggingPastTheEndsStopsAtTheLimits) {
    slider->minValue = -1;
    slider->maxValue = 1;
    // 1.4 lies at x = 1000, well off the slider. The drag still counts because its press began on
    // the slider, and the value stops at the maximum.
    drag({0.5f, 1.4f});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    drag({0.5f, -0.3f});
    EXPECT_FLOAT_EQ(slider->value(), -1);
}

TEST_F(Sliding, WholeNumbersRoundAndOnlyChangesAreHeard) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    drag({0.32f, 0.34f, 0.36f});  // 3.2, 3.4 and 3.6 round to 3, 3, 4
    // The second point rounds to 3 again and makes no call, so the listener hears two values for
    // three points.
    EXPECT_EQ(heard, (std::vector<float>{3, 4}));
}

TEST_F(Sliding, ReversedAndVerticalDirectionsReadThePointerTheirWay) {
    slider->direction = ui::SliderDirection::RightToLeft;
    // A quarter of the way from the left is three quarters from the right, so the value is 0.75
    // and the fill spans the anchors 0.25 to 1.
    drag({0.25f});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(f.rt(fill).anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(f.rt(fill).anchorMax.x, 1.0f);

    // Only the slider is resized; the slide area follows through its stretched anchors. The point
    // 100 below the centre is then (200 - 100) / 400 = 0.25 of the way up.
    f.rt(sliderObject).sizeDelta = {40, 400};
    slider->direction = ui::SliderDirection::BottomToTop;
    f.input.setPointer(f.screenPoint({0, -100}), true);  // a quarter of the way up
    f.w.frames(1);
    f.input.setPointerButton(PointerButton::Left, false);
    f.w.frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(f.rt(handle).anchorMin.y, 0.25f);
}

TEST_F(Sliding, ANonInteractableSliderDoesNotMove) {
    slider->interactable = false;
    drag({0.2f, 0.9f});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Sliding, ACopyKeepsItsValueAndMovesItsOwnFillAndHandle) {
    Registry registry;
    registerUiTypes(registry);
    f.w->setComponentCopier(&registry);
    slider->setValue(0.4f);
    GameObject* copy = f.w->instantiate(sliderObject, &canvas.transform());
    // The registry is local to the test while the world belongs to the fixture, so the world must
    // let go of it before the test ends.
    f.w->setComponentCopier(nullptr);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->getComponent<ui::Slider>();
    auto part = [&](const char* path) { return &f.rt(copy->transform().find(path)->gameObject()); };
    EXPECT_FLOAT_EQ(copied->value(), 0.4f);
    // A copy that kept the original's references would move the original's parts. They must point
    // into the copied children, found by path below the copy.
    EXPECT_EQ(copied->fillRect.get(), part("Slide Area/Fill"));
    EXPECT_EQ(copied->handleRect.get(), part("Slide Area/Handle"));
    copied->setValue(0.9f);
    EXPECT_FLOAT_EQ(part("Slide Area/Fill")->anchorMax.x, 0.9f);
    EXPECT_FLOAT_EQ(f.rt(fill).anchorMax.x, 0.4f);
}

TEST(Toggle, AClickFlipsItAndItsMarkShowsOnlyWhileOn) {
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    GameObject& box = f.panel("Sound", canvas, {0, 0}, {60, 60});
    GameObject& mark = f.panel("Checkmark", box, {0, 0}, {40, 40});
    auto* toggle = box.addComponent<ui::Toggle>();
    toggle->graphic = mark.getComponent<ui::Image>();
    std::vector<bool> heard;
    toggle->addListener([&](bool on) { heard.push_back(on); });
    std::string error;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(f.ui.click(box, error)) << error;
        f.w.frames(1);
    }
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->isOn());
    toggle->setIsOn(false);
    // The mark is hidden through the alpha it is drawn with, and this holds at once, without a
    // frame in between.
    EXPECT_EQ(mark.getComponent<ui::Image>()->shownColor().a, 0);
}

} // namespace
} // namespace rr
