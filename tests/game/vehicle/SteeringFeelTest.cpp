// Keyboard steering on the reference bike: a short tap turns it a little and it rides on
// upright again within two seconds, whatever the speed.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/vehicle/PlayerBikeInput.h"
#include "tests/kit/bike/BikeRig.h"

namespace rr {
namespace {

struct KeyRider {
    test::BikeRig rig;
    Input& input = rig.w->addModule<Input>();
    BikeController* bike = nullptr;

    KeyRider() {
        rig.flatGround();
        GameObject& o = rig.spawnBike({0, 0.2f, 0});
        o.addComponent<PlayerBikeInput>();  // the player's keys, as the shipped bike carries them
        bike = o.getComponent<BikeController>();
        rig.run(0.5f);
    }
    float heading() const { return bike->transform().eulerAngles().y; }
    // Keeps about `kmh` with W and S while `steer` is held for the first `steerFor` seconds.
    void rideAt(float kmh, float seconds, std::optional<Key> steer = {}, float steerFor = 0) {
        float t = 0;
        rig.run(seconds, [&] {
            input.setKey(Key::W, bike->speedKmh() < kmh);
            input.setKey(Key::S, bike->speedKmh() > kmh + 3);
            if (steer) input.setKey(*steer, t < steerFor);
            t += 1.0f / 60;
        });
        for (Key k : {Key::W, Key::S}) input.setKey(k, false);
        if (steer) input.setKey(*steer, false);
    }
};

TEST(SteeringFeel, AQuarterSecondTapTurnsALittleAndTheBikeRidesOnUpright) {
    for (float kmh : {15.0f, 30.0f, 50.0f, 80.0f}) {
        KeyRider r;
        r.rideAt(kmh, 8);
        const float before = r.heading();
        r.rideAt(kmh, 2, Key::D, 0.25f);
        const float turned = wrapDegrees(r.heading() - before);
        EXPECT_GT(turned, 0.5f) << kmh;
        EXPECT_LT(turned, kmh < 20 ? 10.0f : 6.0f) << kmh;
        EXPECT_LT(std::abs(r.bike->leanAngle()), 3.0f) << kmh << " km/h: upright again within 2 s";
    }
}

} // namespace
} // namespace rr
