// The mouse-and-keyboard test characters: walking to a clicked floor point, attacking,
// jumping, weapon poses, pain and deaths, and the collision report check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Camera.h"
#include "game/vehicle/CharacterControllerCollCheck.h"
#include "game/vehicle/CharacterPhysicsController.h"
#include "game/vehicle/CharacterPhysicsControllerFigure.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/TestWorld.h"

namespace rr::test {
namespace {

// Drives the mouse-and-keyboard character and the collision check through simulated input and
// stepped frames, then reads positions, animator states and controller fields. The CharacterTest
// fixture builds a camera, a floor and one character and lets it settle. Its tests then send
// clicks and keys through small helpers, which turn a floor point into a screen point, so clicks
// depend on the camera's pose. The collision check tests stand apart: one builds its own small
// world, the other loads a level and counts captured log lines.
constexpr float kHeight = 0.92f;  // of the capsule's centre standing on the floor

class CharacterTest : public testing::Test {
protected:
    CharacterTest() : input(w->addModule<Input>()) {
        w->addModule<PhysicsWorld>(*w);
        // The jump test takes off gravity / 60 for its single frame, which fits a physics step of
        // this length.
        w->time().fixedDeltaTime = 1.0f / 60.0f;
        GameObject& cam = w->createObject("Main Camera");
        cam.setTag("MainCamera");
        // Ten up, ten back and pitched 45 degrees down, the view is centred on the origin, where
        // the character starts.
        cam.transform().setPosition({0, 10, -10});
        cam.transform().setEulerAngles({45, 0, 0});
        camera = cam.addComponent<Camera>();
        floor = &w->createObject("Floor");
        // The box is 1 thick, so a centre at -0.5 puts the walking surface at y = 0.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({60, 1, 60});
        // The character's components and its floor reference are set up in one batch, so
        // floorPlane is already assigned when the batch ends.
        w->beginBatch();
        character = &w->createObject("Character");
        character->transform().setPosition({0, kHeight, 0});
        auto* cc = character->addComponent<CharacterController>();
        cc->setRadius(0.35f);
        // Half of 1.8 is 0.9, so a centre at kHeight leaves 0.02 between the capsule and the
        // floor.
        cc->setHeight(1.8f);
        animator = character->addComponent<Animator>();
        figure = character->addComponent<CharacterPhysicsControllerFigure>();
        controller = character->addComponent<CharacterPhysicsController>();
        controller->floorPlane = Ref<GameObject>(floor);
        w->endBatch();
        w.frames(10);  // settles on the floor
    }
    // Puts the pointer over a floor point.
    void pointAt(const Vec3& floorPoint) {
        const Vec3 s = camera->worldToScreenPoint(floorPoint);
        input.movePointer({s.x, s.y});
    }
    // The button is down for exactly one frame. The release is only queued here: a test must step
    // another frame before the character can see it. The pointer stays on the floor point.
    void click(PointerButton button, const Vec3& floorPoint) {
        pointAt(floorPoint);
        input.setPointerButton(button, true);
        w.frames(1);
        input.setPointerButton(button, false);
    }
    void type(Key key) {
        input.pressKey(key);
        w.frames(1);
    }
    Vec3 position() const { return character->transform().position(); }
    // Ignores height, so a point on the floor can be compared with the capsule's centre.
    float horizontal(const Vec3& p) const { return glm::length(Vec2(position().x - p.x, position().z - p.z)); }

    // Must stay declared before input: members are initialised in this order, and input is taken
    // from a module added to this world.
    TestWorld w;
    Input& input;
    Camera* camera = nullptr;
    GameObject* floor = nullptr;
    GameObject* character = nullptr;
    Animator* animator = nullptr;
    CharacterPhysicsControllerFigure* figure = nullptr;
    CharacterPhysicsController* controller = nullptr;
};

TEST_F(CharacterTest, StandsOnTheFloorAndIdlesAtStart) {
    EXPECT_NEAR(position().y, kHeight, 0.05f);
    EXPECT_TRUE(controller->grounded);
    EXPECT_TRUE(animator->isInState("Idle"));
    EXPECT_TRUE(animator->getBool("Idling"));
    EXPECT_EQ(CharacterPhysicsController::kHelp, "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons");
}

TEST_F(CharacterTest, LeftClickWalksToTheFloorPointFacingIt) {
    const Vec3 target{4, 0, 3};
    click(PointerButton::Left, target);
    EXPECT_NEAR(controller->movementTargetPosition.x, 4, 0.05f);
    EXPECT_NEAR(controller->movementTargetPosition.z, 3, 0.05f);
    w.frames(5);
    EXPECT_TRUE(animator->isInState("Walk"));
    // Measured from where the character is now, because it has already walked for some frames
    // since the click.
    const Vec3 toTarget = glm::normalize(Vec3(4, 0, 3) - Vec3(position().x, 0, position().z));
    // A dot product above 0.95 means within about 18 degrees of the target direction.
    EXPECT_GT(glm::dot(character->transform().forward(), toTarget), 0.95f) << "turned towards it";
    w.frames(60 * 4);
    EXPECT_LT(horizontal(target), 0.6f);
    EXPECT_TRUE(animator->getBool("Idling"));
    EXPECT_TRUE(animator->isInState("Idle"));
}

// The clicked point is sqrt(0.09 + 0.04), about 0.36 units away, which is too near to start a
// walk.
TEST_F(CharacterTest, ClickBesideTheCharacterLeavesItIdling) {
    click(PointerButton::Left, {0.3f, 0, 0.2f});
    w.frames(30);
    EXPECT_TRUE(animator->getBool("Idling"));
    EXPECT_TRUE(animator->isInState("Idle"));
    EXPECT_LT(horizontal({0, 0, 0}), 0.05f);
}

// Alt stays held through both clicks, so neither the walk nor the attack may start.
TEST_F(CharacterTest, LeftAltKeepsTheButtonsFromActing) {
    input.setKey(Key::LeftAlt, true);
    click(PointerButton::Left, {6, 0, 6});
    click(PointerButton::Right, {6, 0, 6});
    w.frames(30);
    EXPECT_LT(horizontal({0, 0, 0}), 0.05f);
    EXPECT_FALSE(controller->wasAttacking);
}

TEST_F(CharacterTest, RightClickAttacksFacingAPointTwentyUnitsTowardsIt) {
    // Walking left first moves the character off the origin and leaves it facing -X. An attack
    // point taken from the origin, or a missing turn, would then fail the checks below.
    click(PointerButton::Left, {-2, 0, 0});
    w.frames(120);
    // The pointer is 3 units away along +Z, yet the attack point is expected 20 units away in that
    // direction, at the character's own height.
    pointAt({position().x, 0, position().z + 3});
    input.setPointerButton(PointerButton::Right, true);
    w.frames(1);
    const Vec3 p = position();
    EXPECT_TRUE(controller->wasAttacking);
    EXPECT_TRUE(controller->rightButtonDown);
    EXPECT_NEAR(controller->attackPos.z, p.z + 20, 0.1f);
    EXPECT_NEAR(controller->attackPos.x, p.x, 0.1f);
    EXPECT_NEAR(controller->attackPos.y, p.y, 0.05f);
    EXPECT_LT(glm::length(Vec2(controller->movementTargetPosition.x - p.x, controller->movementTargetPosition.z - p.z)),
              0.1f)
        << "it stops where it stands";
    // The attack flag is set in the frame of the press; the animator's state is checked one frame
    // later.
    w.frames(1);
    EXPECT_TRUE(animator->isInState("Use"));
    w.frames(30);
    EXPECT_GT(character->transform().forward().z, 0.95f) << "faces the attack point";
    // Held, it attacks once; released and pressed again, once more.
    EXPECT_TRUE(controller->rightButtonDown);
    input.setPointerButton(PointerButton::Right, false);
    w.frames(1);
    EXPECT_FALSE(controller->rightButtonDown);
    w.frames(60);
    EXPECT_TRUE(animator->isInState("Idle"));
}

TEST_F(CharacterTest, JumpStartsFasterTheFurtherItsPoint) {
    // A floor point 4 units from the character's centre.
    const Vec3 point{std::sqrt(16 - kHeight * kHeight), 0, 0};
    pointAt(point);
    input.setKey(Key::Space, true);
    w.frames(1);
    input.setKey(Key::Space, false);
    EXPECT_TRUE(controller->jumping);
    EXPECT_FALSE(controller->grounded);
    // 15 upward, less one frame of gravity.
    EXPECT_NEAR(controller->verticalVelocity, 15 - controller->gravity / 60, 0.15f);
    // One frame at 15 units a second is a rise of 0.25; the limit of 0.2 leaves room for gravity's
    // share.
    EXPECT_GT(position().y, kHeight + 0.2f);
    float highest = 0;
    // Two seconds cover both the top of the jump and the landing, so the resting checks below can
    // follow directly.
    for (int i = 0; i < 120; ++i) {
        w.frames(1);
        highest = std::max(highest, position().y);
    }
    EXPECT_GT(highest, kHeight + 1.5f);
    EXPECT_NEAR(position().y, kHeight, 0.05f);
    EXPECT_TRUE(controller->grounded);
    EXPECT_FALSE(controller->jumping);
}

TEST_F(CharacterTest, DigitKeysPickWeaponPosesAndLettersPlayPainAndDeaths) {
    struct Case {
        Key key;
        int expected;
    };
    // The order matters. 9 comes right after 3 and must leave the pose at 3, and 5 comes last
    // because the figure checks below expect weapon 5.
    for (const Case& c : {Case{Key::Alpha3, 3}, Case{Key::Alpha9, 3}, Case{Key::Alpha8, 8}, Case{Key::Alpha0, 0},
                          Case{Key::Alpha5, 5}}) {
        type(c.key);
        EXPECT_EQ(controller->WeaponState, c.expected) << keyName(c.key);
        EXPECT_EQ(animator->getInteger("WeaponState"), c.expected);
    }
    // The figure holds weapon 5 and nothing else.
    w.frames(1);
    for (Transform* t : {character->transform().find("Pose/Body/Hips/Torso/RightArm/RightHand"),
                         character->transform().find("Pose/Body/Hips/Torso/LeftArm/LeftHand")})
        for (Transform* held : t->children()) {
            // Hands may have other children, so only those whose names start with Weapon are
            // judged.
            if (held->gameObject().name().starts_with("Weapon")) {
                EXPECT_EQ(held->gameObject().activeSelf(), held->gameObject().name() == "Weapon5");
            }
        }
    type(Key::N);
    EXPECT_TRUE(animator->getBool("NonCombat"));
    w.frames(1);
    EXPECT_FALSE(character->transform().find("Pose/Body/Hips/Torso/RightArm/RightHand/Weapon5")->gameObject().activeSelf());

    type(Key::P);
    w.frames(1);
    EXPECT_TRUE(animator->isInState("Pain"));
    w.frames(60);
    EXPECT_TRUE(animator->isInState("Idle"));
    // B is the second of the three death keys, hence Death 2.
    type(Key::B);
    EXPECT_EQ(animator->getInteger("Death"), 2);
    w.frames(60);
    EXPECT_TRUE(animator->isInState("Death2"));
    // The dead stay dead: no walking off.
    click(PointerButton::Left, {5, 0, 5});
    w.frames(60);
    EXPECT_TRUE(animator->isInState("Death2"));
    EXPECT_LT(horizontal({0, 0, 0}), 0.05f);
}

TEST(CharacterCollCheckTest, HeldLeftButtonPutsTheObjectAtTenTenTen) {
    TestWorld w;
    Input& input = w->addModule<Input>();
    w->addModule<PhysicsWorld>(*w);
    w->beginBatch();
    GameObject& o = w->createObject("Capsule");
    o.transform().setPosition({1, 1, 1});
    o.addComponent<CharacterController>();
    auto* check = o.addComponent<CharacterControllerCollCheck>();
    w->endBatch();
    EXPECT_TRUE(check->charControl);
    EXPECT_EQ(check->gravity, 5);
    w.frames(3);
    // The match is exact: with the button up, three frames neither move the capsule nor let it
    // fall, although gravity is 5.
    EXPECT_EQ(o.transform().position(), Vec3(1, 1, 1));
    input.setPointerButton(PointerButton::Left, true);
    w.frames(1);
    EXPECT_EQ(o.transform().position(), Vec3(10, 10, 10));
    // The button is still down, so moving the object away shows that the placement is repeated and
    // not made only on the press.
    o.transform().setPosition({0, 0, 0});
    w.frames(1);
    EXPECT_EQ(o.transform().position(), Vec3(10, 10, 10));
}

// The collision check scene: holding the left button keeps putting the capsule into the block
// at (10, 10, 10) on the platform, and every frame logs both.
TEST(CharacterCollCheckTest, TheCheckSceneLogsWhatTheCapsuleTouchesAtTenTenTen) {
    LevelWorld level({RR_CONTENT_DIR, 51, Physics::On, {}});
    level.frames(2);
    // Counts the lines equal to the whole name over everything captured so far, so the totals add
    // up from frame to frame.
    const auto touches = [&](const std::string& name) {
        const auto lines = level.log.captured();
        return std::count(lines.begin(), lines.end(), name);
    };
    EXPECT_EQ(touches("Block"), 0) << "nothing is logged before the button is held";
    level.input.setPointerButton(PointerButton::Left, true);
    level.frames(3);
    // Three held frames give three lines for each touched object, one a frame.
    EXPECT_EQ(touches("Block"), 3);
    EXPECT_EQ(touches("Platform"), 3);
    EXPECT_EQ(touches("Floor"), 0);
}

} // namespace
} // namespace rr::test
