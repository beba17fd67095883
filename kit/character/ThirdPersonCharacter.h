#pragma once
// A third-person character on the engine's CharacterController (on the same object): it walks
// and runs relative to the camera's heading, turns towards where it goes, jumps, walks slopes
// and steps the controller allows, and falls under gravity. Keys W A S D (or the arrows),
// Shift to run and Space to jump; the gamepad's left stick, A to jump and the left shoulder to
// run; the on-screen joystick `padName` and the buttons `jumpButton` and `runButton`.
// A fall of more than `fallLimit` below the last ground puts it back there, so it never falls
// out of the world.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;
class CharacterController;

class ThirdPersonCharacter : public Behaviour {
public:
    static void describe(TypeInfo<ThirdPersonCharacter>& t);

    float walkSpeed = 2.2f;    // m/s
    float runSpeed = 5.5f;     // m/s
    float turnSpeed = 540;     // degrees per second
    float jumpSpeed = 5.5f;    // m/s upwards at take-off
    float gravity = 20;        // m/s²
    float fallLimit = 25;      // metres below the last ground
    Ref<Transform> cameraTransform;  // headings are taken from it; the main camera when empty
    std::string padName = "moveJoystick";
    std::string jumpButton = "jump";
    std::string runButton = "run";

    void awake() override;
    void onEnable() override;
    void update() override;

    // Moves this frame as if the player pushed towards `worldDirection` (its length, up to 1,
    // is how far), instead of reading the controls. For the riding bot.
    void command(const Vec3& worldDirection, bool run, bool jump = false);

    // Ground speed of the last frame (m/s), on the ground, the vertical speed.
    float planarSpeed() const { return planarSpeed_; }
    bool grounded() const { return grounded_; }
    float verticalVelocity() const { return verticalVelocity_; }
    // Where it last stood on the ground.
    const Vec3& lastGround() const { return lastGround_; }

private:
    struct Intent {
        Vec3 direction{0, 0, 0};  // world, horizontal, length 0 … 1
        bool run = false;
        bool jump = false;
    };
    Intent readControls();
    Vec3 headingForward() const;
    // Solid ground right under the capsule's centre: a spot to come back to that it will not
    // slide off again, as it might where it stood with its rim over an edge.
    bool standsOnSolid(const Vec3& at) const;

    Ref<CharacterController> controller_;
    Intent commanded_;
    bool hasCommand_ = false;
    float planarSpeed_ = 0;
    bool grounded_ = false;
    float verticalVelocity_ = 0;
    Vec3 lastGround_{0, 0, 0};
};

} // namespace rr
