// The mixer: what a voice adds to the device's buffer and when it ends.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace rr {
namespace {

// A ramp 0, 0.1, ... 0.7 at 8 Hz: one second long.
std::shared_ptr<const AudioClip> ramp() {
    auto c = std::make_shared<AudioClip>();
    c->name = "ramp";
    c->sampleRate = 8;
    for (int i = 0; i < 8; ++i) c->samples.push_back(0.1f * i);
    return c;
}

std::vector<float> mix(Mixer& m, int frames, int channels = 1) {
    std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
    m.mix(out.data(), frames, channels, 8);
    return out;
}

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
}

TEST(Mixer, PitchOnePlaysTheClipAsItIsThenEnds) {
    Mixer m;
    m.play(ramp(), 1, 1, false);
    expectSamples(mix(m, 10), {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0, 0});
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, PitchTwoPlaysEverySecondSampleInHalfTheTime) {
    Mixer m;
    m.play(ramp(), 1, 2, false);
    expectSamples(mix(m, 5), {0, 0.2f, 0.4f, 0.6f, 0});
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, HalfPitchInterpolatesBetweenSamples) {
    Mixer m;
    m.play(ramp(), 1, 0.5f, false);
    expectSamples(mix(m, 4), {0, 0.05f, 0.1f, 0.15f});
}

TEST(Mixer, ALoopWrapsToItsStart) {
    Mixer m;
    m.play(ramp(), 1, 1, true, 0.75);  // from sample 6
    expectSamples(mix(m, 4), {0.6f, 0.7f, 0, 0.1f});
    EXPECT_EQ(m.voiceCount(), 1);
}

TEST(Mixer, VoicesAddUpScaledByVolumeAndMasterIntoEveryChannel) {
    Mixer m;
    m.play(ramp(), 0.5f, 1, false);
    const auto id = m.play(ramp(), 1, 1, false);
    m.set(id, 0.25f, 1, false);
    m.setMasterVolume(0.5f);
    // (0.5 + 0.25) * 0.5 of the ramp, in both channels.
    expectSamples(mix(m, 3, 2), {0, 0, 0.0375f, 0.0375f, 0.075f, 0.075f});
}

TEST(Mixer, LoudMixesAreClippedAndStoppedVoicesAreSilent) {
    Mixer m;
    for (int i = 0; i < 3; ++i) m.play(ramp(), 1, 1, false, 0.875);
    expectSamples(mix(m, 1), {1.0f});
    const auto id = m.play(ramp(), 1, 1, true);
    m.stop(id);
    expectSamples(mix(m, 2), {0, 0});
}

} // namespace
} // namespace rr
