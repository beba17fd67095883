#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class GunManager;

// The fire controls of a desk, beside the on-screen buttons: J (right shoulder) or the
// on-screen fire button held fires bullets, K (left shoulder) or the missile button launches a
// missile. It acts only while the level is being played.
class WeaponInput : public Behaviour {
public:
    static void describe(TypeInfo<WeaponInput>& t);

    std::string fireButton = "fire";
    std::string missileButton = "missile";

    void update() override;
    void onDisable() override;

private:
    GunManager* guns();
    Ref<GunManager> guns_;
    bool firing_ = false;
};

} // namespace rr
