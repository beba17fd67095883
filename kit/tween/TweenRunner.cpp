/*
 * Advances a world's tweens by the frame's time and then drops the finished ones. The runner is
 * found through a class-wide slot of the world, and its list keeps the states alive. New tweens
 * are appended, so they are stepped in the order they were made.
 */
#include "kit/tween/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rr::tween {
namespace {

struct RunnerSlot {
    Ref<TweenRunner> runner;
};

void step(TweenState& s, float dt) {
    if (!s.started) {
        s.delay -= dt;
        if (s.delay > 0) return;
        // With 0.05 s of delay left and a frame of 0.08 s, the tween starts 0.03 s in, so delays
        // do not round up to whole frames.
        dt = -s.delay;  // what is left of this frame after the delay
        s.started = true;
        if (s.begin) s.begin();
    }
    s.elapsed += dt;
    const float t = s.duration > 0 ? s.elapsed / s.duration : 1.0f;
    if (t >= 1.0f) {
        s.apply(1.0f);
        // Marked before the callback, which therefore sees an inactive tween and cannot complete
        // it twice through kill().
        s.finished = true;
        if (s.completed) s.completed();
        return;
    }
    s.apply(evaluate(s.ease, t));
}

} // namespace

TweenRunner& TweenRunner::of(World& world) {
    RunnerSlot& slot = world.classWide<RunnerSlot>();
    if (!slot.runner) {
        GameObject& holder = world.createObject("Tweens");
        world.dontDestroyOnLoad(holder);
        slot.runner = Ref<TweenRunner>(holder.addComponent<TweenRunner>());
    }
    return *slot.runner;
}

std::shared_ptr<TweenState> TweenRunner::add(World& world, std::shared_ptr<TweenState> state) {
    of(world).tweens_.push_back(state);
    return state;
}

void TweenRunner::update() {
    const Time& time = world().time();
    // Tweens made while stepping start next frame; a callback may add or kill tweens.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->finished) continue;
        if (!s->linkAlive()) {
            s->finished = true;
            continue;
        }
        step(*s, s->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& s) { return s->finished; });
}

} // namespace rr::tween
