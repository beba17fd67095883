#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Plays clips of the world's AudioLibrary by name. Its state (playing, time, the end of a
// clip that does not loop, one-shots) follows the world's unscaled clock, device or not: a
// clip of length L at pitch p ends L / p seconds after it started. Sound keeps playing while
// the game's time scale is 0. Disabling the source stops it. A source marked `music` plays on
// the music volume, the others on the effects volume. Only a source heard through a sound
// device has its clip's samples built.
class AudioSource : public Behaviour {
public:
    static void describe(TypeInfo<AudioSource>& t);

    void onEnable() override;
    void onDisable() override;

    // Plays the clip from its start (again, when it is already playing).
    void play();
    // The named clip once, on top of whatever plays, at the source's pitch and volume × scale.
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void stop();

    // The clip or a one-shot is playing.
    bool isPlaying() const;
    // Seconds into the clip (0 when stopped).
    float time() const;
    void setTime(float seconds);

    const std::string& clip() const { return clip_; }
    // Takes effect at the next play.
    void setClip(std::string name) { clip_ = std::move(name); }
    float volume() const { return volume_; }
    void setVolume(float v);
    // 0 ... 3; 2 plays twice as fast and an octave up.
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool playOnAwake() const { return playOnAwake_; }
    bool music() const { return music_; }
    void setMusic(bool on) { music_ = on; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

private:
    struct Sound {
        std::string clip;
        double length = 0;    // seconds at pitch 1
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        Mixer::VoiceId voice = 0;
    };

    // Moves every sound on by the unscaled time since the last call; ends what ran out.
    void advance() const;
    // The clip's length, or nothing (logged) when the library has no clip of that name.
    bool find(const std::string& name, double& length);
    Mixer* mixer() const;
    void startVoice(Sound& s, bool looping);
    void updateVoices();
    void end(Sound& s) const;

    // Registered fields.
    std::string clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool music_ = false;

    // Playing state, brought up to date on every call.
    mutable bool playing_ = false;
    mutable Sound main_;
    mutable std::vector<Sound> oneShots_;
    mutable double clock_ = 0;  // the unscaled time the state was last moved on at
};

} // namespace rr
