#pragma once
// Puts the player's bike under another object (a lift, a carrier), keeping where it is in the
// world; changeParent is for a scene event to call.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;

class changePlayerParent : public Behaviour {
public:
    static void describe(TypeInfo<changePlayerParent>& t);

    Ref<GameControllerScript> gameManager;
    Ref<Transform> toChangeWith;

    void awake() override;
    void changeParent();
};

} // namespace rr
