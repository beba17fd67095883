/*
 * Keeps a clock-driven record of what a source is playing and mirrors it onto mixer voices when
 * there is a sound device. Play, stop, seek and the queries first run advance(), which brings
 * positions up to the present, so a change applies only from now on. The Sound records decide what
 * is playing; a voice is their audible copy, with id 0 meaning none, and can be stopped and
 * started again from its record.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
// Clamps at the point of use, so pitch_ itself keeps the value it was given. At 0 the positions
// stand still.
float usablePitch(float p) { return std::clamp(p, 0.0f, 3.0f); }
} // namespace

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("music", &AudioSource::music_);
    t.method("play", &AudioSource::play).method("stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    // Restarts the clock so that time spent disabled is not counted as playing time.
    clock_ = world().time().unscaledTime;
    if (playOnAwake_ && !clip_.empty()) play();
}

void AudioSource::onDisable() { stop(); }

Mixer* AudioSource::mixer() const {
    auto* audio = world().module<AudioModule>();
    return audio && audio->hasDevice() ? &audio->mixer() : nullptr;
}

bool AudioSource::find(const std::string& name, double& length) {
    const AudioLibrary& lib = AudioLibrary::of(world());
    if (!lib.has(name)) {
        world().log().write("AudioSource on " + gameObject().name() + ": no clip named \"" + name + "\"");
        return false;
    }
    length = lib.length(name);
    return true;
}

void AudioSource::startVoice(Sound& s, bool looping) {
    Mixer* m = mixer();
    if (!m) return;
    s.voice = m->play(AudioLibrary::of(world()).clip(s.clip), volume_ * s.volumeScale, usablePitch(pitch_), looping,
                      s.position, music_ ? Mixer::Bus::Music : Mixer::Bus::Effects);
}

void AudioSource::end(Sound& s) const {
    if (Mixer* m = mixer(); m && s.voice) m->stop(s.voice);
    s.voice = 0;
}

void AudioSource::advance() const {
    const double now = world().time().unscaledTime;
    const double step = (now - clock_) * usablePitch(pitch_);
    // Moved on even when the step is 0, so time spent at pitch 0 is not made up later.
    clock_ = now;
    if (step <= 0) return;
    // Game time decides: a sound that ran out here ends on the device too.
    if (playing_) {
        const double length = main_.length;
        main_.position += step;
        if (main_.position >= length) {
            // With a 2.5 second loop, 2 seconds at pitch 1.5 add 3, which wraps to 0.5. The length
            // check keeps fmod from dividing by zero.
            if (loop_ && length > 0) {
                main_.position = std::fmod(main_.position, length);
            } else {
                playing_ = false;
                end(main_);
                main_ = {};
            }
        }
    }
    std::erase_if(oneShots_, [this, step](Sound& s) {
        if ((s.position += step) < s.length) return false;
        end(s);
        return true;
    });
}

void AudioSource::play() {
    advance();
    double length = 0;
    if (!find(clip_, length)) return;
    // Must come before main_ is overwritten, because its voice id is the only handle for silencing
    // the old voice.
    end(main_);
    main_ = {clip_, length, 0, 1, 0};
    playing_ = true;
    startVoice(main_, loop_);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    advance();
    double length = 0;
    if (!find(clipName, length)) return;
    Sound& s = oneShots_.emplace_back(Sound{clipName, length, 0, volumeScale, 0});
    startVoice(s, false);
}

void AudioSource::stop() {
    advance();
    end(main_);
    main_ = {};
    playing_ = false;
    for (Sound& s : oneShots_) end(s);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    advance();
    return playing_ || !oneShots_.empty();
}

float AudioSource::time() const {
    advance();
    return playing_ ? static_cast<float>(main_.position) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    advance();
    if (!playing_) return;
    main_.position = std::clamp(static_cast<double>(seconds), 0.0, main_.length);
    // The mixer has no call to move a running voice, so a new one starts at the new position.
    end(main_);
    startVoice(main_, loop_);
}

void AudioSource::updateVoices() {
    Mixer* m = mixer();
    if (!m) return;
    if (main_.voice) m->set(main_.voice, volume_, usablePitch(pitch_), loop_);
    // A one-shot without a voice passes id 0, which matches nothing because mixer ids start at 1.
    for (const Sound& s : oneShots_) m->set(s.voice, volume_ * s.volumeScale, usablePitch(pitch_), false);
}

void AudioSource::setVolume(float v) {
    volume_ = std::max(0.0f, v);
    updateVoices();
}

void AudioSource::setPitch(float p) {
    advance();  // the time so far ran at the old pitch
    pitch_ = p;
    updateVoices();
}

void AudioSource::setLoop(bool on) {
    // Elapsed time is settled under the old flag: a clip that already ran out ends instead of
    // wrapping.
    advance();
    loop_ = on;
    updateVoices();
}

} // namespace rr
