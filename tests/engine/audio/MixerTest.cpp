// The mixer: what a voice adds to the device's buffer and when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace rr {
namespace {

// A ramp 0, 0.1, ... 0.7 at 8 Hz: one second long.
std::shared_ptr<const AudioClip> ramp() {
    auto c = std::make_shared<AudioClip>();
    c->name = "ramp";
    // Eight samples a second keep the arithmetic easy to follow: sample i is at i / 8 s and has
    // the value 0.1 * i.
    c->sampleRate = 8;
    for (int i = 0; i < 8; ++i) c->samples.push_back(0.1f * i);
    return c;
}

std::vector<float> mix(Mixer& m, int frames, int channels = 1) {
    // Filled with 99 so that a sample the mixer fails to write shows up. It must overwrite the
    // buffer, silence included, and not add to it.
    std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
    // The output rate equals the ramp's, so pitch 1 moves one clip sample per frame.
    m.mix(out.data(), frames, channels, 8);
    return out;
}

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    // The sizes must match before the loop, which indexes both vectors by the length of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
}

TEST(Mixer, PitchOnePlaysTheClipAsItIsThenEnds) {
    Mixer m;
    m.play(ramp(), 1, 1, false);
    // The clip has eight samples, so the last two of the ten frames are silence, and the finished
    // voice is dropped.
    expectSamples(mix(m, 10), {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0, 0});
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, PitchTwoPlaysEverySecondSampleInHalfTheTime) {
    Mixer m;
    m.play(ramp(), 1, 2, false);
    // Reads samples 0, 2, 4 and 6; the next position, 8, is past the end.
    expectSamples(mix(m, 5), {0, 0.2f, 0.4f, 0.6f, 0});
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, HalfPitchInterpolatesBetweenSamples) {
    Mixer m;
    m.play(ramp(), 1, 0.5f, false);
    // Positions 0, 0.5, 1 and 1.5: the second value lies halfway between 0 and 0.1.
    expectSamples(mix(m, 4), {0, 0.05f, 0.1f, 0.15f});
}

TEST(Mixer, ALoopWrapsToItsStart) {
    Mixer m;
    // The start offset is in seconds: 0.75 * 8 is 6.
    m.play(ramp(), 1, 1, true, 0.75);  // from sample 6
    expectSamples(mix(m, 4), {0.6f, 0.7f, 0, 0.1f});
    EXPECT_EQ(m.voiceCount(), 1);
}

TEST(Mixer, VoicesAddUpScaledByVolumeAndMasterIntoEveryChannel) {
    Mixer m;
    m.play(ramp(), 0.5f, 1, false);
    const auto id = m.play(ramp(), 1, 1, false);
    // Replaces the volume of 1 given to play(). The second frame is then 0.1 * 0.75 * 0.5 =
    // 0.0375, written once for each of the two interleaved channels.
    m.set(id, 0.25f, 1, false);
    m.setMasterVolume(0.5f);
    // (0.5 + 0.25) * 0.5 of the ramp, in both channels.
    expectSamples(mix(m, 3, 2), {0, 0, 0.0375f, 0.0375f, 0.075f, 0.075f});
}

TEST(Mixer, LoudMixesAreLimitedAndStoppedVoicesAreSilent) {
    Mixer m;
    // At 0.875 s just the last sample, 0.7, is left. Three of them add up to 2.1, which the
    // limiter brings down to the ceiling, and the voices end with that frame, so the silence
    // checked below is due to stop().
    for (int i = 0; i < 3; ++i) m.play(ramp(), 1, 1, false, 0.875);
    expectSamples(mix(m, 1), {Mixer::kCeiling});
    const auto id = m.play(ramp(), 1, 1, true);
    m.stop(id);
    expectSamples(mix(m, 2), {0, 0});
}

// A full-scale tone at 44.1 kHz.
std::shared_ptr<const AudioClip> tone(float peak, double hz) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    // One second of sound. With a whole number of hertz it holds whole cycles, so it loops without
    // a jump that would add to the peak.
    for (int i = 0; i < 44100; ++i) c->samples.push_back(peak * static_cast<float>(std::sin(6.2831853 * hz * i / 44100)));
    return c;
}

float peakOf(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
}

TEST(Mixer, TheLimiterNeverLetsOverlappingVoicesPastFullScaleAndLeavesQuietOnesAlone) {
    Mixer m;
    std::vector<float> out(2048);
    // This quiet voice loops through the entire test and serves as the reference for the gain
    // before and after the loud part.
    m.play(tone(0.3f, 440), 1, 1, true);
    m.mix(out.data(), 2048, 1, 44100);
    EXPECT_NEAR(peakOf(out), 0.3f, 0.01f);  // untouched
    // Twenty loud voices at once, at several pitches and volumes.
    std::vector<Mixer::VoiceId> loud;
    for (int i = 0; i < 20; ++i) loud.push_back(m.play(tone(1, 100 + 37 * i), 1.5f, 1, true));
    // Many blocks in a row, because the limit must hold across block borders as well as in the
    // first block.
    for (int block = 0; block < 40; ++block) {
        m.mix(out.data(), 1024, 1, 44100);
        EXPECT_LE(peakOf(out), Mixer::kCeiling) << "block " << block;
    }
    for (auto id : loud) m.stop(id);
    std::vector<float> after(22050);  // half a second: the gain comes back up
    m.mix(after.data(), 22050, 1, 44100);
    // The peak is measured in a fresh block, since the one before it still contains the stretch
    // where the gain was rising.
    m.mix(out.data(), 2048, 1, 44100);
    EXPECT_NEAR(peakOf(out), 0.3f, 0.01f);
}

TEST(Mixer, MusicAndEffectsHaveTheirOwnVolumes) {
    Mixer m;
    m.play(ramp(), 1, 1, false, 0.25, Mixer::Bus::Music);
    m.play(ramp(), 1, 1, false, 0.25, Mixer::Bus::Effects);
    m.setBusVolume(Mixer::Bus::Music, 0.5f);
    m.setBusVolume(Mixer::Bus::Effects, 0);
    // Both voices start at sample 2. The music gives half of 0.2 and 0.3, and the muted effects
    // add nothing.
    expectSamples(mix(m, 2), {0.1f, 0.15f});
}

} // namespace
} // namespace rr
