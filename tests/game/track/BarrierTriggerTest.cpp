// A barrier the bike rubs along glows by a third of full alpha a second, without a ceiling,
// and fades back at the same rate once the bike leaves it.
#include <gtest/gtest.h>

#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/BarrierTrigger.h"
#include "tests/game/track/RouteLevel.h"

namespace rr {
namespace {

const Vec3 kBarrier{300, 0, 0};

TEST(BarrierTrigger, SixSecondsOfContactGlowToTwoAndTakeSixSecondsToFade) {
    test::TrackLevel l;
    GameObject& barrier = l.world->createObject("Barrier");
    barrier.transform().setPosition(kBarrier);
    barrier.addComponent<BoxCollider>()->setSize({1, 2, 10});
    auto* renderer = barrier.addComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    renderer->setSharedMaterial(shared);
    auto* glow = barrier.addComponent<BarrierTrigger>();
    auto alpha = [&] { return renderer->material().getColor("_TintColor").a; };
    // The floating bike pressed against the barrier's side for six seconds.
    for (int i = 0; i < 360; ++i) {
        l.placeBike(kBarrier - Vec3(0.72f, 0, 0), 0, {1, 0, 0});
        l.frames(1);
    }
    EXPECT_NEAR(glow->Tint, 2.0f, 0.05f);
    EXPECT_NEAR(alpha(), glow->Tint, 1e-5f);
    EXPECT_FALSE(glow->invertColor);
    EXPECT_EQ(shared->getColor("_TintColor").a, 1.0f);  // the barrier's own copy glows, not the shared one
    l.placeBike(kBarrier - Vec3(10, 0, 0));
    l.frames(2);
    EXPECT_TRUE(glow->invertColor);
    const auto lines = l.log.captured();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Player"), lines.end());
    l.seconds(5.8f);
    EXPECT_TRUE(glow->invertColor);
    EXPECT_GT(glow->Tint, 0.0f);
    l.seconds(0.4f);
    EXPECT_FALSE(glow->invertColor);
    EXPECT_EQ(glow->Tint, 0.0f);
}

} // namespace
} // namespace rr
