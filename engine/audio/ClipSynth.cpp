/*
 * Computes each sound sample by sample from oscillators, filtered noise and envelopes, then scales
 * it to a chosen peak. The makers share one shape: makeClip() allocates silence, a loop fills it
 * using the time of each sample index, and normalise() comes last because the sums before it can
 * go beyond full scale. Generators are local to each call, so nothing carries over between clips.
 * recipes() pairs the makers with names and lengths, so a caller can know a length without
 * building samples.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/audio/SynthTools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rr::synth {

namespace {

// Notes played one after another; the last one rings for `tail` seconds.
struct Note {
    double hz;
    double seconds;
};
// Sizes the clip as all notes plus the tail, then writes the notes back to back. The oscillator is
// shared, so its phase runs on across note changes, while the envelope restarts with each note.
AudioClip melody(const char* name, std::initializer_list<Note> notes, double tail, float bright, double vibratoHz) {
    double total = tail;
    for (const Note& n : notes) total += n.seconds;
    AudioClip c = makeClip(name, total);
    Oscillator osc;
    size_t i = 0;
    size_t index = 0;
    for (const Note& n : notes) {
        const bool last = ++index == notes.size();
        const double len = n.seconds + (last ? tail : 0);
        // Rounding down can leave a few samples at the end unwritten, and they stay silent. The
        // min keeps i inside the clip if rounding goes the other way.
        const size_t count = std::min(c.samples.size() - i, static_cast<size_t>(len * kSampleRate));
        for (size_t k = 0; k < count; ++k, ++i) {
            const double t = secondsAt(k);
            // Vibrato sways the pitch by 1% either way; a rate of 0 makes the sine 0 and the pitch
            // steady.
            const double hz = n.hz * (1.0 + 0.01 * std::sin(kTwoPi * vibratoHz * t));
            // Inner notes decay slowly enough to sound joined, and the last fades in proportion to
            // the tail. For coin() the time constants are 0.07 * 1.5 = 0.105 and 0.25 * 0.6 = 0.15
            // seconds.
            c.samples[i] = osc.next(hz, bright) * envelope(t, 0.01, last ? tail * 0.6 : n.seconds * 1.5);
        }
    }
    fadeOut(c, 0.02);
    normalise(c, 0.7f);
    return c;
}

} // namespace

AudioClip engineLoop() {
    // Half a second; every partial runs a whole number of cycles in it, so the loop is seamless.
    AudioClip c = makeClip("engine", 0.5);
    // 96 Hz, 48 cycles per loop: low enough to sound like an engine, high enough that small
    // speakers play it at idle.
    constexpr double base = 96;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        double v = 0;
        for (int k = 1; k <= 12; ++k) {
            // Even partials are weakened: the second gets 0.3, less than the third's 0.33.
            const double amp = (k % 2 ? 1.0 : 0.6) / k;
            // The constant k * 0.7 gives each partial its own starting phase and, not depending on
            // t, leaves the loop seam intact.
            v += amp * std::sin(kTwoPi * base * k * t + k * 0.7);
        }
        // The firing pulse: a throb at 12 Hz, six per loop.
        v *= 0.75 + 0.25 * std::sin(kTwoPi * 12 * t);
        c.samples[i] = static_cast<float>(v);
    }
    normalise(c, 0.6f);
    return c;
}

// Needs no fadeOut(): with a 6 ms decay, the envelope is below 1% when the 30 ms are over.
AudioClip click() {
    AudioClip c = makeClip("click", 0.03);
    Noise noise;
    Oscillator osc;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        c.samples[i] = (0.5f * noise.next() + osc.next(1800)) * envelope(t, 0.0005, 0.006);
    }
    normalise(c, 0.6f);
    return c;
}

// The lengths melody() makes: the tail, then each note.
constexpr double kCoinSeconds = 0.25 + 0.07 + 0.1;
constexpr double kWinSeconds = 0.7 + 0.14 + 0.14 + 0.14 + 0.2;
constexpr double kLoseSeconds = 0.6 + 0.25 + 0.25 + 0.25 + 0.2;
constexpr double kMusicSeconds = 8;

AudioClip coin() { return melody("coin", {{987.77, 0.07}, {1318.5, 0.1}}, 0.25, 0.6f, 0); }

AudioClip jump() {
    AudioClip c = makeClip("jump", 0.3);
    Oscillator osc;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // Glides from 300 to 900 Hz, passing 600 halfway. The oscillator accumulates phase, so the
        // changing frequency causes no jumps.
        const double hz = 300 + 600 * (t / 0.3);
        c.samples[i] = osc.next(hz, 0.5f) * envelope(t, 0.01, 0.12);
    }
    fadeOut(c, 0.02);
    normalise(c, 0.6f);
    return c;
}

AudioClip winFanfare() {
    return melody("win", {{523.25, 0.14}, {659.25, 0.14}, {783.99, 0.14}, {1046.5, 0.2}}, 0.7, 0.4f, 5.5);
}

AudioClip loseJingle() {
    return melody("lose", {{392.0, 0.25}, {369.99, 0.25}, {349.23, 0.25}, {329.63, 0.2}}, 0.6, 0.3f, 3.0);
}

AudioClip explosion() {
    AudioClip c = makeClip("explosion", 1.4);
    Noise noise;
    // Both filters take the same noise. The cutoff of body falls from 4200 Hz towards 200, about
    // 1670 after 0.15 seconds, while rumble stays at 80 and is boosted to be heard beside it.
    LowPass body, rumble;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        const float n = noise.next();
        // The filter closes as the blast dies away.
        const float crack = body.next(n, 200 + 4000 * std::exp(-t / 0.15));
        const float low = rumble.next(n, 80);
        c.samples[i] = (crack + 3.0f * low) * envelope(t, 0.002, 0.35);
    }
    fadeOut(c, 0.05);
    normalise(c, 0.9f);
    return c;
}

AudioClip horn() {
    AudioClip c = makeClip("horn", 0.6);
    Oscillator a, b;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // Ramps up over 20 ms and down over the last 50 ms, holding full level between, which
        // takes the place of envelope() and fadeOut().
        const float level = static_cast<float>(std::min(1.0, t / 0.02) * std::min(1.0, (0.6 - t) / 0.05));
        c.samples[i] = (a.next(400, 0.9f) + b.next(504, 0.9f)) * level;
    }
    normalise(c, 0.6f);
    return c;
}

AudioClip crash() {
    AudioClip c = makeClip("crash", 0.8);
    Noise noise;
    LowPass filter;
    Oscillator m1, m2, m3;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // Noise for the impact, inharmonic partials for bent metal.
        const float thud = filter.next(noise.next(), 1500);
        // The frequencies are not whole multiples of one another (about 1 : 2.57 : 6.39), so they
        // do not fuse into one musical note.
        const float metal = 0.3f * (m1.next(437) + m2.next(1123) + m3.next(2791));
        c.samples[i] = (2.0f * thud + metal) * envelope(t, 0.001, 0.18);
    }
    fadeOut(c, 0.05);
    normalise(c, 0.85f);
    return c;
}

AudioClip whoosh() {
    constexpr double len = 0.5;
    AudioClip c = makeClip("whoosh", len);
    Noise noise;
    LowPass wide, narrow;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // Rises from 400 Hz to 2800 at the middle and back. At the peak the band lies between 1400
        // and 4200 Hz.
        const double sweep = 400 + 2400 * std::sin(std::numbers::pi * t / len);
        const float n = noise.next();
        // The difference of two low-passes is a band around the sweeping frequency.
        const float band = wide.next(n, sweep * 1.5) - narrow.next(n, sweep * 0.5);
        // The half sine is 0 at the start and almost 0 at the end, so no separate fade is needed.
        c.samples[i] = band * static_cast<float>(std::sin(std::numbers::pi * t / len));
    }
    normalise(c, 0.6f);
    return c;
}

AudioClip button() {
    AudioClip c = makeClip("button", 0.07);
    Oscillator osc;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        c.samples[i] = osc.next(660 + 220 * t / 0.07, 0.2f) * envelope(t, 0.002, 0.02);
    }
    fadeOut(c, 0.01);
    normalise(c, 0.5f);
    return c;
}

AudioClip music() {
    AudioClip c = makeClip("music", kMusicSeconds);
    // 120 beats a minute, four beats a bar: A minor, F, C, G.
    constexpr double beat = 0.5;
    constexpr double roots[4] = {110.0, 87.31, 130.81, 98.0};
    constexpr double thirds[4] = {1.1892, 1.2599, 1.2599, 1.2599};  // minor for A, major after
    Oscillator bass, pad1, pad2, pad3, arp;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = secondsAt(i);
        // A bar lasts 2 seconds, so t = 5 falls in bar 2, one second in. The min keeps the index
        // inside the four-entry tables.
        const int bar = std::min(3, static_cast<int>(t / (4 * beat)));
        const double inBar = t - bar * 4 * beat;
        const double root = roots[bar], third = root * thirds[bar], fifth = root * 1.4983;
        // Bass on every beat, a soft chord held through the bar, and a sixteenth-note arpeggio.
        const double inBeat = std::fmod(inBar, beat);
        const float b = bass.next(root, 0.3f) * envelope(inBeat, 0.005, 0.18);
        // The second factor closes the chord over the last 0.1 second of the bar, so the pads
        // change notes, and the clip loops, while they are silent.
        const float chordLevel = envelope(inBar, 0.3, 3.0) * static_cast<float>(std::min(1.0, (4 * beat - inBar) / 0.1));
        const float pad = (pad1.next(root * 2) + pad2.next(third * 2) + pad3.next(fifth * 2)) * chordLevel;
        const double sixteenth = beat / 4;
        // Each step lasts 0.125 seconds; the pattern root, third, fifth, third runs four times a
        // bar, two octaves above the bass.
        const int step = static_cast<int>(inBar / sixteenth) % 4;
        const double arpNote = (step == 0 ? root : step == 1 ? third : step == 2 ? fifth : third) * 4;
        const float a = arp.next(arpNote, 0.2f) * envelope(std::fmod(inBar, sixteenth), 0.003, 0.05);
        c.samples[i] = 0.9f * b + 0.25f * pad + 0.35f * a;
    }
    normalise(c, 0.5f);
    return c;
}

// Built on the first call and kept for the life of the program, so the reference stays valid. Each
// length must match the one its maker passes to makeClip().
const std::vector<ClipRecipe>& recipes() {
    static const std::vector<ClipRecipe> all = {
        {"engine", 0.5, engineLoop},        {"click", 0.03, click},     {"coin", kCoinSeconds, coin},
        {"jump", 0.3, jump},                {"win", kWinSeconds, winFanfare}, {"lose", kLoseSeconds, loseJingle},
        {"explosion", 1.4, explosion},      {"horn", 0.6, horn},        {"crash", 0.8, crash},
        {"whoosh", 0.5, whoosh},            {"button", 0.07, button},   {"music", kMusicSeconds, music},
    };
    return all;
}

} // namespace rr::synth
