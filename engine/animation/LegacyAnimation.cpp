/*
 * Plays one clip by name on its object, moving a clock by scaled frame time and posing the object
 * from it. play looks the clip up, sets the clock to one end and poses at once; update then
 * advances the clock, wraps or stops it, and poses again. The lookup is repeated by name each
 * frame, so no clip pointer is kept between frames and a clip removed meanwhile simply ends
 * playback.
 */
#include "engine/animation/LegacyAnimation.h"

#include <cmath>

#include "engine/animation/AnimationCodecs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void LegacyAnimation::describe(TypeInfo<LegacyAnimation>& t) {
    t.field("clips", &LegacyAnimation::clips)
        .field("clip", &LegacyAnimation::clip)
        .field("playAutomatically", &LegacyAnimation::playAutomatically)
        .field("speed", &LegacyAnimation::speed);
    t.method("play", &LegacyAnimation::playNamed).method("stop", &LegacyAnimation::stop);
}

void LegacyAnimation::onEnable() {
    // A clip still marked as playing is left to go on from its current time instead of starting
    // over.
    if (playAutomatically && !clip.empty() && !playing_) play(clip);
}

void LegacyAnimation::addClip(std::string name, float length, bool loop, PoseFunction pose) {
    std::erase_if(codeClips_, [&](const CodeClip& c) { return c.name == name; });
    // A negative length becomes 0, and a clip of length 0 stops on its first update at non-zero
    // speed, even when set to loop.
    codeClips_.push_back({std::move(name), std::max(0.0f, length), loop, std::move(pose)});
}

// The pointers put in `out` lead into the two clip vectors and hold only until those change.
bool LegacyAnimation::lookUp(const std::string& name, Found& out) const {
    // Code clips first: they are what the owning component set up for this copy.
    for (const CodeClip& c : codeClips_)
        if (c.name == name) {
            out = {c.length, c.loop, nullptr, &c};
            return true;
        }
    for (const AnimationClip& c : clips)
        if (c.name == name) {
            out = {c.duration(), c.loop, &c, nullptr};
            return true;
        }
    return false;
}

bool LegacyAnimation::hasClip(const std::string& name) const {
    Found f;
    return lookUp(name, f);
}

bool LegacyAnimation::play(const std::string& name) {
    Found f;
    if (!lookUp(name, f)) {
        world().log().write("LegacyAnimation on " + gameObject().name() + ": no clip named \"" + name + "\"");
        return false;
    }
    current_ = name;
    time_ = speed < 0 ? f.length : 0;
    playing_ = true;
    apply(f);
    return true;
}

void LegacyAnimation::playNamed(const std::string& name) { play(name); }

void LegacyAnimation::stop() { playing_ = false; }

void LegacyAnimation::apply(const Found& f) {
    if (f.sampled) f.sampled->apply(transform(), time_);
    else if (f.code && f.code->pose) f.code->pose(gameObject(), time_);
}

void LegacyAnimation::update() {
    const float dt = world().time().deltaTime;
    // A non-finite speed would leave time_ infinite or NaN for good, so the frame is skipped.
    if (!playing_ || dt <= 0 || !std::isfinite(speed)) return;
    Found f;
    if (!lookUp(current_, f)) {
        playing_ = false;
        return;
    }
    time_ += dt * speed;
    if (f.loop && f.length > 0) {
        // fmod keeps the sign of its first argument, so running backwards needs the length added:
        // with length 2, 0.5 - 0.75 gives -0.25, which becomes 1.75.
        time_ = std::fmod(time_, f.length);
        if (time_ < 0) time_ += f.length;
    } else if ((speed > 0 && time_ >= f.length) || (speed < 0 && time_ <= 0)) {
        // Clamping before the final apply makes the clip end exactly on its boundary pose: at
        // length 1, a time of 1.03 is posed as 1.
        time_ = std::clamp(time_, 0.0f, f.length);
        playing_ = false;
    }
    apply(f);
}

} // namespace rr
