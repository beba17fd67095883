#pragma once
#include "engine/core/Component.h"
#include "engine/scene/SceneEvent.h"
#include "kit/bike/BikeInterfaces.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;
class Rigidbody;

// Puts the bike back at the respawn point: the level's spawn point, then the last checkpoint
// that saved one. The bike package calls it after a counted crash; hazards and the "F" key
// call it too. It sits on the object tagged "carReset".
class carReset : public Behaviour, public BikeResetter {
public:
    static void describe(TypeInfo<carReset>& t);

    Ref<Transform> closestTransform;
    SceneEvent CarResetEvent;

    void start() override;
    void update() override;

    void playerInitiation();
    void findPlayer();
    void ResetCar() override;

    Transform* car() const { return car_.get(); }

private:
    // Takes the level controller's bike, if it has one yet.
    bool takePlayer();

    Ref<Transform> car_;
    Ref<Rigidbody> carBody;
    Ref<GameControllerScript> gameControllerScript;
    bool initiated_ = false;
};

// Stops a body and puts it at `position` and `rotation`, and lets its bike controller ride on.
void teleportBike(Transform& bike, Rigidbody* body, const Vec3& position, const Quat& rotation);

} // namespace rr
