// Layout: anchors, pivot, canvas scaler and transform scale, in landscape and portrait; and
// the order canvases and their objects draw in.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

using ui::CanvasScaler;
using ui::RectTransform;
using ui::ScaleMode;
using ui::UiRect;

// Builds small canvases in the fixture, runs layout() and compares the pixel rectangles, scales
// and draw items that come out. The parameterised cases pair an optional scaler with a placement
// function and share one test body; the tests after them cover nesting, an element's own scale and
// drawing order. Anchors and positions count y upwards, while the resulting rectangles count y
// downwards from the top-left corner. Rectangles and scales are read only after layout() has run
// on the current settings.
constexpr Vec2 kLandscape{1280, 720};
constexpr Vec2 kPortrait{720, 1280};

struct LayoutCase {
    const char* what;
    Vec2 screen;
    std::function<void(CanvasScaler&)> scaler;  // null: no scaler (1 pixel per unit)
    std::function<void(RectTransform&)> place;
    UiRect expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; without it a failing case is reported as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PutsTheRectangleWhereItsSettingsSay) {
    const LayoutCase& c = GetParam();
    test::UiFixture f(c.screen);
    GameObject& canvas = f.canvas();
    // Calling an empty std::function would throw, so the cases built with nullptr skip the scaler.
    if (c.scaler) c.scaler(*canvas.addComponent<CanvasScaler>());
    // place() runs after these defaults, so a case states only what differs from a centred 200 by
    // 100 panel.
    GameObject& o = f.panel("thing", canvas, {0, 0}, {200, 100});
    c.place(f.rt(o));
    f.ui.layout();
    const UiRect r = f.rt(o).rect();
    // Some expected values are rounded to four decimals, as in 360 - 177.7778 = 182.2222, so exact
    // equality would fail.
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
}

// Captures by copy because the lambda runs after the arguments are gone. For a 1280x720 reference
// on a 720x1280 screen, match 0 gives 720 / 1280 = 0.5625 and match 1 gives 1280 / 720 = 1.7778;
// match 0.5 must give their geometric mean, 1, where a plain average would give 1.17.
auto fitTo(Vec2 reference, float match) {
    return [=](CanvasScaler& s) {
        s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = reference;
        s.matchWidthOrHeight = match;
    };
}
void centred(RectTransform&) {}
void stretchWithMargin(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 1});
    // sizeDelta is added to the span between the anchors: 1280 - 40 = 1240 wide, which leaves 20
    // on each side.
    rt.sizeDelta = {-40, -40};
}
void topRightCorner(RectTransform& rt) {
    rt.setAnchors({1, 1}, {1, 1});
    rt.pivot = {1, 1};
    // Negative offsets pull the panel's own top-right corner inwards from the screen's: on
    // 1280x720 its right edge lands at 1270 and its top at 10.
    rt.anchoredPosition = {-10, -10};
}
void bottomBar(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0};
    // The anchors already span the full width, so 0 adds nothing to it; they meet vertically, so
    // 80 is the whole height.
    rt.sizeDelta = {0, 80};
}
void leftPivotMoved(RectTransform& rt) {
    rt.pivot = {0, 0.5f};
    // A positive y moves up: from the centre (640, 360) the left edge's midpoint goes to (690,
    // 340).
    rt.anchoredPosition = {50, 20};
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    ::testing::Values(
        LayoutCase{"centred, landscape", kLandscape, nullptr, centred, {{540, 310}, {740, 410}}},
        LayoutCase{"centred, portrait", kPortrait, nullptr, centred, {{260, 590}, {460, 690}}},
        LayoutCase{"stretched with a margin, landscape", kLandscape, nullptr, stretchWithMargin,
                   {{20, 20}, {1260, 700}}},
        LayoutCase{"stretched with a margin, portrait", kPortrait, nullptr, stretchWithMargin, {{20, 20}, {700, 1260}}},
        LayoutCase{"top-right corner, landscape", kLandscape, nullptr, topRightCorner, {{1070, 10}, {1270, 110}}},
        LayoutCase{"top-right corner, portrait", kPortrait, nullptr, topRightCorner, {{510, 10}, {710, 110}}},
        LayoutCase{"bottom bar, portrait", kPortrait, nullptr, bottomBar, {{0, 1200}, {720, 1280}}},
        LayoutCase{"pivot at the left, moved", kLandscape, nullptr, leftPivotMoved, {{690, 290}, {890, 390}}},
        LayoutCase{"constant scale 2", kLandscape, [](CanvasScaler& s) { s.scaleFactor = 2; }, centred,
                   {{440, 260}, {840, 460}}},
        LayoutCase{"fit to width, portrait", kPortrait, fitTo({1280, 720}, 0), centred,
                   {{303.75f, 611.875f}, {416.25f, 668.125f}}},
        LayoutCase{"fit to height, portrait", kPortrait, fitTo({1280, 720}, 1), centred,
                   {{182.2222f, 551.1111f}, {537.7778f, 728.8889f}}},
        LayoutCase{"halfway between, portrait", kPortrait, fitTo({1280, 720}, 0.5f), centred,
                   {{260, 590}, {460, 690}}},
        LayoutCase{"fit stretched to width, portrait", kPortrait, fitTo({1280, 720}, 0), stretchWithMargin,
                   {{11.25f, 11.25f}, {708.75f, 1268.75f}}}));

TEST(LayoutTree, ChildrenLayOutInTheirParentAndGrowWithItsScale) {
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    GameObject& parent = f.panel("parent", canvas, {0, 0}, {400, 200});
    GameObject& child = f.panel("child", parent, {0, 0}, {0, 0});
    f.rt(child).setAnchors({0.5f, 0}, {1, 1});  // the right half
    f.ui.layout();
    EXPECT_EQ(f.rt(child).rect(), (ui::UiRect{{640, 260}, {840, 460}}));

    parent.transform().setLocalScale({1.5f, 1.5f, 1});  // about the parent's centre (640, 360)
    f.ui.layout();
    EXPECT_EQ(f.rt(parent).rect(), (ui::UiRect{{340, 210}, {940, 510}}));
    // The parent is now 600 by 300, so its right half runs from 640 to 940 and takes the full
    // height.
    EXPECT_EQ(f.rt(child).rect(), (ui::UiRect{{640, 210}, {940, 510}}));
    EXPECT_FLOAT_EQ(f.rt(child).scale(), 1.5f);
}

// Glyphs are made for the canvas's scale: an element scaled up for a moment (a punched counter)
// must not change it, or the font atlas is rebuilt on every frame of the animation.
TEST(LayoutTree, TheFrameKeepsTheCanvasScaleWhateverAnElementsOwnScale) {
    test::UiFixture f;
    GameObject& canvas = f.canvas();
    fitTo({640, 360}, 0)(*canvas.addComponent<CanvasScaler>());
    GameObject& counter = f.panel("counter", canvas, {0, 0}, {100, 50});
    EXPECT_FLOAT_EQ(f.ui.layout().canvasScale, 2);
    counter.transform().setLocalScale({2, 2, 1});
    const ui::UiFrame frame = f.ui.layout();
    EXPECT_FLOAT_EQ(frame.canvasScale, 2);
    EXPECT_FLOAT_EQ(f.rt(counter).scale(), 4) << "the element itself is drawn at its own scale";
}

TEST(DrawOrder, CanvasesBySortingOrderThenHierarchyWithLaterSiblingsOnTop) {
    test::UiFixture f;
    // Created first but sorted higher, so creation order alone would put it in the wrong place.
    GameObject& front = f.canvas("front", 5);
    GameObject& back = f.canvas("back", 0);
    f.panel("front panel", front, {0, 0}, {10, 10});
    GameObject& a = f.panel("a", back, {0, 0}, {10, 10});
    f.panel("a child", a, {0, 0}, {10, 10});
    f.panel("b", back, {0, 0}, {10, 10});
    GameObject& hidden = f.panel("hidden", back, {0, 0}, {10, 10});
    hidden.setActive(false);
    GameObject& off = f.panel("disabled image", back, {0, 0}, {10, 10});
    off.getComponent<ui::Image>()->setEnabled(false);
    // A canvas inside another is part of it, not a canvas of its own.
    GameObject& inner = f.panel("inner canvas", back, {0, 0}, {10, 10});
    inner.addComponent<ui::Canvas>()->sortingOrder = 100;

    std::vector<std::string> order;
    for (const ui::DrawItem& item : f.ui.layout().items) order.push_back(item.graphic->gameObject().name());
    // Parents come before their children, and a whole subtree before the next sibling. The inner
    // canvas keeps its place among its siblings despite its 100, which would otherwise put it
    // after the front panel's 5.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a child", "b", "inner canvas", "front panel"}));
}

} // namespace
} // namespace rr
