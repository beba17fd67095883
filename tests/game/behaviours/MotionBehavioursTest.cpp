// Props that spin, bob, swing, scroll and spawn, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/MeshRenderer.h"
#include "game/behaviours/MovingProps.h"
#include "game/behaviours/Spawner.h"
#include "game/behaviours/SpinningProps.h"
#include "game/behaviours/TextureProps.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// Length of one frame in seconds; the tests count on 60 frames to a second of game time.
constexpr float kFrame = 1.0f / 60.0f;

class MotionTest : public testing::Test {
protected:
    // The returned reference points to an object that the world owns, so it is valid only as long
    // as that object lives.
    GameObject& object(const std::string& name, const Vec3& at = {0, 0, 0}) {
        GameObject& o = w->createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    double now() const { return w.world->time().time; }
    TestWorld w;
};

// RotateItAll multiplies its axis amounts by its speed: 45 times 2 gives 90 degrees in each frame.
// RotattionScript turns 1 degree per frame with its defaults.
TEST_F(MotionTest, SpinnersTurnByTheirAmountEveryFrame) {
    GameObject& all = object("All");
    auto* r = all.addComponent<RotateItAll>();
    r->speed = 2;
    r->y = 45;
    GameObject& one = object("One");
    one.addComponent<RotattionScript>();
    w.frames(1);
    EXPECT_NEAR(all.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(one.transform().eulerAngles().y, 1, 1e-3);
    EXPECT_GT(one.transform().forward().x, 0) << "a positive turn about Y goes to the right";
    w.frames(3);
    EXPECT_NEAR(all.transform().eulerAngles().y, 0, 1e-3) << "four quarter turns";
    EXPECT_NEAR(one.transform().eulerAngles().y, 4, 1e-3);
    // Per frame, whatever the time scale.
    w->time().timeScale = 0;
    // With the 4 degrees so far, 86 more frames make 90 although game time stands still. A spinner
    // scaled by frame time would have stayed at 4.
    w.frames(86);
    EXPECT_NEAR(one.transform().eulerAngles().y, 90, 1e-2);
}

// The start positions are chosen to differ from the results: bob's height of 7 and slide's x and z
// are replaced by the movement and not added to it, while bob keeps its x and z.
TEST_F(MotionTest, MoversFollowGameTime) {
    GameObject& bob = object("Bob", {4, 7, -2});
    bob.addComponent<UpDownMovements>();
    GameObject& slide = object("Slide", {1, 2, 3});
    auto* m = slide.addComponent<MathScript>();
    m->speed = 2;
    m->magnitude = 5;
    GameObject& pinned = object("Pinned", {5, 5, 5});
    pinned.addComponent<zerpos>();
    // The frame counts add up, so the checks fall at 1, 4 and 5 seconds. Bob's height is then 1, 2
    // and 1 over a length of 3, and slide's x is 2, 2 and 0, from doubled times 2, 8 and 10 over a
    // length of 5.
    for (int frames : {60, 180, 60}) {  // game time 1, 4, 5
        w.frames(frames);
        const float t = static_cast<float>(now());
        SCOPED_TRACE(t);
        EXPECT_NEAR(bob.transform().position().y, pingPong(t, 3), 1e-3);
        EXPECT_FLOAT_EQ(bob.transform().position().x, 4);
        EXPECT_FLOAT_EQ(bob.transform().position().z, -2);
        EXPECT_NEAR(slide.transform().position().x, pingPong(2 * t, 5), 1e-3);
        EXPECT_EQ(slide.transform().position().z, 0);
        EXPECT_EQ(pinned.transform().position(), Vec3(0, 0, 0));
    }
    // Game time stands still while the game is frozen, and so do they.
    const Vec3 before = bob.transform().position();
    w->time().timeScale = 0;
    w.frames(30);
    EXPECT_EQ(bob.transform().position(), before);
}

TEST_F(MotionTest, PingPongRisesFallsAndRepeats) {
    struct Case {
        float t, length, expected;
    };
    // A full cycle is twice the length. With length 3, 4 is one past the top and gives 2, and 7.5
    // is 1.5 into the second cycle. A length of 0 gives 0 and not a division by zero, and -1
    // mirrors to 1.
    for (const Case& c : {Case{0, 3, 0}, Case{1, 3, 1}, Case{3, 3, 3}, Case{4, 3, 2}, Case{6, 3, 0}, Case{7.5f, 3, 1.5f},
                          Case{2, 0, 0}, Case{-1, 3, 1}})
        EXPECT_NEAR(pingPong(c.t, c.length), c.expected, 1e-5) << c.t << " " << c.length;
}

// The parent stands at x = 10, so the swing has to be worked out in local coordinates; using the
// world position would throw the result off by ten.
TEST_F(MotionTest, BackAndForthSwingsAboutItsStartAlongItsAxis) {
    GameObject& parent = object("Parent", {10, 0, 0});
    GameObject& swing = w->createObject("Swing", &parent.transform());
    swing.transform().setLocalPosition({1, 2, 3});
    auto* b = swing.addComponent<BackAndForth>();
    b->x = 1;
    float lowest = 1e9f, highest = -1e9f;
    // Pi times 60 is cut down to 188 frames, just short of a full swing, so the extremes on both
    // sides fall within the loop.
    const int period = static_cast<int>(std::numbers::pi * 60);  // one full swing every pi seconds
    for (int i = 0; i < period; ++i) {
        w.frames(1);
        const Vec3 p = swing.transform().localPosition();
        EXPECT_NEAR(p.x, 1 + 1.5f * std::sin(static_cast<float>(now()) * 2), 1e-4);
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_FLOAT_EQ(p.z, 3);
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
    }
    // The start of 1 plus and minus the reach of 1.5 gives 2.5 and -0.5. The tolerance allows for
    // frames that do not land exactly on the turning points.
    EXPECT_NEAR(highest, 2.5f, 1e-3);
    EXPECT_NEAR(lowest, -0.5f, 1e-3);
    // Frame 189 is 3.15 seconds, just past pi. The swing is then about 0.03 beyond its start,
    // within the tolerance of 0.06.
    w.frames(1);
    EXPECT_NEAR(swing.transform().localPosition().x, 1, 0.06f) << "back at the start after pi seconds";
}

TEST_F(MotionTest, RadialAnglerAppliesAngleAndRangeWhenTheyChange) {
    GameObject& ring = object("Ring");
    auto* helper = ring.addComponent<MeshRenderer>();
    GameObject& disc = object("Disc");
    auto* a = object("Angler").addComponent<RadialAngler>();
    a->helper = Ref<MeshRenderer>(helper);
    a->diameter = Ref<Transform>(&disc.transform());
    // The disc's scale is twice the range in all three axes: 3 gives 6 here, and 0.5 gives 1
    // further down.
    a->range = 3;
    w.frames(1);
    EXPECT_EQ(disc.transform().localScale(), Vec3(6)) << "set once at start";
    EXPECT_EQ(helper->material().mainTextureOffset(), Vec2(0, 0)) << "the angle has not changed";
    a->angle = 180;
    w.frames(1);
    // The offset falls as the angle grows, from 0.25 at 180 to 0 at 360, and moves along y only.
    EXPECT_NEAR(helper->material().mainTextureOffset().y, 0.25f, 1e-6);
    EXPECT_EQ(helper->material().mainTextureOffset().x, 0);
    a->angle = 360;
    a->range = 0.5f;
    w.frames(1);
    EXPECT_NEAR(helper->material().mainTextureOffset().y, 0, 1e-6);
    EXPECT_EQ(disc.transform().localScale(), Vec3(1));
    // A scene that leaves out the helper and the diameter only loses what they would show.
    a->helper.reset();
    a->diameter.reset();
    // Angle and range are both changed, so both updates run with their references empty. There is
    // nothing left to compare: the frame just has to pass.
    a->angle = 90;
    a->range = 2;
    w.frames(1);
}

// Two renderers begin with the same material. Scrolling has to give the glow a material of its
// own, or the other object would scroll with it.
TEST_F(MotionTest, RotateGlowScrollsItsOwnMaterialOnly) {
    auto shared = std::make_shared<Material>();
    GameObject& glow = object("Glow");
    auto* r = glow.addComponent<MeshRenderer>();
    r->setSharedMaterial(shared);
    auto* other = object("Other").addComponent<MeshRenderer>();
    other->setSharedMaterial(shared);
    glow.addComponent<RotateGlow>();
    w.frames(60);
    // sharedMaterial() is asked again after the frames, because by now it must return the glow's
    // own material and no longer the one set above.
    const Vec2 offset = r->sharedMaterial()->mainTextureOffset();
    // After 60 frames the expected offset is 0.1 less one frame's share of 0.0017, about 0.098.
    // The tolerance of 0.002 is wider than one frame, so it does not matter whether the first
    // frame already scrolls.
    EXPECT_NEAR(offset.x, 0.1f * static_cast<float>(now()) - 0.1f * kFrame, 2e-3) << "0.1 units per second";
    EXPECT_NEAR(offset.x, offset.y, 1e-6);
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0, 0));
    EXPECT_EQ(other->sharedMaterial().get(), shared.get());
}

// Copies come at 6 and 12 seconds, so 13 seconds give 2, and spawning at start adds a third.
TEST_F(MotionTest, SpawnerDropsCopiesWhileCirclingEverySixSeconds) {
    GameObject& crate = object("Crate", {100, 0, 0});
    struct Case {
        bool onStart;
        int expectedAfter13s;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 3}}) {
        // Each case has a world of its own, so copies from the first cannot be counted in the
        // second.
        TestWorld tw;
        GameObject& prefab = tw->createObject("Crate");
        // The template is turned by 30 degrees so that copies with no rotation, checked below,
        // show that its rotation is not taken over.
        prefab.transform().setRotation(angleAxis(30, axis::up));
        GameObject& spawner = tw->createObject("Spawner");
        auto* s = spawner.addComponent<Spawner>();
        s->prefabToSpawn = Ref<GameObject>(&prefab);
        s->spawnOnStart = c.onStart;
        tw.frames(72);  // 72 frames of 5 degrees: one whole circle
        EXPECT_NEAR(glm::length(spawner.transform().position()), 0, 1e-2) << "back where it began";
        // Adds the frames still missing from 13 seconds, 780 in all, as 72 have already been run.
        tw.frames(13 * 60 - 72);
        std::vector<GameObject*> copies;
        // The copies carry the template's name, so the template is told apart by its address.
        for (const auto& o : tw->objects())
            if (o->name() == "Crate" && o.get() != &prefab) copies.push_back(o.get());
        ASSERT_EQ(static_cast<int>(copies.size()), c.expectedAfter13s) << c.onStart;
        for (GameObject* copy : copies) EXPECT_NEAR(angleBetween(copy->transform().rotation(), kIdentity), 0, 1e-3);
    }
    // Without a template it only drives.
    auto* bare = object("Bare").addComponent<Spawner>();
    // 400 frames are about 6.7 seconds, so the first spawn falls due in this time and has to be
    // passed over without a template.
    w.frames(400);
    EXPECT_EQ(w->find("Crate"), &crate);
    (void)bare;
}

} // namespace
} // namespace rr::test
