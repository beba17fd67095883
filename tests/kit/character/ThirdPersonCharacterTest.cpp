// The on-foot character: walking and running over a slope and a step, jumping, never falling
// out of the world, the figure's poses following the speed, and the camera keeping out of walls.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "kit/character/CharacterFigure.h"
#include "kit/character/ThirdPersonCamera.h"
#include "kit/character/ThirdPersonCharacter.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

constexpr float kCentre = 0.9f;  // the capsule's centre above its feet

class OnFoot : public testing::Test {
protected:
    OnFoot() : input(w->addModule<Input>()) {
        w->addModule<PhysicsWorld>(*w);
        box("Floor", {0, -0.5f, 0}, {80, 1, 80});
        GameObject& cam = w->createObject("Camera");
        cam.transform().setPosition({0, 3, -5});
        camera = cam.addComponent<ThirdPersonCamera>();
        w->beginBatch();
        hero = &w->createObject("Hero");
        hero->transform().setPosition({0, kCentre + 0.05f, 0});
        auto* cc = hero->addComponent<CharacterController>();
        cc->setRadius(0.35f);
        cc->setHeight(1.8f);
        cc->setStepOffset(0.4f);
        character = hero->addComponent<ThirdPersonCharacter>();
        character->cameraTransform = Ref<Transform>(&cam.transform());
        figure = hero->addComponent<CharacterFigure>();
        w->endBatch();
        camera->setTarget(&hero->transform());
        w.frames(10);
    }
    GameObject& box(const char* name, const Vec3& at, const Vec3& size, const Vec3& euler = {0, 0, 0}) {
        GameObject& o = w->createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        o.addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    void hold(Key key, int frames) {
        input.setKey(key, true);
        w.frames(frames);
        input.setKey(key, false);
    }
    Vec3 at() const { return hero->transform().position(); }

    TestWorld w;
    Input& input;
    GameObject* hero = nullptr;
    ThirdPersonCharacter* character = nullptr;
    CharacterFigure* figure = nullptr;
    ThirdPersonCamera* camera = nullptr;
};

TEST_F(OnFoot, StandsIdleOnTheGroundWithItsFigure) {
    EXPECT_TRUE(character->grounded());
    EXPECT_NEAR(at().y, kCentre, 0.06f);
    EXPECT_EQ(figure->dominantPose(), "Idle");
    EXPECT_NE(hero->transform().find("Figure/Hips/Torso/Head"), nullptr);
}

TEST_F(OnFoot, WalksAndRunsWhereTheCameraLooksWithTheMatchingPose) {
    // The camera looks along +Z; W walks that way.
    input.setKey(Key::W, true);
    w.frames(60);
    EXPECT_NEAR(at().z, character->walkSpeed, 0.4f);
    EXPECT_NEAR(at().x, 0, 0.05f);
    EXPECT_EQ(figure->dominantPose(), "Walk");
    input.setKey(Key::LeftShift, true);
    const float from = at().z;
    w.frames(60);
    EXPECT_NEAR(at().z - from, character->runSpeed, 0.6f);
    EXPECT_EQ(figure->dominantPose(), "Run");
    input.setKey(Key::W, false);
    input.setKey(Key::LeftShift, false);
    // D turns it to the right and walks there.
    hold(Key::D, 60);
    EXPECT_GT(at().x, 1.5f);
    EXPECT_NEAR(hero->transform().eulerAngles().y, 90, 5);
    w.frames(30);
    EXPECT_EQ(figure->dominantPose(), "Idle");
}

TEST_F(OnFoot, GamepadStickMovesItToo) {
    input.setGamepadAxis(GamepadAxis::LeftY, -1);  // pushed away from the player
    w.frames(60);
    input.setGamepadAxis(GamepadAxis::LeftY, 0);
    EXPECT_GT(at().z, 1.5f);
}

TEST_F(OnFoot, WalksUpASlopeAndAStep) {
    // A 20° ramp rising along +Z from z = 3 up to a landing, then a 0.3 m step onto a platform.
    box("Ramp", {0, 1.0f, 8}, {4, 0.2f, 10}, {-20, 0, 0});
    const float top = 1.0f + std::sin(glm::radians(20.0f)) * 5 + std::cos(glm::radians(20.0f)) * 0.1f;
    box("Landing", {0, top - 0.5f, 14.5f}, {4, 1, 4});
    box("Platform", {0, top + 0.3f - 0.5f, 19.5f}, {4, 1, 6});
    input.setKey(Key::W, true);
    w.frames(60 * 9);
    input.setKey(Key::W, false);
    w.frames(10);
    EXPECT_GT(at().z, 17);
    EXPECT_NEAR(at().y, top + 0.3f + kCentre, 0.15f);
    EXPECT_TRUE(character->grounded());
}

TEST_F(OnFoot, JumpsWithSpaceAndLandsAgain) {
    float highest = at().y;
    input.pressKey(Key::Space);
    for (int i = 0; i < 20; ++i) {
        w.frames(1);
        highest = std::max(highest, at().y);
    }
    EXPECT_GT(highest, kCentre + 0.5f);
    EXPECT_FALSE(character->grounded());
    EXPECT_EQ(figure->dominantPose(), "Jump");
    w.frames(60);
    EXPECT_TRUE(character->grounded());
    EXPECT_NEAR(at().y, kCentre, 0.06f);
}

TEST_F(OnFoot, NeverFallsThroughTheGroundNorOutOfTheWorld) {
    // Jumping and running about for a while keeps it on the floor.
    input.setKey(Key::W, true);
    input.setKey(Key::LeftShift, true);
    for (int i = 0; i < 10; ++i) {
        input.pressKey(Key::Space);
        w.frames(40);
        EXPECT_GT(at().y, kCentre - 0.1f);
    }
    // Over the floor's edge it falls, and is put back where it last stood.
    w.frames(60 * 8);
    input.setKey(Key::W, false);
    w.frames(60 * 4);
    EXPECT_GT(at().y, kCentre - 0.1f);
    EXPECT_LT(at().z, 40.5f);
}

TEST_F(OnFoot, CameraFollowsBehindAndPullsInBeforeAWall) {
    w.frames(2);
    EXPECT_NEAR(camera->currentDistance(), camera->distance, 0.01f);
    const Vec3 behind = hero->transform().position() - camera->transform().position();
    EXPECT_GT(behind.z, 3);  // behind, looking along +Z
    // A wall 2 m behind the character.
    box("Wall", {0, 2, -2}, {10, 6, 0.4f});
    w.frames(1);
    EXPECT_LT(camera->currentDistance(), 1.9f);
    EXPECT_GT(camera->transform().position().z, -1.8f + 0.05f);  // on the character's side
    // The right stick orbits it round; clear of the wall it eases back out.
    input.setGamepadAxis(GamepadAxis::RightX, 1);
    w.frames(80);
    input.setGamepadAxis(GamepadAxis::RightX, 0);
    w.frames(80);
    EXPECT_GT(camera->currentDistance(), camera->distance - 0.01f);
}

} // namespace
} // namespace rr::test
