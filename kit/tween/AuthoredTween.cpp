/*
 * Plays eased changes on a transform. The base class keeps a position from 0 to 1 and a direction
 * of 1, -1 or 0 for stopped; update() advances the position and hands its eased value to apply().
 * Before the first play or restart, capture() fixes the start and end data that apply() relies on.
 */
#include "kit/tween/AuthoredTween.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "kit/tween/EaseCodec.h"

namespace rr::tween {

template <class T>
void AuthoredTween::describeCommon(TypeInfo<T>& t) {
    t.field("duration", &T::duration).field("ease", &T::ease).field("autoPlay", &T::autoPlay);
    t.method("playForward", &T::playForward).method("playBackward", &T::playBackward)
        .method("restart", &T::restart);
}

void AuthoredTween::start() {
    if (autoPlay) playForward();
}

void AuthoredTween::playForward() { play(1); }
void AuthoredTween::playBackward() { play(-1); }

void AuthoredTween::restart() {
    ensureCaptured();
    position_ = 0;
    apply(evaluate(ease, 0));
    direction_ = 1;
}

// Later plays reuse the first capture, so replaying a relative move of 2 units does not add
// another 2.
void AuthoredTween::ensureCaptured() {
    if (captured_) return;
    capture();
    captured_ = true;
}

void AuthoredTween::play(int direction) {
    ensureCaptured();
    // Already at the end it is heading for: nothing to play.
    direction_ = (direction > 0 ? position_ < 1 : position_ > 0) ? direction : 0;
}

void AuthoredTween::update() {
    if (direction_ == 0) return;
    const float dt = world().time().deltaTime;
    // With duration 2 and a dt of 0.5 the position moves by 0.25. The clamp lands exactly on 0 or
    // 1, which the equality test below needs; a duration of 0 or less jumps to the end.
    position_ = duration > 0 ? std::clamp(position_ + direction_ * dt / duration, 0.0f, 1.0f) : (direction_ > 0 ? 1.0f : 0.0f);
    apply(evaluate(ease, position_));
    if (position_ == (direction_ > 0 ? 1.0f : 0.0f)) direction_ = 0;
}

void TweenAnimation::describe(TypeInfo<TweenAnimation>& t) {
    describeCommon(t);
    t.field("animationType", &TweenAnimation::animationType)
        .field("endValue", &TweenAnimation::endValue)
        .field("isRelative", &TweenAnimation::isRelative);
}

void TweenAnimation::capture() {
    Transform& tr = transform();
    switch (animationType) {
    case TweenAnimationType::Move: from_ = tr.position(); break;
    case TweenAnimationType::LocalMove: from_ = tr.localPosition(); break;
    case TweenAnimationType::Scale: from_ = tr.localScale(); break;
    case TweenAnimationType::Rotate:
        fromRotation_ = tr.localRotation();
        // Multiplying on the right turns about the start rotation's own axes.
        toRotation_ = isRelative ? fromRotation_ * fromEuler(endValue) : fromEuler(endValue);
        return;
    }
    to_ = isRelative ? from_ + endValue : endValue;
}

void TweenAnimation::apply(float eased) {
    Transform& tr = transform();
    const Vec3 v = glm::mix(from_, to_, eased);
    switch (animationType) {
    case TweenAnimationType::Move: tr.setPosition(v); break;
    case TweenAnimationType::LocalMove: tr.setLocalPosition(v); break;
    case TweenAnimationType::Scale: tr.setLocalScale(v); break;
    case TweenAnimationType::Rotate: tr.setLocalRotation(glm::slerp(fromRotation_, toRotation_, eased)); break;
    }
}

void TweenPath::describe(TypeInfo<TweenPath>& t) {
    describeCommon(t);
    t.field("wayPoints", &TweenPath::wayPoints);
}

void TweenPath::capture() {
    // The object's position becomes point 0. With gaps of 3 and 4 units, lengthTo_ becomes 0, 3,
    // 7.
    points_.assign(1, transform().position());
    points_.insert(points_.end(), wayPoints.begin(), wayPoints.end());
    lengthTo_.assign(1, 0.0f);
    for (size_t i = 1; i < points_.size(); ++i) lengthTo_.push_back(lengthTo_.back() + glm::distance(points_[i - 1], points_[i]));
}

void TweenPath::apply(float eased) {
    const float total = lengthTo_.back();
    // Without way points, or with all of them at the start, there is no distance to divide up and
    // the object stays put.
    if (!(total > 0)) return;
    const float d = std::clamp(eased, 0.0f, 1.0f) * total;
    // The segment that holds distance d along the path.
    const size_t i = std::clamp<size_t>(std::upper_bound(lengthTo_.begin(), lengthTo_.end(), d) - lengthTo_.begin(), 1,
                                        points_.size() - 1);
    // For d = 5 in lengths 0, 3, 7, i is 2 and f is (5 - 3) / 4 = 0.5. At d = 7 upper_bound()
    // returns the end, and the clamp brings i back to 2.
    const float span = lengthTo_[i] - lengthTo_[i - 1];
    const float f = span > 0 ? (d - lengthTo_[i - 1]) / span : 1.0f;
    transform().setPosition(glm::mix(points_[i - 1], points_[i], f));
}

} // namespace rr::tween
