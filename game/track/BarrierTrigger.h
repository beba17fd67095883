#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// A solid barrier that glows while the player's bike rubs along it: the alpha of its own
// material's "_TintColor" rises by a third a second in contact (without a ceiling) and falls
// back to 0 at the same rate once the contact ends.
class BarrierTrigger : public Behaviour {
public:
    static void describe(TypeInfo<BarrierTrigger>& t);

    bool invertColor = false;
    float Tint = 0;

    void update() override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

private:
    void showTint();
};

} // namespace rr
