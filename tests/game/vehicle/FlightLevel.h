#pragma once
// The flying test scene in play: the winged bike on the runway, the flight manager and the gun
// manager found, and helpers that put the bike in the air where a test needs it.
#include <string>

#include "engine/core/World.h"
#include "game/vehicle/FlyingTruck.h"
#include "game/vehicle/GunManager.h"
#include "kit/bike/BikeController.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {

inline constexpr int kFlyingTestScene = 53;

struct FlightLevel : LevelWorld {
    // `flyingLevel` false plays the scene as if it were no flying level.
    explicit FlightLevel(bool flyingLevel = true)
        : LevelWorld({RR_CONTENT_DIR, kFlyingTestScene, Physics::On, {{"typeOfControl", 0}}}) {
        play();
        gc().isFlyingLevel = flyingLevel;
        seconds(3.2f);  // the managers find the bike 3 s after the scene starts
    }
    flyingTruck& flight() { return *world->findObjectOfType<flyingTruck>(); }
    GunManager& guns() { return *world->findObjectOfType<GunManager>(); }
    BikeController& controller() { return *bike().getComponent<BikeController>(); }
    Vec3 bikeAt() { return bike().transform().position(); }

    // In the air at `position`, heading `yaw`, flying level with no climb under way.
    void flyAt(const Vec3& position, float yaw = 0) {
        flyingTruck& ft = flight();
        if (!ft.airborne()) ft.startFlying();
        ft.cancelAutoFlight();
        ft.resetXRotation = ft.resetZRotation = false;
        bike().transform().setPositionAndRotation(position, fromEuler({0, yaw, 0}));
    }
    int count(const std::string& name) {
        int n = 0;
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isTemplate() && !o->destroyed()) ++n;
        return n;
    }
    int logged(const std::string& line) {
        int n = 0;
        for (const auto& l : log.captured())
            if (l == line) ++n;
        return n;
    }
};

} // namespace rr::test
