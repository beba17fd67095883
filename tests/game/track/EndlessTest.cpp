// The endless track on its real scene and segment templates: segments join end to start, the
// seed decides the track, what lies behind goes, save points and resets, the scripted turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/InterfaceRef.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/track/InfiniteFlipTrig.h"
#include "game/track/infiniteManager.h"
#include "game/track/infiniteResetSystem.h"
#include "game/vehicle/AutoRoute.h"
#include "kit/bike/BikeController.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/VecExpect.h"

namespace rr {
namespace {

constexpr int kEndless = 40;
constexpr float kRoadTop = 0.05f;

struct EndlessLevel : test::LevelWorld {
    explicit EndlessLevel(uint32_t seed = 1) : LevelWorld({RR_CONTENT_DIR, kEndless, test::Physics::On, {{"mode", 0}}}) {
        world->random().setSeed(seed);
        frames(1);  // the manager lays the first segment in its start
    }
    infiniteManager& manager() { return *world->findObjectOfType<infiniteManager>(); }
    infiniteResetSystem& resets() { return *world->findObjectOfType<infiniteResetSystem>(); }
    // The templates the manager drew, segment after segment.
    std::vector<int> lay(int segments) {
        std::vector<int> drawn{manager().randVal};
        for (int i = 1; i < segments; ++i) {
            manager().extendTrack();
            frames(1);
            drawn.push_back(manager().randVal);
        }
        return drawn;
    }
    int liveObjects() {
        int n = 0;
        for (const auto& o : world->objects()) n += !o->destroyed() && !o->isTemplate();
        return n;
    }
    float roadTopAt(const Vec3& p) {
        auto hit = physics->raycast(p + Vec3(0, 6, 0), {0, -1, 0}, 12);
        return hit ? hit->point.y : -100.0f;
    }
};

TEST(EndlessTrack, EverySegmentStartsAndEndsOnTheRoadAtTheJointHeight) {
    EndlessLevel l;
    const auto prefabs = l.manager().levelPrefab;
    ASSERT_GE(prefabs.size(), 8u);
    for (size_t i = 0; i < prefabs.size(); ++i) {
        SCOPED_TRACE(prefabs[i]->name());
        // Apart, raised and turned, so that a joint only holds when the attach point's turn is
        // right; within a couple of kilometres of the origin, where rays hit boxes to the millimetre.
        const Vec3 origin{0, 50, 200.0f + 200.0f * static_cast<float>(i)};
        const Quat turned = fromEuler({0, 30, 0});
        GameObject* seg = l.world->instantiate(*prefabs[i], origin, turned);
        ASSERT_NE(seg, nullptr);
        l.frames(1);
        Transform* attach = nullptr;
        for (Transform* c : seg->transform().children())
            if (c->gameObject().name() == "Attach") attach = c;
        ASSERT_NE(attach, nullptr);
        // The road lies under every point of the bot's route (0.6 m above the road, where a piece
        // ends: the road runs on just before or just after it), turned as the segment is.
        for (AutoRoute* route : seg->getComponentsInChildren<AutoRoute>())
            for (size_t k = 0; k < route->points.size(); ++k) {
                const Vec3 p = route->worldPoint(k) - Vec3(0, 0.6f, 0);
                float off = 100;
                for (float d : {-0.3f, 0.3f}) off = std::min(off, std::abs(l.roadTopAt(p + turned * Vec3(0, 0, d)) - p.y));
                EXPECT_LT(off, 0.05f) << "route point " << k;
            }
        const Vec3 in = turned * Vec3(0, 0, 1);
        EXPECT_NEAR(l.roadTopAt(origin + in * 0.4f), origin.y + kRoadTop, 0.01f) << "the start";
        const Vec3 out = attach->forward();
        EXPECT_NEAR(l.roadTopAt(attach->position() - out * 0.4f), attach->position().y + kRoadTop, 0.01f) << "the end";
        EXPECT_NEAR(attach->position().y, origin.y, 1e-3f) << "the end lies level with the start";
        EXPECT_NEAR(out.y, 0, 1e-4f);
        // The following segment's start, laid at the attach point, meets the end with no gap.
        GameObject* next = l.world->instantiate(*prefabs[(i + 1) % prefabs.size()], attach->position(), attach->rotation());
        l.frames(1);
        for (float d : {-0.3f, 0.0f, 0.3f})
            EXPECT_NEAR(l.roadTopAt(attach->position() + out * d), attach->position().y + kRoadTop, 0.01f) << d;
        l.world->destroy(*next);
    }
}

TEST(EndlessTrack, TheSeedDecidesTheTrackAndNoTemplateFollowsItself) {
    const std::vector<int> a = EndlessLevel(7).lay(40);
    EXPECT_EQ(EndlessLevel(7).lay(40), a);
    std::set<std::vector<int>> tracks;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) tracks.insert(EndlessLevel(seed).lay(40));
    EXPECT_GT(tracks.size(), 1u);
    EXPECT_NE(a[0], 0) << "the first segment is never template 0";
    std::set<int> used(a.begin(), a.end());
    EXPECT_GT(used.size(), 5u);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 1]) << i;
}

TEST(EndlessTrack, SegmentsBehindAreRemovedAndTheObjectCountStaysBounded) {
    EndlessLevel l;
    l.lay(4);
    const int steady = l.liveObjects();
    int most = steady;
    for (int i = 0; i < 60; ++i) {
        l.lay(2);
        most = std::max(most, l.liveObjects());
        int segments = 0;
        for (const auto& o : l.world->objects())
            segments += !o->destroyed() && !o->isTemplate() && o->name().rfind("Segment_", 0) == 0;
        EXPECT_EQ(segments, 2) << "the bike's segment and the one ahead";
    }
    EXPECT_LT(most, steady * 3 / 2) << "steady " << steady;
    EXPECT_FALSE(l.manager().previousTrack) << "the segment behind is gone";
}

TEST(EndlessTrack, ASavePointKeepsThePlaceAndResetsCostAChanceUntilTheLevelEnds) {
    EndlessLevel l;
    l.play();
    infiniteResetSystem& r = l.resets();
    ASSERT_EQ(findInterface<BikeResetter>(*l.world).get(), &r) << "crashes reset through the reset system";
    const Ref<GameObject> save(l.find("SavePoint"));
    ASSERT_TRUE(save);
    const Vec3 at = save->transform().position();
    l.placeBike(at - Vec3(0, 0, 1.5f), 0, {0, 0, 8});
    l.frames(20);
    test::expectNear(r.resetPointPos, at, 1e-3f);
    EXPECT_TRUE(l.shown("PositionSaved"));
    l.seconds(2.1f);
    EXPECT_FALSE(save) << "a save point goes a second after it is taken";
    EXPECT_FALSE(l.shown("PositionSaved"));

    const float chances = r.resetChances;
    ASSERT_GE(chances, 2);
    l.placeBike(at + Vec3(30, 5, 40), 90, {3, 0, 3});
    r.resetBike();  // what a fall zone calls
    r.resetBike();
    EXPECT_EQ(l.text("ResetChancesText"), plainDecimal(chances - 1)) << "two zones in one frame cost one chance";
    l.frames(1);
    test::expectNear(l.bike().transform().position(), at, 0.05f);
    r.resetChances = 1;
    l.frames(1);
    r.resetBike();
    EXPECT_EQ(l.text("ResetChancesText"), "0");
    EXPECT_EQ(l.state(), GameState::isGamePlay);
    l.frames(1);
    r.resetBike();
    EXPECT_EQ(l.state(), GameState::isGameOver) << "no chance left";
}

// One crash costs one chance, whether the rider's crash sequence puts the bike back once the
// rider has lain a while, or the player presses "F" (or falls into a fall zone) first and the
// sequence then finds the bike back on its wheels.
TEST(EndlessTrack, ACrashCostsOneChanceWhateverPutsTheBikeBack) {
    for (bool pressF : {false, true}) {
        SCOPED_TRACE(pressF ? "F pressed while the rider lies" : "the crash sequence");
        EndlessLevel l;
        l.play();
        infiniteResetSystem& r = l.resets();
        const float chances = r.resetChances;
        BikeController& bike = *l.bike().getComponentInChildren<BikeController>();
        // Dropped on its back beside the start.
        l.placeBike(r.resetPointPos + Vec3(20, 2.5f, 0), 0, {0, -3, 2});
        l.bike().transform().setRotation(fromEuler({0, 0, 180}));
        l.seconds(0.5f);
        ASSERT_TRUE(bike.crashed());
        if (pressF) r.resetBike();
        l.seconds(3);
        EXPECT_FALSE(bike.crashed());
        EXPECT_EQ(r.resetChances, chances - 1);
        // Back at the save point (dropped from its height onto the road).
        const Vec3 at = l.bike().transform().position() - r.resetPointPos;
        EXPECT_LT(glm::length(Vec2(at.x, at.z)), 0.5f);
    }
}

struct TurnCase {
    const char* name;
    bool yAxis, zAxis;
    bool backToStart;  // a whole turn about one axis comes back round to where it began
};

TEST(InfiniteFlipTrig, TurnsTheBikeOnceAtItsRateThenHandsItBack) {
    const TurnCase cases[] = {{"a barrel roll", false, true, true},
                              {"a spin", true, false, true},
                              {"both axes at once", false, false, false}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessLevel l;
        l.play();
        GameObject& o = l.world->createObject("Stunt");
        o.transform().setPosition({500, 50, 0});
        auto* box = o.addComponent<BoxCollider>();
        box->setSize({10, 10, 10});
        box->setIsTrigger(true);
        auto& trig = *o.addComponent<InfiniteFlipTrig>();
        trig.speedOfFlips = 180;
        trig.yAxis = c.yAxis;
        trig.zAxis = c.zAxis;
        l.frames(20);
        l.placeBike({500, 50, 0});
        l.bike().getComponent<Rigidbody>()->setUseGravity(false);
        l.frames(2);
        BikeController& bike = *l.bike().getComponentInChildren<BikeController>();
        ASSERT_TRUE(trig.startRotation);
        EXPECT_FALSE(bike.active);
        const Quat start = l.bike().transform().rotation();
        l.seconds(1);
        EXPECT_FALSE(bike.active) << "still turning after a second";
        l.seconds(1.1f);
        EXPECT_FALSE(trig.startRotation);
        EXPECT_TRUE(bike.active);
        EXPECT_EQ(trig.rotationleft, 0);
        if (c.backToStart) {
            EXPECT_LT(angleBetween(l.bike().transform().rotation(), start), 12.0f) << "a whole turn, but for the last frame's part";
        }
    }
}

} // namespace
} // namespace rr
