// The synthesized clips: all there, in range, audible, repeatable; the engine loop is seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipSynth.h"

namespace rr {
namespace {

TEST(ClipSynth, EveryNamedClipIsAudibleAndInRange) {
    AudioLibrary lib;
    const std::vector<std::string> expected = {"button", "click", "coin", "crash", "engine", "explosion",
                                               "horn",   "jump",  "lose", "music", "whoosh", "win"};
    // The comparison is exact and in alphabetical order, so a clip added to the library must be
    // added at its place in this list too.
    EXPECT_EQ(lib.names(), expected);
    for (const auto& name : expected) {
        auto c = lib.clip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->length(), 0.01) << name;
        // Only the music may run longer than three seconds.
        EXPECT_LT(c->length(), name == "music" ? 10.0 : 3.0) << name;
        float peak = 0;
        for (float s : c->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // A sound that stops far from zero is heard as a click. The engine and the music are left
        // out because they are played as loops, where the end runs on into the start.
        if (name != "engine" && name != "music") {
            EXPECT_LT(std::abs(c->samples.back()), 0.01f) << name << " ends on a click";
        }
    }
    EXPECT_EQ(lib.clip("kazoo"), nullptr);
}

TEST(ClipSynth, ClipsAreBuiltOnlyWhenFirstAskedForAndTheirLengthIsKnownBefore) {
    AudioLibrary lib;
    EXPECT_EQ(lib.builtCount(), 0);
    int built = 0;
    for (const std::string& name : lib.names()) {
        const double known = lib.length(name);
        EXPECT_GT(known, 0) << name;
        // Checked before clip() is called, while built still holds the count from the previous
        // round.
        EXPECT_EQ(lib.builtCount(), built) << name;  // the length alone builds nothing
        EXPECT_DOUBLE_EQ(lib.clip(name)->length(), known) << name;
        // Raised by exactly one: building a clip must not build others along with it.
        EXPECT_EQ(lib.builtCount(), ++built) << name;
    }
    EXPECT_EQ(lib.builtCount(), static_cast<int>(lib.names().size()));
    // An unknown name gives length zero, just as clip() gives null for it.
    EXPECT_EQ(lib.length("kazoo"), 0.0);
}

TEST(ClipSynth, TheEngineLoopJoinsItsEndToItsStart) {
    const AudioClip c = synth::engineLoop();
    // The step across the join is no bigger than the largest step inside the clip.
    float largest = 0;
    for (size_t i = 1; i < c.samples.size(); ++i)
        largest = std::max(largest, std::abs(c.samples[i] - c.samples[i - 1]));
    EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), largest);
}

TEST(ClipSynth, BuildsTheSameSamplesEveryTime) {
    // Samples are compared exactly, so any noise in these sounds has to come out the same on every
    // call.
    EXPECT_EQ(synth::explosion().samples, synth::explosion().samples);
    EXPECT_EQ(synth::whoosh().samples, synth::whoosh().samples);
}

} // namespace
} // namespace rr
