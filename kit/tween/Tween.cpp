/*
 * Builds tweens as shared states, hands them to the world's runner and returns handles to them.
 * The runner's list owns a state while a Tween holds it weakly, so each handle method locks first
 * and does nothing once the state is gone. A tween is a pair of closures: `begin` stores the start
 * value when the delay is over, and `apply` blends from it to the end for an eased progress.
 */
#include "kit/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/tween/TweenRunner.h"

namespace rr::tween {

bool Tween::active() const {
    // A finished state stays in the runner's list until the end of its update, so a successful
    // lock alone does not mean the tween is running.
    auto s = state_.lock();
    return s && !s->finished && s->linkAlive();
}

Tween& Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // While the tween waits, `delay` holds the time still left, so a call then replaces the
    // remainder. After the start it would have no effect.
    if (auto s = state_.lock(); s && !s->started) s->delay = seconds;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto s = state_.lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) s->completed = std::move(callback);
    return *this;
}

Tween& Tween::link(const EngineObject& object) {
    // There is one link per tween: this replaces an earlier one, including the target that a
    // transform tween is linked to at creation.
    if (auto s = state_.lock()) s->link = object.anchor();
    return *this;
}

Tween& Tween::link(const Transform& transform) {
    if (auto s = state_.lock()) s->link = transform.anchor();
    return *this;
}

void Tween::kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->finished) return;
    // Set before the callbacks run, so a kill() from inside one of them returns at once and the
    // runner skips the tween.
    s->finished = true;
    if (complete && s->linkAlive()) {
        // A tween killed during its delay has not read its start yet, and relative tweens such as
        // moveLocalBy work out their end in `begin` too.
        if (!s->started && s->begin) s->begin();
        s->apply(1.0f);
        if (s->completed) s->completed();
    }
}

namespace {

Tween start(World& world, std::function<void()> begin, std::function<void(float)> apply, float duration,
            const Transform* target) {
    auto s = std::make_shared<TweenState>();
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    s->duration = duration;
    // Transform closures hold a raw pointer to the target. The runner checks the link before it
    // steps a tween, so it drops the tween once the target is gone.
    if (target) s->link = target->anchor();
    return Tween(TweenRunner::add(world, std::move(s)));
}

// A tween of a Vec3 read and written through a transform.
template <class Get, class Set>
Tween vecTween(Transform& t, Get get, Set set, std::function<Vec3(Vec3)> endFromStart, float duration) {
    // Shared, because the closures capture by copy: `begin` writes these values and `apply` must
    // see the same ones. Going from 2 to 6, an eased 0.25 sets 3, and an overshooting 1.1 sets
    // 6.4.
    auto from = std::make_shared<Vec3>();
    auto to = std::make_shared<Vec3>();
    Transform* target = &t;
    return start(
        t.gameObject().world(),
        [=] {
            *from = get(*target);
            *to = endFromStart(*from);
        },
        [=](float e) { set(*target, *from + (*to - *from) * e); }, duration, &t);
}

} // namespace

Tween to(World& world, std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    auto from = std::make_shared<float>(0.0f);
    // Nothing is linked here, so whatever the getter and setter capture must outlive the tween,
    // unless the caller adds a link().
    return start(world, [=] { *from = getter(); }, [=](float e) { setter(*from + (end - *from) * e); }, duration, nullptr);
}

Tween to(World& world, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    auto from = std::make_shared<Vec3>();
    return start(world, [=] { *from = getter(); }, [=](float e) { setter(*from + (end - *from) * e); }, duration, nullptr);
}

Tween delayedCall(World& world, float delay, std::function<void()> callback) {
    // With a duration of 0 the first step after the delay already counts as the end, so the empty
    // `apply` runs and then the callback.
    return start(world, nullptr, [](float) {}, 0, nullptr).setDelay(delay).onComplete(std::move(callback));
}

Tween move(Transform& t, const Vec3& worldEnd, float duration) {
    return vecTween(
        t, [](Transform& x) { return x.position(); }, [](Transform& x, Vec3 v) { x.setPosition(v); },
        [=](Vec3) { return worldEnd; }, duration);
}

Tween moveLocal(Transform& t, const Vec3& localEnd, float duration) {
    return vecTween(
        t, [](Transform& x) { return x.localPosition(); }, [](Transform& x, Vec3 v) { x.setLocalPosition(v); },
        [=](Vec3) { return localEnd; }, duration);
}

Tween moveLocalBy(Transform& t, const Vec3& offset, float duration) {
    return vecTween(
        t, [](Transform& x) { return x.localPosition(); }, [](Transform& x, Vec3 v) { x.setLocalPosition(v); },
        [=](Vec3 from) { return from + offset; }, duration);
}

Tween rotateBy(Transform& t, const Vec3& eulerOffset, float duration) {
    // Interpolating the angles themselves, not the rotations, is what carries a 720 degree
    // flip through both turns.
    return vecTween(
        t, [](Transform& x) { return x.localEulerAngles(); }, [](Transform& x, Vec3 v) { x.setLocalEulerAngles(v); },
        [=](Vec3 from) { return from + eulerOffset; }, duration);
}

Tween rotateTo(Transform& t, const Vec3& eulerEnd, float duration) {
    auto from = std::make_shared<Quat>();
    Transform* target = &t;
    const Quat end = fromEuler(eulerEnd);
    // slerp takes the shorter arc: from a yaw of 350 degrees to one of 10 it turns 20 degrees, not
    // 340 back.
    return start(
        t.gameObject().world(), [=] { *from = target->localRotation(); },
        [=](float e) { target->setLocalRotation(glm::slerp(*from, end, e)); }, duration, &t);
}

Tween scaleTo(Transform& t, const Vec3& end, float duration) {
    return vecTween(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vec3 v) { x.setLocalScale(v); },
        [=](Vec3) { return end; }, duration);
}

Tween punchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    auto base = std::make_shared<Vec3>();
    Transform* target = &t;
    // At least one swing, since zero would make the sine flat and the punch invisible.
    const float swings = static_cast<float>(std::max(1, vibrato));
    Tween tw = start(
        t.gameObject().world(), [=] { *base = target->localScale(); },
        [=](float p) {
            // A decaying swing; the swings back past the start are scaled by the elasticity.
            float wave = std::sin(p * swings * 3.14159265f);
            // A swing is half a sine wave, so negative halves are the ones past the start. With
            // two swings and elasticity 1, p = 0.25 adds 0.75 of the punch and p = 0.75 takes off
            // 0.25 of it.
            if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
            target->setLocalScale(*base + punch * (wave * (1.0f - p)));
        },
        duration, &t);
    // The wave has its own timing; the default OutQuad would crowd the swings into the beginning.
    return tw.setEase(Ease::Linear);
}

int activeCount(World& world) {
    int n = 0;
    for (const auto& s : TweenRunner::of(world).tweens())
        if (!s->finished && s->linkAlive()) ++n;
    return n;
}

void killAll(World& world) {
    // Flags the states and leaves the list alone, because a callback may call this while the
    // runner is walking it. No completion callback runs.
    for (const auto& s : TweenRunner::of(world).tweens()) s->finished = true;
}

} // namespace rr::tween
