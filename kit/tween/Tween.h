#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kit/tween/Ease.h"

namespace rr {
class World;
class Transform;
}

namespace rr::tween {

struct TweenState;

// A handle to a running tween. Tweens run on scaled game time (they stand still while the
// game is frozen) unless set unscaled; a tween tied to an object ends, without completing,
// when the object is destroyed. An empty or finished handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    bool active() const;
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& setUnscaled(bool unscaled = true);
    // Called once when the tween reaches its end (not when killed without completing).
    Tween& onComplete(std::function<void()> callback);
    // Ends the tween when `object` (or the object a component or transform belongs to) is gone.
    Tween& link(const EngineObject& object);
    Tween& link(const Transform& transform);
    // Stops the tween; with `complete` it jumps to its end first and calls onComplete.
    void kill(bool complete = false);

private:
    std::weak_ptr<TweenState> state_;
};

// A float through a getter and a setter, from its value when the tween starts to `end`.
Tween to(World& world, std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
// Calls `callback` once after `delay` seconds (use link() to drop it with an object). Unlike a
// component's scheduled call it outlives the disabling of whoever asked for it.
Tween delayedCall(World& world, float delay, std::function<void()> callback);

Tween to(World& world, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);

Tween move(Transform& t, const Vec3& worldEnd, float duration);
Tween moveLocal(Transform& t, const Vec3& localEnd, float duration);
// Relative move: by `offset` from where the local position is when the tween starts.
Tween moveLocalBy(Transform& t, const Vec3& offset, float duration);
// Turns the Euler angles by `eulerOffset` degrees; turns beyond a whole one are made in full.
Tween rotateBy(Transform& t, const Vec3& eulerOffset, float duration);
// Turns to the Euler angles `eulerEnd` the short way.
Tween rotateTo(Transform& t, const Vec3& eulerEnd, float duration);
Tween scaleTo(Transform& t, const Vec3& end, float duration);
// Shakes the local scale out by `punch` and back, `vibrato` times, ending at its start;
// `elasticity` 0 ... 1 sets how far it swings back past the start.
Tween punchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

// Tweens still running in `world`.
int activeCount(World& world);
void killAll(World& world);

} // namespace rr::tween
