#pragma once
// Triggers that show, hide or set off scene objects when the player's bike (or a collider of
// a set tag) drives into them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

template <class T>
class TypeInfo;
class Collider;
namespace tween {
class TweenAnimation;
class TweenPath;
} // namespace tween

// Hides `Turn` at start and shows it on a "Player" entry.
class TurnActivation : public Behaviour {
public:
    static void describe(TypeInfo<TurnActivation>& t);

    Ref<GameObject> Turn;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

// Each "Player" entry flips `text` between shown (the first entry) and hidden.
class textActivate : public Behaviour {
public:
    static void describe(TypeInfo<textActivate>& t);

    Ref<GameObject> text;

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool activate = true;
};

// Shows `objectToShow` on a "Player" entry and removes its own object half a second later.
class ActiveObj : public Behaviour {
public:
    static void describe(TypeInfo<ActiveObj>& t);

    Ref<GameObject> objectToShow;

    void onTriggerEnter(Collider& other) override;
};

// When a collider tagged `gameObjectTag` enters: shows, hides, raises its event and removes
// itself 2 s later, each as its switch says, in that order.
class colliderCollisionOperation : public Behaviour {
public:
    static void describe(TypeInfo<colliderCollisionOperation>& t);

    std::string gameObjectTag;
    bool isObjectsToActivate = false;
    std::vector<Ref<GameObject>> objectsToActivate;
    bool isObjectsToDeactivate = false;
    std::vector<Ref<GameObject>> objectsToDeactivate;
    bool isEventToCall = false;
    SceneEvent eventToCall;
    bool shouldITerminateMyself = false;

    void onTriggerEnter(Collider& other) override;
};

// Opens a gate on a "Player" entry: enables the animators of both doors, whose machines start
// with the opening.
class GateOpened : public Behaviour {
public:
    static void describe(TypeInfo<GateOpened>& t);

    Ref<GameObject> RightAnimator;
    Ref<GameObject> LeftAnimator;

    void onTriggerEnter(Collider& other) override;
};

enum class TypeOfTween { TweenAnim = 0, TweenPath = 1 };

// Plays an authored tween forward on a "Player" entry: `_path` or `_animation`, as `_thisType`
// says. A tween already under way carries on from where it stands.
class TriggerTween : public Behaviour {
public:
    static void describe(TypeInfo<TriggerTween>& t);

    TypeOfTween _thisType = TypeOfTween::TweenAnim;
    Ref<tween::TweenAnimation> _animation;
    Ref<tween::TweenPath> _path;

    void onTriggerEnter(Collider& other) override;
};

} // namespace rr
