// The UI drawn in a window: an image's colour inside its rectangle and nowhere else, a fill,
// text, onGUI on top, the keyboard's focus ring over what the button carries, a screenshot
// at twice the size, dimming panels large and small alike, smooth edges off the pixel grid;
// touches in the window's pixels.
// Skipped when there is no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace rr {
namespace {

constexpr int kWidth = 320, kHeight = 180;

bool isGreen(const uint8_t* p) { return p[0] < 40 && p[1] > 200 && p[2] < 40; }
bool isBlue(const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] > 200; }
bool isGold(const uint8_t* p) { return p[0] > 220 && p[1] > 180 && p[1] < 240 && p[2] < 90; }

// Draws a blue box with onGUI.
class BlueBox : public Behaviour {
public:
    void onGUI() override {
        gui::box({250, 120, 40, 30}, "", {14, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0, 1, 1}});
    }
};

class UiGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log log;
        log.setEcho(false);
        log.startCapture();
        window_ = Window::open(
            {.title = "ui test", .width = kWidth, .height = kHeight, .vsync = false, .hidden = true}, log);
        if (!window_) skipReason_ = log.captured().empty() ? "no window" : log.captured().front();
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << skipReason_;
        f = std::make_unique<test::UiFixture>();
        render = &f->w->addModule<RenderModule>(*f->w, *window_);
        f->ui.attachWindow(*window_, *render);
        canvas = &f->canvas();
    }
    void TearDown() override { f.reset(); }

    // A green image pinned to the top-left corner: 40 pixels in, 30 down, 100 x 60.
    ui::Image& greenImage() {
        GameObject& o = f->panel("green", *canvas, {0, 0}, {100, 60});
        auto& rt = f->rt(o);
        rt.setAnchors({0, 1}, {0, 1});
        rt.pivot = {0, 1};
        rt.anchoredPosition = {40, -30};
        auto* image = o.getComponent<ui::Image>();
        image->color = {0, 1, 0, 1};
        return *image;
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::string skipReason_;
    std::unique_ptr<test::UiFixture> f;
    RenderModule* render = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiGl, AnImageShowsItsColourInsideItsRectangleOnly) {
    greenImage();
    f->w.frames(1);
    const Image shot = render->capture();
    ASSERT_EQ(shot.width, kWidth);
    EXPECT_EQ(f->ui.screenSize(), Vec2(kWidth, kHeight));
    EXPECT_TRUE(isGreen(shot.at(41, 31)));
    EXPECT_TRUE(isGreen(shot.at(90, 60)));
    EXPECT_TRUE(isGreen(shot.at(138, 88)));
    EXPECT_FALSE(isGreen(shot.at(38, 60)));
    EXPECT_FALSE(isGreen(shot.at(142, 60)));
    EXPECT_FALSE(isGreen(shot.at(90, 28)));
    EXPECT_FALSE(isGreen(shot.at(90, 92)));

    // At twice the window's size the UI is twice as large, at the same place.
    const Image big = render->capture(2);
    ASSERT_EQ(big.width, 2 * kWidth);
    EXPECT_TRUE(isGreen(big.at(84, 64)));
    EXPECT_TRUE(isGreen(big.at(276, 176)));
    EXPECT_FALSE(isGreen(big.at(76, 120)));
}

TEST_F(UiGl, AFillShowsPartOfTheImageAndGuiDrawsOnTop) {
    ui::Image& image = greenImage();
    image.imageType = ui::ImageType::Filled;
    image.fillMethod = ui::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    f->w->createObject("gui").addComponent<BlueBox>();
    f->w.frames(1);
    const Image shot = render->capture();
    EXPECT_TRUE(isGreen(shot.at(60, 60)));
    EXPECT_FALSE(isGreen(shot.at(120, 60)));
    EXPECT_TRUE(isBlue(shot.at(270, 135)));
}

TEST_F(UiGl, TheFocusRingShowsOverWhatTheFocusedButtonCarries) {
    // A blue button with a green badge over it, larger than the button (a level's "next" mark).
    GameObject& button = f->panel("button", *canvas, {0, 0}, {100, 60});
    button.getComponent<ui::Image>()->color = {0, 0, 1, 1};
    button.addComponent<ui::Button>();
    GameObject& badge = f->panel("badge", button, {0, 0}, {132, 92});
    badge.getComponent<ui::Image>()->color = {0, 1, 0, 1};
    badge.getComponent<ui::Image>()->raycastTarget = false;
    f->ui.setKeyboardNavigation(true);
    f->w.frames(2);
    ASSERT_EQ(f->ui.focused(), &button);
    const Image shot = render->capture();
    // The ring runs along the button's edge, 100 x 60 round the window's centre.
    int gold = 0;
    for (int y = 50; y < 130; ++y)
        for (int x = 100; x < 220; ++x) gold += isGold(shot.at(x, y)) ? 1 : 0;
    EXPECT_GT(gold, 2 * (100 + 60));
    EXPECT_TRUE(isGold(shot.at(110, 90)));
    EXPECT_TRUE(isGreen(shot.at(100, 90)));  // the badge round it
}

TEST_F(UiGl, TextDrawsGlyphsInItsRectangle) {
    GameObject& label = f->element("label", *canvas, {0, 0}, {300, 100});
    auto* text = label.addComponent<ui::Text>();
    text->text = "RAMP";
    text->fontSize = 60;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0, 1, 0, 1};
    f->w.frames(1);
    const Image shot = render->capture();
    int green = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!isGreen(shot.at(x, y))) continue;
            ++green;
            if (y < 40 || y > 140) ++outside;
        }
    EXPECT_GT(green, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiGl, PanelsDimWhatLiesBeneathAlikeLargeOrSmallAndWhatFollowsShowsOverThem) {
    // White under everything; a dimming over the right half of the window (large: drawn by a
    // program of its own) and one of the same colour over a small square on the left (drawn
    // with the rest); a green image over the dimming, drawn after it.
    auto panel = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
        GameObject& o = f->panel(name, *canvas, {0, 0}, {0, 0});
        f->rt(o).setAnchors(anchorMin, anchorMax);
        o.getComponent<ui::Image>()->color = color;
    };
    const Color dim{0, 0, 0, 0.45f};
    panel("white", {0, 0}, {1, 1}, {1, 1, 1, 1});
    panel("large dimming", {0.5f, 0}, {1, 1}, dim);
    f->panel("small dimming", *canvas, {-120, 0}, {20, 20}).getComponent<ui::Image>()->color = dim;
    f->panel("green", *canvas, {80, 50}, {20, 20}).getComponent<ui::Image>()->color = {0, 1, 0, 1};
    f->w.frames(1);
    for (int scale : {1, 2}) {
        const Image shot = render->capture(scale);
        auto at = [&](int x, int y) { return shot.at(x * scale, y * scale); };
        const uint8_t* large = at(250, 150);
        const uint8_t* small = at(40, 90);
        EXPECT_NEAR(large[0], 255 * 0.55, 1.5) << "at " << scale << "x";
        EXPECT_EQ(large[0], small[0]) << "at " << scale << "x";
        EXPECT_EQ(large[1], small[1]) << "at " << scale << "x";
        EXPECT_EQ(large[2], small[2]) << "at " << scale << "x";
        EXPECT_TRUE(isGreen(at(240, 40))) << "at " << scale << "x";
        // The dimming's edges fall between pixels: no pixel is half dimmed.
        EXPECT_EQ(shot.at(160 * scale - 1, 100)[0], 255) << "at " << scale << "x";
        EXPECT_EQ(shot.at(160 * scale, 100)[0], large[0]) << "at " << scale << "x";
        EXPECT_EQ(at(100, 150)[0], 255) << "at " << scale << "x";
    }
}

TEST_F(UiGl, AnImageOffWholePixelsOrTurnedKeepsItsEdgeSmooth) {
    GameObject& white = f->panel("white", *canvas, {0, 0}, {0, 0});
    f->rt(white).setAnchors({0, 0}, {1, 1});
    // Half a pixel off the grid: the column its left edge halves is half covered.
    GameObject& off = f->panel("off the grid", *canvas, {-80.5f, 0}, {60, 60});
    off.getComponent<ui::Image>()->color = {0, 0, 0, 1};
    // Turned: its edges cut pixels at every angle.
    GameObject& turned = f->panel("turned", *canvas, {70, 0}, {60, 60});
    turned.getComponent<ui::Image>()->color = {0, 0, 0, 1};
    turned.transform().setLocalEulerAngles({0, 0, 30});
    f->w.frames(1);
    const Image shot = render->capture();
    // The square spans 49.5 ... 109.5 across: column 49 is half black.
    EXPECT_NEAR(shot.at(49, 90)[0], 128, 40);
    EXPECT_EQ(shot.at(50, 90)[0], 0);
    int between = 0;  // neither white nor black: pixels the turned square's edge crosses
    for (int y = 30; y < 150; ++y)
        for (int x = 170; x < 290; ++x) between += shot.at(x, y)[0] > 20 && shot.at(x, y)[0] < 235 ? 1 : 0;
    EXPECT_GT(between, 4 * 60 / 2);
}

TEST_F(UiGl, ATouchIsTheLeftButtonAtItsPlaceInTheWindow) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(window_->sdlWindow());
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        f->input.handleSdlEvent(e);
    };
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    EXPECT_TRUE(f->input.getPointerButton(PointerButton::Left));
    EXPECT_EQ(f->input.pointerPosition(), Vec2(160, 45));
    finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second touch does not take the pointer
    finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
    EXPECT_TRUE(f->input.getPointerButton(PointerButton::Left));
    finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f);
    EXPECT_EQ(f->input.pointerPosition(), Vec2(80, 90));
    finger(SDL_FINGERUP, 1, 0.25f, 0.5f);
    EXPECT_FALSE(f->input.getPointerButton(PointerButton::Left));
}

} // namespace
} // namespace rr
