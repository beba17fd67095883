// The ghost of the best run: it follows the recorded poses, interpolating between them, and
// has nothing that could collide or trigger; hidden by its setting.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/replay/ReplayGhost.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

Replay bestWithPoses() {
    Replay r;
    for (int i = 0; i < 4; ++i) r.ghost.push_back({{0, 0, i * 10.0f}, Quat(1, 0, 0, 0)});
    return r;
}

TEST(ReplayGhost, FollowsTheRecordedPosesFrameByFrame) {
    test::TestWorld w;
    ReplayGhost* ghost = ReplayGhost::spawn(*w, bestWithPoses());
    ASSERT_TRUE(ghost);
    struct Case {
        int frame;
        float z;
    };
    // Poses stand at frames 1, 11, 21 and 31; in between the ghost moves evenly.
    for (const Case& c : std::vector<Case>{{1, 0}, {6, 5}, {11, 10}, {25, 24}, {31, 30}, {500, 30}}) {
        ghost->follow(c.frame);
        EXPECT_NEAR(ghost->transform().position().z, c.z, 1e-4) << "frame " << c.frame;
    }
}

TEST(ReplayGhost, HasNothingThatCollidesOrTriggersAndOnlyDraws) {
    test::TestWorld w;
    ReplayGhost* ghost = ReplayGhost::spawn(*w, bestWithPoses());
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->gameObject().getComponentsInChildren<Collider>(true).empty());
    EXPECT_TRUE(ghost->gameObject().getComponentsInChildren<Rigidbody>(true).empty());
    const auto parts = ghost->gameObject().getComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(parts.empty());
    for (MeshRenderer* r : parts) {
        ASSERT_TRUE(r->sharedMaterial());
        EXPECT_TRUE(r->sharedMaterial()->transparent);
        EXPECT_LT(r->sharedMaterial()->color().a, 0.5f);
    }
}

TEST(ReplayGhost, TheSettingHidesItAndARunWithoutPosesHasNone) {
    test::TestWorld w;
    EXPECT_FALSE(ReplayGhost::spawn(*w, Replay{}));
    w.prefs.setInt(ReplayGhost::kHiddenKey, 1);
    EXPECT_FALSE(ReplayGhost::spawn(*w, bestWithPoses()));
}

} // namespace
} // namespace rr
