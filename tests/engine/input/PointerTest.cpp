// The pointer: position, buttons and their edges, from the headless side and from SDL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Checks where the pointer is, where it was pressed and which button edges a frame shows. The
// tests drive one Input module with headless calls or hand-made SDL events and query it directly.
// Position, held state and press position can be read right after an event, while edges are read
// after running a frame. The press position is kept apart from the current one, so a drag can be
// measured from its start.
class Pointer : public ::testing::Test {
protected:
    test::TestWorld w;
    Input& input = w->addModule<Input>();

    // Makes a left-button event; for another button the caller overwrites the field afterwards.
    // `which` is the mouse id, which SDL sets to SDL_TOUCH_MOUSEID on mouse events it derives from
    // touches.
    static SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
};

TEST_F(Pointer, PressDragAndReleaseGiveEdgesAndThePressPosition) {
    // setPointer gives the position and the left button state in one call; movePointer further
    // down changes the position alone.
    input.setPointer({100, 50}, true);
    w.frames(1);
    EXPECT_TRUE(input.getPointerButtonDown(PointerButton::Left));
    input.movePointer({300, 60});
    w.frames(1);
    EXPECT_TRUE(input.getPointerButton(PointerButton::Left));
    EXPECT_FALSE(input.getPointerButtonDown(PointerButton::Left));
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 60));
    EXPECT_EQ(input.pointerPressPosition(), Vec2(100, 50));
    input.setPointer({310, 70}, false);
    w.frames(1);
    EXPECT_TRUE(input.getPointerButtonUp(PointerButton::Left));
    EXPECT_FALSE(input.getPointerButton(PointerButton::Left));
}

// However the pointer moves while the left button stays down, the press position stays where
// the button went down.
TEST_F(Pointer, ADragKeepsItsPressPosition) {
    struct Case {
        const char* name;
        std::function<void(Input&, Vec2)> drag;
    };
    const Case cases[] = {
        {"movePointer", [](Input& in, Vec2 to) { in.movePointer(to); }},
        {"setPointerHeld", [](Input& in, Vec2 to) { in.setPointer(to, true); }},
        {"mouseMotion",
         [](Input& in, Vec2 to) { in.handleSdlEvent(motion(static_cast<int>(to.x), static_cast<int>(to.y))); }},
        {"rightButtonToo",
         [](Input& in, Vec2 to) {
             // A right press carries a position of its own. It moves the pointer but must not
             // replace the place where the left button went down.
             SDL_Event right = button(SDL_MOUSEBUTTONDOWN, static_cast<int>(to.x), static_cast<int>(to.y));
             right.button.button = SDL_BUTTON_RIGHT;
             in.handleSdlEvent(right);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with both buttons up, whatever the case before left held; the frame
        // lets those release edges pass.
        input.setPointer({0, 0}, false);
        input.setPointerButton(PointerButton::Right, false);
        w.frames(1);
        input.handleSdlEvent(button(SDL_MOUSEBUTTONDOWN, 100, 50));
        w.frames(1);
        for (int step = 1; step <= 3; ++step) {
            // The three steps go to (140, 60), (180, 70) and (220, 80), while the press position
            // has to stay at (100, 50).
            c.drag(input, Vec2(100 + 40 * step, 50 + 10 * step));
            w.frames(1);
            EXPECT_TRUE(input.getPointerButton(PointerButton::Left));
            EXPECT_EQ(input.pointerPosition(), Vec2(100 + 40 * step, 50 + 10 * step));
            EXPECT_EQ(input.pointerPressPosition(), Vec2(100, 50)) << "step " << step;
        }
        // Letting go at (300, 90) does not touch the press position either, so it can still be
        // read after the release.
        input.handleSdlEvent(button(SDL_MOUSEBUTTONUP, 300, 90));
        EXPECT_EQ(input.pointerPressPosition(), Vec2(100, 50));
    }
}

TEST_F(Pointer, TapGoesDownAndUpWithinOneFrame) {
    // Both edges fall in the same frame and the button is not held at its end, so code that looks
    // only at the held state never sees a tap.
    input.tapPointer({20, 30});
    w.frames(1);
    EXPECT_TRUE(input.getPointerButtonDown(PointerButton::Left));
    EXPECT_TRUE(input.getPointerButtonUp(PointerButton::Left));
    EXPECT_FALSE(input.getPointerButton(PointerButton::Left));
    EXPECT_EQ(input.pointerPressPosition(), Vec2(20, 30));
    w.frames(1);
    EXPECT_FALSE(input.getPointerButtonDown(PointerButton::Left));
    EXPECT_FALSE(input.getPointerButtonUp(PointerButton::Left));
}

TEST_F(Pointer, MouseEventsMoveAndPress) {
    // No frame runs in this test: each event has to take effect by the time handleSdlEvent
    // returns.
    input.handleSdlEvent(motion(5, 6));
    EXPECT_EQ(input.pointerPosition(), Vec2(5, 6));
    input.handleSdlEvent(button(SDL_MOUSEBUTTONDOWN, 40, 41));
    EXPECT_TRUE(input.getPointerButton(PointerButton::Left));
    EXPECT_EQ(input.pointerPressPosition(), Vec2(40, 41));
    SDL_Event right = button(SDL_MOUSEBUTTONDOWN, 40, 41);
    right.button.button = SDL_BUTTON_RIGHT;
    input.handleSdlEvent(right);
    EXPECT_TRUE(input.getPointerButton(PointerButton::Right));
    // A release carries a position too, and the pointer follows it to (42, 43) without a motion
    // event.
    input.handleSdlEvent(button(SDL_MOUSEBUTTONUP, 42, 43));
    EXPECT_FALSE(input.getPointerButton(PointerButton::Left));
    EXPECT_EQ(input.pointerPosition(), Vec2(42, 43));
}

TEST_F(Pointer, MouseEventsMadeFromTouchesAreLeftToTheFingerEvents) {
    input.handleSdlEvent(motion(5, 6, SDL_TOUCH_MOUSEID));
    input.handleSdlEvent(button(SDL_MOUSEBUTTONDOWN, 7, 8, SDL_TOUCH_MOUSEID));
    // Still at the origin, where the pointer starts: neither the motion nor the press got through.
    // Taking them would count a touch twice, once as a mouse and once as a finger.
    EXPECT_EQ(input.pointerPosition(), Vec2(0, 0));
    EXPECT_FALSE(input.getPointerButton(PointerButton::Left));
}

} // namespace
} // namespace rr
