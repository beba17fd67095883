#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Plays one named clip at a time on its object, on scaled game time × speed: a sampled clip
// from the registered "clips", or a clip code added that poses the object through a callback.
// A clip that does not loop holds its last pose and stops at its end; one that loops wraps.
// With "playAutomatically" the clip named "clip" starts whenever the component is enabled.
class LegacyAnimation : public Behaviour {
public:
    // Poses `object` as the clip stands `time` seconds in.
    using PoseFunction = std::function<void(GameObject& object, float time)>;

    static void describe(TypeInfo<LegacyAnimation>& t);

    void onEnable() override;
    void update() override;

    std::vector<AnimationClip> clips;
    std::string clip;  // the clip played automatically
    bool playAutomatically = true;
    float speed = 1;   // may be negative: the clip then runs backwards from its end

    // A clip posed by code; it replaces a clip of the same name. Code adds these again in awake,
    // since copies of a template only carry the registered fields.
    void addClip(std::string name, float length, bool loop, PoseFunction pose);

    // Starts the named clip from its beginning (its end when the speed is negative) and poses
    // the object at once. False, logged, when there is no such clip.
    bool play(const std::string& name);
    // Leaves the object in its current pose.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ && current_ == name; }
    // The clip played last ("" before any) and the time into it in seconds.
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    bool hasClip(const std::string& name) const;

private:
    struct CodeClip {
        std::string name;
        float length = 0;
        bool loop = false;
        PoseFunction pose;
    };
    struct Found {
        float length = 0;
        bool loop = false;
        const AnimationClip* sampled = nullptr;
        const CodeClip* code = nullptr;
    };

    // play for scene-wired events, which take no result.
    void playNamed(const std::string& name);
    bool lookUp(const std::string& name, Found& out) const;
    void apply(const Found& f);

    std::vector<CodeClip> codeClips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

} // namespace rr
