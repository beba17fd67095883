// The input seam replays record through: every change the input module makes is heard, in
// order, and the same changes handed back give a second world the same keys, edges, pointer
// and pads frame by frame.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "tests/engine/input/InputProbe.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Changes made between frames belong to the next frame, as the recorder files them.
struct FrameLog : InputListener {
    std::vector<std::vector<InputEvent>> frames;
    std::vector<InputEvent> pending;
    bool between = true;
    void inputChanged(const InputEvent& e) override { (between ? pending : frames.back()).push_back(e); }
    void frameBegins() {
        frames.push_back(std::move(pending));
        pending.clear();
        between = false;
    }
};

std::string state(const Input& in) {
    return fmt::format("F{}{}{} W{}{} L{}{} ({},{}) ax{} padA{}", in.getKey(Key::F), in.getKeyDown(Key::F),
                       in.getKeyUp(Key::F), in.getKey(Key::W), in.getKeyDown(Key::W),
                       in.getPointerButton(PointerButton::Left), in.getPointerButtonDown(PointerButton::Left),
                       in.pointerPosition().x, in.pointerPosition().y, in.gamepadAxis(GamepadAxis::TriggerRight),
                       in.getGamepadButtonDown(GamepadButton::A));
}

test::InputProbe& probe(World& w, Input& in) {
    auto* p = w.createObject("Probe").addComponent<test::InputProbe>();
    p->read = [&in] { return state(in); };
    return *p;
}

TEST(InputSeam, ChangesHeardInOneWorldReplayedInAnotherGiveTheSameFrames) {
    test::TestWorld a;
    FrameLog log;
    auto& mark = a->addModule<test::PhaseHook>();  // before the input: a frame's log opens first
    mark.onBegin = [&] { log.frameBegins(); };
    mark.onRender = [&] { log.between = true; };
    Input& in = a->addModule<Input>();
    in.setListener(&log);
    test::InputProbe& seenA = probe(*a, in);
    in.setKey(Key::W, true);
    a.frames(2);
    in.pressKey(Key::F);
    in.tapPointer({100, 50});
    a.frames(1);
    in.pressKey(Key::F);
    in.setGamepadAxis(GamepadAxis::TriggerRight, 2.0f);  // clamped to 1
    in.setGamepadButton(GamepadButton::A, true);
    a.frames(2);
    in.setKey(Key::W, false);
    a.frames(2);

    test::TestWorld b;
    size_t frame = 0;
    auto& feed = b->addModule<test::PhaseHook>();
    Input& replayed = b->addModule<Input>();
    feed.onBegin = [&] {
        for (const InputEvent& e : log.frames[frame]) replayed.apply(e);
        ++frame;
    };
    test::InputProbe& seenB = probe(*b, replayed);
    b.frames(static_cast<int>(log.frames.size()));
    ASSERT_GT(seenA.seen.size(), 5u);
    EXPECT_EQ(seenB.seen, seenA.seen);
}

TEST(InputSeam, ClosedWindowEventsLeaveTheInputAlone) {
    test::TestWorld w;
    Input& in = w->addModule<Input>();
    FrameLog log;
    in.setListener(&log);
    in.setWindowEventsClosed(true);
    in.apply({InputEvent::Kind::Key, static_cast<uint8_t>(Key::A), true, {}});
    EXPECT_TRUE(in.getKey(Key::A));  // a replay's own changes still go in
    ASSERT_EQ(log.pending.size(), 1u);
    // Out-of-range indices from a damaged recording change nothing.
    in.apply({InputEvent::Kind::Key, 250, true, {}});
    in.apply({InputEvent::Kind::PadButton, 250, true, {}});
    EXPECT_EQ(log.pending.size(), 1u);
}

} // namespace
} // namespace rr
