// A crash in each career level shakes the chase camera and charges 250 of the level's money,
// with the deduction notice up in the career mode.
#include <gtest/gtest.h>

#include "game/camera/CameraShake.h"
#include "game/common/PrefsKeys.h"
#include "kit/bike/BikeController.h"
#include "tests/support/LevelWorld.h"

namespace rr {
namespace {

TEST(LevelCrashShake, ACrashInACareerLevelShakesTheCameraAndCharges250) {
    for (int level : {1, 2, 3}) {
        test::LevelWorld l({RR_CONTENT_DIR, level, test::Physics::On, {{"mode", 0}, {keys::kCash, 1000}}});
        l.play();
        auto* shake = l.object("ChaseCamera").getComponent<CameraShake>();
        ASSERT_NE(shake, nullptr) << "level " << level;
        ASSERT_EQ(l.prefs.getInt(keys::kScore), 1000) << "level " << level;
        GameObject* notice = l.find("ScoreDeduction");
        ASSERT_NE(notice, nullptr) << "level " << level;
        EXPECT_EQ(shake->scoreDeduction.get(), notice) << "level " << level;
        EXPECT_FALSE(notice->activeSelf());
        // Dropped on its back beside the spawn: a crash.
        const Vec3 spawn = l.object("Spawn").transform().position();
        l.placeBike(spawn + Vec3(0, 2.5f, 4), 0, {0, -2, 3});
        l.bike().transform().setRotation(fromEuler({0, 0, 180}));
        bool shook = false, shown = false;
        for (int i = 0; i < 120 && !shook; ++i) {
            l.seconds(1.0f / 60);
            shook = shake->Shaking;
            shown = notice->activeSelf();
        }
        EXPECT_TRUE(l.bike().getComponent<BikeController>()->crashed()) << "level " << level;
        EXPECT_TRUE(shook) << "level " << level;
        EXPECT_TRUE(shown) << "level " << level;
        EXPECT_EQ(l.prefs.getInt(keys::kScore), 750) << "level " << level;
    }
}

} // namespace
} // namespace rr
