/*
 * Synthesizes the bike's one-shot clips sample by sample and offers them to the world's
 * AudioLibrary. Each generator makes a clip of fixed length, fills it from the sample time, with
 * freshly seeded noise where it needs any, and normalises it to its own level. addBikeSounds
 * passes the generators on as functions together with their lengths, so a length changed in one
 * place has to change in the other.
 */
#include "kit/bike/BikeSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SynthTools.h"

namespace rr {

namespace {

using synth::kTwoPi;
constexpr int kRate = synth::kSampleRate;
constexpr uint32_t kNoiseSeed = 0x2545f491u;  // the bike's sounds keep their own noise

using synth::makeClip;
using synth::normalise;
using synth::secondsAt;

// A band of noise around `hz`: the difference of two one-pole low-passes.
struct Band {
    // Filter memory carried from sample to sample: a Band serves one stream, fed in order.
    float low = 0, high = 0;
    float next(float in, double hz) {
        // The step towards the input for a cutoff of `f` hertz; it lies between 0 and 1 for a
        // positive `f`. Worked out anew at each call, so `hz` may glide while the filter runs.
        const auto pole = [](double f) { return static_cast<float>(1.0 - std::exp(-kTwoPi * f / kRate)); };
        high += pole(hz * 1.6) * (in - high);
        low += pole(hz / 1.6) * (in - low);
        return high - low;
    }
};

} // namespace

namespace bikesound {

AudioClip indicatorTick() {
    AudioClip c = makeClip("indicatorTick", 0.04);
    synth::Noise n{kNoiseSeed};
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        const float ping = static_cast<float>(std::sin(kTwoPi * 2200 * t));
        // The decay is down to 37 % after 4 ms and to almost nothing by 40 ms, so the clip's end
        // makes no click.
        c.samples[i] = static_cast<float>(std::exp(-t / 0.004)) * (0.6f * n.next() + 0.4f * ping);
    }
    normalise(c, 0.6f);
    return c;
}

AudioClip reverseBeep() {
    AudioClip c = makeClip("reverseBeep", 0.6);
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // On from 0 to 0.18 s and from 0.3 to 0.48 s, then silent to the end.
        const bool on = std::fmod(t, 0.3) < 0.18;  // two beeps
        c.samples[i] = on ? static_cast<float>(std::sin(kTwoPi * 1050 * t)) : 0.0f;
    }
    normalise(c, 0.5f);
    return c;
}

AudioClip brakeSqueal() {
    AudioClip c = makeClip("brakeSqueal", 0.7);
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        const double wobble = 3000 + 120 * std::sin(kTwoPi * 7 * t);
        const double env = std::min(1.0, t / 0.05) * std::exp(-t / 0.35);
        const double tone = std::sin(kTwoPi * wobble * t) + 0.3 * std::sin(kTwoPi * 2 * wobble * t);
        c.samples[i] = static_cast<float>(env * tone);
    }
    normalise(c, 0.4f);
    return c;
}

AudioClip wiperSwish() {
    AudioClip c = makeClip("wiperSwish", 0.8);
    synth::Noise n{kNoiseSeed};
    Band b;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // The 0.8 is the clip's length: the sine is 0 at both ends and 1 at 0.4 s, which takes the
        // band from 900 Hz to 2100 Hz and back.
        const double sweep = std::sin(std::numbers::pi * t / 0.8);  // up and down once
        c.samples[i] = static_cast<float>(sweep * sweep) * b.next(n.next(), 900 + 1200 * sweep);
    }
    normalise(c, 0.45f);
    return c;
}

AudioClip radioChatter() {
    AudioClip c = makeClip("radioChatter", 2.2);
    synth::Noise n{kNoiseSeed};
    Band voice, hiss;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // Syllables: a burst every 0.17 s or so, with pauses between phrases.
        const double syllable = std::max(0.0, std::sin(kTwoPi * 5.8 * t + 1.3 * std::sin(kTwoPi * 1.1 * t)));
        // Speech for the first 0.75 s of each second. In the pauses the voice filter is not run,
        // only the hiss.
        const bool phrase = std::fmod(t, 1.0) < 0.75;
        const double pitch = 1400 + 500 * std::sin(kTwoPi * 2.3 * t);
        float v = phrase ? static_cast<float>(syllable) * voice.next(n.next(), pitch) : 0.0f;
        v += 0.08f * hiss.next(n.next(), 3500);
        // The squelch beep that opens and closes the channel.
        if (t < 0.08 || t > 2.1) v += 0.5f * static_cast<float>(std::sin(kTwoPi * 1800 * t));
        c.samples[i] = v;
    }
    normalise(c, 0.5f);
    return c;
}

} // namespace bikesound

void addBikeSounds(World& world) {
    AudioLibrary& lib = AudioLibrary::of(world);
    // One clip stands for all five, as they are declared together; "radioChatter" must stay among
    // them for this test to work.
    if (lib.has("radioChatter")) return;
    // Built when first heard, like the engine's own clips; the lengths are those they are made with.
    lib.declare("indicatorTick", 0.04, bikesound::indicatorTick);
    lib.declare("reverseBeep", 0.6, bikesound::reverseBeep);
    lib.declare("brakeSqueal", 0.7, bikesound::brakeSqueal);
    lib.declare("wiperSwish", 0.8, bikesound::wiperSwish);
    lib.declare("radioChatter", 2.2, bikesound::radioChatter);
}

} // namespace rr
