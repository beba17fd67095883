// The crash shake on the chase camera and what it charges: 250 of the level's money a shake,
// never below 0, and the deduction notice that rises while the view shakes in the career mode.
#include <gtest/gtest.h>

#include "game/camera/CameraShake.h"
#include "tests/game/camera/CameraRig.h"

namespace rr {
namespace {

struct ShakeRig : test::CameraRig {
    CameraShake* shake;
    GameObject& notice;

    ShakeRig(int mode, int score) : CameraRig(mode), notice(world->createObject("ScoreDeduction")) {
        prefs.setInt("Score", score);
        camera->setEnabled(false);  // the shake alone moves the camera here
        cameraObject.transform().setPosition({1, 2, 3});
        notice.setActive(false);
        shake = cameraObject.addComponent<CameraShake>();
        shake->scoreDeduction = Ref<GameObject>(&notice);
        frames(1);
    }
    int score() { return prefs.getInt("Score"); }
    // Frames until the camera stands still at its last shaken pose.
    int shakenFrames() {
        int n = 0;
        for (Vec3 last = cameraObject.transform().position();; ++n) {
            frames(1);
            const Vec3 now = cameraObject.transform().position();
            if (now == last) return n;
            last = now;
            if (n > 100) return n;
        }
    }
};

struct ChargeCase {
    const char* name;
    int mode;
    int score;
    int shakes;
    int scoreAfter;
    bool noticeShown;
};

TEST(CameraShake, EachShakeChargesTheLevelMoneyWhileItLasts) {
    const ChargeCase cases[] = {
        {"just over one charge, twice", 0, 260, 2, 10, true},
        {"exactly one charge", 0, 250, 1, 0, true},
        {"nothing to charge", 0, 100, 1, 100, true},
        {"expert mode charges without the notice", 1, 1000, 1, 750, false},
    };
    for (const ChargeCase& c : cases) {
        ShakeRig rig(c.mode, c.score);
        for (int i = 0; i < c.shakes; ++i) {
            rig.shake->DoShake();
            EXPECT_EQ(rig.notice.activeSelf(), c.noticeShown) << c.name;
            EXPECT_EQ(rig.shake->checking, c.noticeShown) << c.name;
            rig.frames(3);
        }
        EXPECT_EQ(rig.score(), c.scoreAfter) << c.name;
    }
}

TEST(CameraShake, AShakeLastsSixteenFramesAroundWhereItStartedAndTheNoticeGoesASecondLater) {
    ShakeRig rig(0, 1000);
    const Vec3 start = rig.cameraObject.transform().position();
    const Vec3 noticeStart = rig.notice.transform().position();
    rig.shake->DoShake();
    float farthest = 0;
    int shaken = 0;
    for (int i = 0; i < 30; ++i) {
        rig.frames(1);
        const float off = glm::distance(rig.cameraObject.transform().position(), start);
        farthest = std::max(farthest, off);
        if (rig.shake->ShakeIntensity > 0 || rig.shake->Shaking) shaken = i + 1;
    }
    EXPECT_EQ(shaken, 16);
    EXPECT_GT(farthest, 0.01f);
    EXPECT_LE(farthest, 0.3f + 1e-4f);
    EXPECT_FALSE(rig.shake->Shaking);
    // Still up and rising until a second after the shake died out, then 30 units back down.
    EXPECT_TRUE(rig.notice.activeSelf());
    const float risen = rig.notice.transform().position().y - noticeStart.y;
    EXPECT_NEAR(risen, 30.0f * 30 / 60, 0.01f);
    rig.seconds(1);
    EXPECT_FALSE(rig.notice.activeSelf());
    EXPECT_FALSE(rig.shake->checking);
    EXPECT_NEAR(rig.notice.transform().position().y - noticeStart.y, 30.0f * (16 + 1 + 60) / 60 - 30, 1.0f);
}

TEST(CameraShake, ASecondShakeDuringTheFirstChargesAgainAndRestartsTheShake) {
    ShakeRig rig(0, 1000);
    rig.shake->DoShake();
    rig.frames(5);
    rig.shake->DoShake();
    EXPECT_EQ(rig.score(), 500);
    EXPECT_EQ(rig.shakenFrames(), 16);
}

} // namespace
} // namespace rr
