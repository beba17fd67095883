// The markers that guide the player: the projector over the bike, the pulsing one over the
// objective, the scrolling road arrows and the bobbing arrows.
#include <gtest/gtest.h>

#include "engine/animation/LegacyAnimation.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/GuideAnimations.h"
#include "game/hud/Projectors.h"
#include "game/hud/RoadArrowMove.h"
#include "tests/support/TestWorld.h"
#include "tests/support/VecExpect.h"

namespace rr {
namespace {

TEST(ProjectorScript, HoldsItsHeightAboveThePlayerAndFollowsEveryFifthOfASecond) {
    test::TestWorld w;
    GameObject& player = w->createObject("Player");
    player.transform().setPositionAndRotation({3, 1, 4}, fromEuler({0, 30, 0}));
    auto* marker = w->createObject("Marker").addComponent<ProjectorScript>();
    Transform& m = marker->transform();

    marker->followPlayer(&player);
    EXPECT_EQ(marker->targetTransform.get(), &player.transform());
    test::expectNear(m.position(), Vec3(3, 251, 4), 1e-4f);
    // Turned over, heading with the player.
    EXPECT_NEAR(angleBetween(m.rotation(), fromEuler({180, 30, 0})), 0, 0.05f);

    player.transform().setPositionAndRotation({10, 6, 20}, fromEuler({-10, 90, 0}));
    w.frames(6);  // 0.1 s: not yet
    test::expectNear(m.position(), Vec3(3, 251, 4), 1e-4f);
    w.frames(7);  // past 0.2 s: over the player at the height it got first
    test::expectNear(m.position(), Vec3(10, 251, 20), 1e-4f);
    EXPECT_NEAR(angleBetween(m.rotation(), fromEuler({170, 90, 0})), 0, 0.05f);

    // A player that is gone leaves the marker where it is.
    w->destroy(player);
    w.frames(30);
    EXPECT_FALSE(marker->targetTransform);
    test::expectNear(m.position(), Vec3(10, 251, 20), 1e-4f);
}

TEST(ObjectiveProjectorScript, StandsOverTheObjectiveAndPulsesEverySecond) {
    test::TestWorld w;
    GameObject& goal = w->createObject("Finish");
    goal.transform().setPosition({-7, 2, 90});
    GameObject& marker = w->createObject("Beacon");
    marker.transform().setPosition({0, 30, 0});
    auto* beacon = marker.addComponent<ObjectiveProjectorScript>();
    beacon->objectiveTransform = Ref<Transform>(&goal.transform());
    w.frames(1);
    test::expectNear(marker.transform().position(), Vec3(-7, 30, 90), 1e-4f);

    // 50 physics steps a second, 2 wider each for the first second, 2 narrower for the next.
    struct Case {
        int frames;  // from the first frame on, 1/60 s each
        float width;
    };
    int done = 1;
    for (const Case& c : {Case{29, 150 + 2 * 25}, Case{60, 250}, Case{120, 150}, Case{180, 250}}) {
        w.frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(beacon->counter, c.width, 2.01f) << "at frame " << c.frames;
        test::expectNear(marker.transform().localScale(), Vec3(beacon->counter, 0.01f, beacon->counter), 1e-4f);
    }
}

TEST(RoadArrowMove, ScrollsItsOwnMaterialAlongUAtItsRateOfGameTime) {
    test::TestWorld w;
    auto shared = std::make_shared<Material>();
    const std::pair<float, float> rates[] = {{0.5f, 1}, {1.25f, 1}, {0.5f, 0}};  // scroll speed, time scale
    for (auto [rate, timeScale] : rates) {
        GameObject& arrow = w->createObject("RoadArrow");
        auto* renderer = arrow.addComponent<MeshRenderer>();
        renderer->setSharedMaterial(shared);
        auto* move = arrow.addComponent<RoadArrowMove>();
        move->scrollspeed = rate;
        w->time().timeScale = timeScale;
        w.frames(1);
        const double from = w->time().time;
        w.frames(90);
        const float seconds = static_cast<float>(w->time().time - from);
        EXPECT_NEAR(seconds, 1.5f * timeScale, 1e-3f);
        EXPECT_EQ(move->rend.get(), renderer);
        EXPECT_NEAR(renderer->material().mainTextureOffset().x, -static_cast<float>(w->time().time) * rate, 1e-4f)
            << rate;
        EXPECT_EQ(renderer->material().mainTextureOffset().y, 0);
        w->destroy(arrow);
    }
    // Every arrow scrolled a copy: the material they were given is untouched.
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0, 0));
}

TEST(GuideAnimations, ArrowsAndParkingMarkersBobAtAQuarterSpeed) {
    test::TestWorld w;
    auto bobbing = [&](auto* marker) {
        GameObject& o = marker->gameObject();
        auto* animation = o.template getComponent<LegacyAnimation>();
        w.frames(1);
        EXPECT_TRUE(animation->isPlaying("UpDownAnim"));
        EXPECT_FLOAT_EQ(animation->speed, 0.25f);
        w.frames(60);
        EXPECT_NEAR(animation->time(), (61.0f / 60.0f) * 0.25f, 0.02f);
    };
    auto make = [&]<class T>(const char* name) {
        GameObject& o = w->createObject(name);
        auto* animation = o.addComponent<LegacyAnimation>();
        animation->playAutomatically = false;
        animation->addClip("UpDownAnim", 2, true, [](GameObject& obj, float t) {
            obj.transform().setLocalPosition({0, t < 1 ? t : 2 - t, 0});
        });
        return o.addComponent<T>();
    };
    bobbing(make.template operator()<PlayArrowAnimation>("Arrow"));
    bobbing(make.template operator()<PlayParkAnimation>("Parking"));
}

} // namespace
} // namespace rr
