// Keys: names, and down/up edges that last exactly one frame whichever way a key changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "tests/engine/input/InputProbe.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Checks key names and the edges a key shows as it goes down and up. A test changes key state
// through the headless calls or synthetic SDL events, then runs frames. The probe adds one line
// per update, so the recorded list reads as a frame-by-frame history that is compared whole. The
// phase hook feeds events at the start of a frame, or samples the input while that frame is drawn.
TEST(KeyNames, ParseAsScenesAndScenariosSpellThem) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // Case is ignored, a bare digit is a second spelling of an Alpha key, and "Enter" gives
    // Key::Return. The whole name has to match: "LeftArrows" yields no key although it begins with
    // a valid one.
    const Case cases[] = {
        {"F", Key::F},           {"f", Key::F},           {"LeftArrow", Key::LeftArrow}, {"leftarrow", Key::LeftArrow},
        {"Space", Key::Space},   {"space", Key::Space},   {"Escape", Key::Escape},       {"1", Key::Alpha1},
        {"Alpha1", Key::Alpha1}, {"Enter", Key::Return},  {"F12", Key::F12},             {"", std::nullopt},
        {"Banana", std::nullopt}, {"LeftArrows", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
}

TEST(KeyNames, EveryKeyReadsBackFromItsName) {
    // Casting the index relies on Key values running without gaps from 0 to kKeyCount - 1. Two
    // keys sharing one name would fail here, since the name can read back as only one of them.
    for (int i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
}

class Keyboard : public ::testing::Test {
protected:
    test::TestWorld w;
    Input& input = w->addModule<Input>();
    test::PhaseHook& window = w->addModule<test::PhaseHook>();
    test::InputProbe* probe = w->createObject("probe").addComponent<test::InputProbe>();

    void SetUp() override {
        // Has to be set before the first frame, because the probe calls `read` without checking
        // it, and an empty std::function throws.
        probe->read = [this] { return state(Key::W); };
    }
    // Joins the flags in a fixed order and cuts the trailing space, so "held down " becomes "held
    // down"; a key with no flag reads "-".
    std::string state(Key k) const {
        std::string s;
        if (input.getKey(k)) s += "held ";
        if (input.getKeyDown(k)) s += "down ";
        if (input.getKeyUp(k)) s += "up ";
        return s.empty() ? "-" : s.substr(0, s.size() - 1);
    }
    // Static, so the captureless lambdas in the case tables can call it too.
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(Keyboard, HoldAndReleaseBetweenFramesGiveOneFrameEdges) {
    input.setKey(Key::W, true);
    w.frames(2);
    input.setKey(Key::W, false);
    w.frames(2);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"held down", "held", "up", "-"}));
}

TEST_F(Keyboard, PressHoldsForExactlyOneFrame) {
    // Nothing here releases the key: the up edge in the second frame comes from the press itself.
    input.pressKey(Key::W);
    w.frames(3);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"held down", "up", "-"}));
}

// A one-frame press of a key that is already held still goes down in the next frame (a release
// and a press within that frame, so it is held at its end), then up in the one after, as a
// press does. A press in the frame after another press keeps the key held.
TEST_F(Keyboard, PressingAHeldKeyGivesADownEdgeInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(Input&)> hold;
    };
    const Case cases[] = {
        {"heldHeadless", [](Input& in) { in.setKey(Key::W, true); }},
        {"heldThroughSdl", [](Input& in) { in.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_w)); }},
        {"pressedTwice", [](Input& in) { in.pressKey(Key::W); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one world. Two frames let the up edge of this release come and go before
        // the record is cleared.
        input.setKey(Key::W, false);
        w.frames(2);
        probe->seen.clear();
        c.hold(input);
        w.frames(1);
        input.pressKey(Key::W);
        w.frames(3);
        EXPECT_EQ(probe->seen, (std::vector<std::string>{"held down", "held down up", "up", "-"}));
    }
}

// The key is up again when the frame runs, so "held" is missing, yet neither edge is lost.
TEST_F(Keyboard, DownAndUpBeforeOneFrameAreBothSeen) {
    input.setKey(Key::W, true);
    input.setKey(Key::W, false);
    w.frames(2);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down up", "-"}));
}

TEST_F(Keyboard, EventsPumpedInTheFirstPhaseBelongToThatFrame) {
    int frame = 0;
    // An event fed at the start of frame n must show in line n of the record: the key goes down in
    // frame 2 and up in frame 4.
    window.onBegin = [&] {
        ++frame;
        if (frame == 2) input.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_w));
        if (frame == 3) input.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_w, true));  // auto-repeat: no new edge
        if (frame == 4) input.handleSdlEvent(keyEvent(SDL_KEYUP, SDLK_w));
    };
    w.frames(5);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"-", "held down", "held", "up", "-"}));
}

TEST_F(Keyboard, EdgesLastThroughTheDrawingOfTheirFrame) {
    std::vector<bool> downWhileDrawing;
    // Drawing is the last phase, so an edge cleared straight after the updates would be missed
    // here. The second frame gives false although the key is still held.
    window.onRender = [&] { downWhileDrawing.push_back(input.getKeyDown(Key::W)); };
    input.setKey(Key::W, true);
    w.frames(2);
    EXPECT_EQ(downWhileDrawing, (std::vector<bool>{true, false}));
}

TEST_F(Keyboard, SdlKeysMapToTheirNames) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},           {SDLK_z, Key::Z},         {SDLK_0, Key::Alpha0},  {SDLK_9, Key::Alpha9},
        {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},     {SDLK_LEFT, Key::LeftArrow},
        {SDLK_SPACE, Key::Space},   {SDLK_ESCAPE, Key::Escape}, {SDLK_KP_ENTER, Key::Return},
        {SDLK_RSHIFT, Key::RightShift},
    };
    // No frame runs in this loop, because the held state follows an SDL event at once. Keypad
    // enter shares Key::Return with the main key.
    for (const auto& [sym, key] : cases) {
        input.handleSdlEvent(keyEvent(SDL_KEYDOWN, sym));
        EXPECT_TRUE(input.getKey(key)) << keyName(key);
        input.handleSdlEvent(keyEvent(SDL_KEYUP, sym));
        EXPECT_FALSE(input.getKey(key)) << keyName(key);
    }
}

TEST_F(Keyboard, AnyKeyCoversEveryKey) {
    EXPECT_FALSE(input.anyKey());
    input.setKey(Key::Slash, true);
    w.frames(1);
    EXPECT_TRUE(input.anyKey());
    EXPECT_TRUE(input.anyKeyDown());
    w.frames(1);
    // anyKey follows the held state and stays true in the second frame, while anyKeyDown follows
    // the edge and is gone.
    EXPECT_TRUE(input.anyKey());
    EXPECT_FALSE(input.anyKeyDown());
}

} // namespace
} // namespace rr
