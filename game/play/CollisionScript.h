#pragma once
#include "engine/core/Component.h"

namespace rr {

// A level designer's aid: logs the name of whatever its collider runs into.
class collisionScript : public Behaviour {
public:
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace rr
