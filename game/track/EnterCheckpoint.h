#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class Checkpoints;
class carReset;
class lookAtDest;

// One checkpoint of a route: hidden until the arrow points at it, then shown and enterable;
// the bike passing it moves the route on, and the checkpoint goes 0.1 s later.
class RouteCheckpoint : public Behaviour {
public:
    static void describe(TypeInfo<RouteCheckpoint>& t);

    Ref<lookAtDest> arrowScript;
    Ref<Checkpoints> checkpoints;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    bool current() const;
    bool passed() const { return passed_; }

protected:
    // What passing this checkpoint gives, before the route moves on.
    virtual void reward() {}

private:
    // Several colliders of the bike may enter in the same step: the first one passes it.
    bool passed_ = false;
};

// A checkpoint that adds 10 s to the level timer and becomes the respawn point.
class enterCheckpoint : public RouteCheckpoint {
public:
    static constexpr float kBonusSeconds = 10;
    static void describe(TypeInfo<enterCheckpoint>& t);

    Ref<GameObject> savedPositionText;

    void start() override;

protected:
    void reward() override;

private:
    Ref<carReset> carResetClass;
};

// A checkpoint that only moves the route on.
class enterCheckpoint1 : public RouteCheckpoint {
public:
    static void describe(TypeInfo<enterCheckpoint1>& t);
};

// A one-shot marker: the bike entering it deactivates its object.
class CheckPointsManager : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace rr
