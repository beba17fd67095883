#pragma once
// The trigger beside a parked bike in a superhero level: the character walking in opens the
// bike selection canvas for bike `bikeValue`, walking out closes it. Only the character on foot
// opens it, so a ridden bike passing by does not.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;
class BikeCharacterTransformation;
class Collider;

class inGameBikeSelection : public Behaviour {
public:
    static void describe(TypeInfo<inGameBikeSelection>& t);

    int bikeValue = 0;
    Ref<BikeCharacterTransformation> transformationManager;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool isWalkingPlayer(const Collider& other);
};

} // namespace rr
