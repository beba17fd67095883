#pragma once
// Tweens a level designer sets up on an object in the scene and plays from a trigger: a move,
// turn or scale to an authored end (TweenAnimation), or a run along authored waypoints
// (TweenPath). Each keeps where it stands between 0 (its start) and 1 (its end), so playing
// forward carries on from there toward the end and playing backward toward the start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "kit/tween/Ease.h"

namespace rr {
template <class T>
class TypeInfo;
}

namespace rr::tween {

class AuthoredTween : public Behaviour {
public:
    float duration = 1;
    Ease ease = Ease::OutQuad;
    bool autoPlay = false;  // plays forward when it starts

    void start() override;
    void update() override;

    void playForward();
    void playBackward();
    // Back to its start at once, then forward again.
    void restart();
    void pause() { direction_ = 0; }
    // Where it stands: 0 at its start, 1 at its end.
    float position() const { return position_; }
    bool isPlaying() const { return direction_ != 0; }

protected:
    template <class T>
    static void describeCommon(TypeInfo<T>& t);
    // Reads what the tween starts from; called once, before the first step.
    virtual void capture() = 0;
    // Sets the object for an eased progress.
    virtual void apply(float eased) = 0;

private:
    void ensureCaptured();
    void play(int direction);

    float position_ = 0;
    int direction_ = 0;
    bool captured_ = false;
};

enum class TweenAnimationType { Move = 0, LocalMove = 1, Rotate = 2, Scale = 3 };

// Moves (world or local position), turns (Euler angles, the short way) or scales its object
// from where it was when first played to `endValue`, or by `endValue` when `isRelative`.
class TweenAnimation : public AuthoredTween {
public:
    static void describe(TypeInfo<TweenAnimation>& t);

    TweenAnimationType animationType = TweenAnimationType::Move;
    Vec3 endValue{0, 0, 0};
    bool isRelative = false;

private:
    void capture() override;
    void apply(float eased) override;

    Vec3 from_{0, 0, 0};
    Vec3 to_{0, 0, 0};
    Quat fromRotation_{1, 0, 0, 0};
    Quat toRotation_{1, 0, 0, 0};
};

// Carries its object at an even speed through `wayPoints` (world positions), starting from
// where it stood when first played.
class TweenPath : public AuthoredTween {
public:
    static void describe(TypeInfo<TweenPath>& t);

    std::vector<Vec3> wayPoints;

    TweenPath() { ease = Ease::Linear; }

private:
    void capture() override;
    void apply(float eased) override;

    std::vector<Vec3> points_;
    std::vector<float> lengthTo_;  // path length from the start to each point
};

} // namespace rr::tween
