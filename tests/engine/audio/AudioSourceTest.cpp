// Sources keep their state in game time, the same with a silent device as with none.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/register.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// The length of one TestWorld frame in seconds, as a float like the engine's own times.
constexpr float kFrame = 1.0f / 60.0f;

// Whole frames before a sound of `seconds` has played out.
int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-6)); }

enum class Device { None, Dummy };
// googletest finds this by its name and argument type and uses it to print the parameter when a
// test fails.
void PrintTo(Device d, std::ostream* os) { *os << (d == Device::None ? "no device" : "dummy driver"); }

// Each test body runs once per Device value. Expectations on timing are shared by both runs, while
// those on voices and built clips depend on whether audio is null.
class Source : public ::testing::TestWithParam<Device> {
protected:
    test::TestWorld w;
    // Stays null without a device. The world owns what this and source point to.
    AudioModule* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        if (GetParam() == Device::Dummy) {
            // A driver that does not exist, so the module has to fall back to the dummy one.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
            audio = &w->addModule<AudioModule>(*w);
        }
        GameObject& o = w->createObject("speaker");
        source = o.addComponent<AudioSource>();
    }
    // SDL hints belong to the whole process, so the false driver name would otherwise carry over
    // into later tests.
    void TearDown() override { SDL_ResetHints(); }
    // Asks for the clip itself, which makes the library build it, so the test that checks
    // builtCount() must not use this helper.
    double length(const char* clip) { return AudioLibrary::of(*w).clip(clip)->length(); }
    // Counts voices in the mixer, not in the source; with no module it is 0, hence the "audio ? n
    // : 0" expectations.
    int voices() const { return audio ? audio->mixer().voiceCount() : 0; }
};

TEST_P(Source, FallsBackToTheDummyDriverOrRunsWithoutOne) {
    // Ends here without a device, because the checks below go through the audio pointer.
    if (GetParam() == Device::None) {
        EXPECT_EQ(w->module<AudioModule>(), nullptr);
        return;
    }
    EXPECT_TRUE(audio->hasDevice());
    EXPECT_EQ(audio->driver(), "dummy");
    EXPECT_FALSE(w.log.captured().empty());  // the failed first try is logged
}

TEST_P(Source, PlayRunsTheClockAndStopResetsIt) {
    source->setClip("engine");
    source->setLoop(true);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // Six frames of 1/60 s are 0.1 s.
    w.frames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    EXPECT_EQ(voices(), audio ? 1 : 0);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(voices(), 0);
}

TEST_P(Source, OnlyASourceHeardThroughADeviceBuildsItsClip) {
    source->setClip("music");
    source->setMusic(true);
    source->setLoop(true);
    source->play();
    source->playOneShot("crash");
    w.frames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    // Headless runs have no device: they keep every source's timing and synthesize nothing.
    EXPECT_EQ(AudioLibrary::of(*w).builtCount(), audio ? 2 : 0);
}

TEST_P(Source, ALoopWrapsAndKeepsPlaying) {
    const double len = length("engine");
    source->setClip("engine");
    source->setLoop(true);
    source->play();
    // Three frames past the end, so the clock has wrapped and stands a little after the start.
    const int frames = framesFor(len) + 3;
    w.frames(frames);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), std::fmod(frames * kFrame, len), 1e-3);
}

TEST_P(Source, AClipThatDoesNotLoopEndsAfterItsLengthAtItsPitch) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        // A higher pitch shortens the sound: 0.5 s at pitch 2 would take 0.25 s, or 15 frames.
        // framesFor takes off a tiny part of a frame before rounding up, so a float error on a
        // whole number of frames does not add one.
        const int frames = framesFor(length("coin") / pitch);
        source->setClip("coin");
        source->setPitch(pitch);
        source->play();
        // Stopping one frame short and then stepping once pins the end to a single frame, neither
        // early nor late.
        w.frames(frames - 1);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << pitch;
        w.frames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << pitch;
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_P(Source, AOneShotEndsAfterItsLengthAndPitchTwoHalvesIt) {
    for (float pitch : {1.0f, 2.0f}) {
        const int frames = framesFor(length("jump") / pitch);
        source->setPitch(pitch);
        // No clip is set here, so isPlaying() is true on account of the one-shot alone. It uses
        // the pitch set on the source.
        source->playOneShot("jump");
        w.frames(frames - 1);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << pitch;
        w.frames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << pitch;
    }
}

TEST_P(Source, OneShotsLayerOverTheClipAndStopEndsThemAll) {
    source->setClip("engine");
    source->setLoop(true);
    source->play();
    source->playOneShot("horn");
    source->playOneShot("coin", 0.5f);
    EXPECT_EQ(voices(), audio ? 3 : 0);
    // Waiting out the horn covers both one-shots only as long as the coin is not the longer of the
    // two.
    w.frames(framesFor(length("horn")));
    EXPECT_TRUE(source->isPlaying());  // the loop goes on
    EXPECT_EQ(voices(), audio ? 1 : 0);  // the one-shots ended on the device too
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(voices(), 0);
}

TEST_P(Source, APitchChangeAppliesFromThatMomentOn) {
    source->setClip("engine");
    source->setLoop(true);
    source->play();
    w.frames(6);  // 0.1 s at pitch 1
    source->setPitch(2);
    w.frames(6);  // 0.2 s more at pitch 2
    // Time already played is not rescaled; applying pitch 2 to all twelve frames would give 0.4 s.
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
}

TEST_P(Source, TimeFollowsTheRealClockWhileTheGameIsFrozen) {
    // At scale zero the game clock stands still, so the 0.1 s below can come only from unscaled
    // time.
    w->time().timeScale = 0;
    source->setClip("engine");
    source->setLoop(true);
    source->play();
    w.frames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_P(Source, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
    GameObject& o = w->createObject("radio");
    // The object is switched off first so the clip can be set before the component wakes;
    // otherwise it would wake with no clip to play.
    o.setActive(false);
    auto* radio = o.addComponent<AudioSource>();
    radio->setClip("win");
    EXPECT_FALSE(radio->isPlaying());
    o.setActive(true);
    EXPECT_TRUE(radio->isPlaying());
    radio->setEnabled(false);
    EXPECT_FALSE(radio->isPlaying());
}

TEST_P(Source, ACopyPlaysWhatItsFieldsSay) {
    Registry registry;
    registerAudioTypes(registry);
    // instantiate() copies components through this registry, so it has to know the audio types
    // beforehand.
    w->setComponentCopier(&registry);
    source->setClip("engine");
    source->setLoop(true);
    source->setPitch(2);
    source->stop();
    GameObject* copy = w->instantiate(source->gameObject());
    // The registry is a local and the world outlives it, so the pointer is cleared before it goes
    // out of scope.
    w->setComponentCopier(nullptr);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->getComponent<AudioSource>();
    // The original is stopped, yet the copy plays: fields are copied, playback state is not.
    EXPECT_TRUE(copied->isPlaying());  // playOnAwake
    w.frames(6);
    EXPECT_NEAR(copied->time(), 0.2f, 1e-4f);  // at pitch 2
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(Source, AnUnknownClipIsLoggedAndNothingPlays) {
    source->setClip("kazoo");
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(w.log.contains("AudioSource on speaker: no clip named \"kazoo\""));
}

// The lambda supplies the suffix of the test names, so the two runs show up as Headless and
// DummyDriver instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Devices, Source, ::testing::Values(Device::None, Device::Dummy),
                         [](const auto& info) { return info.param == Device::None ? "Headless" : "DummyDriver"; });

} // namespace
} // namespace rr
