#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/bike/BikeDynamics.h"
#include "kit/bike/BikeInput.h"
#include "kit/bike/Gearbox.h"

namespace rr {

class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;
template <class T>
class TypeInfo;

// Rides a motorbike: a Rigidbody chassis on its object and two WheelColliders on children.
// Every fixed step it reads `input` and drives the rear wheel through an automatic gearbox,
// brakes both wheels (neither wheel is asked for more torque than its tyre holds, so the rear
// does not spin up and neither locks), steers, and holds the bike up with a PD roll torque
// about the chassis's own forward axis. Slowly the bars turn as asked (less at speed) and the
// bike leans as the turn needs; from leanLeadSpeed on the steering asks for a lean and the bars
// follow it, so the tyres' pull always matches the lean.
// The rider's lean pitches the bike: a weight shift on the ground, a pitch torque in the air
// (for flips and level landings). A bike that lands hard on its back or side, or lies tilted
// past crashTiltAngle for crashTiltTime while touching the ground, is crashed until recover()
// (or until it stands on both wheels again, after a reset put it back).
//
// The component's enabled flag switches it off (the wheels coast); while `active` is clear it
// stays on but leaves the bike to whatever drives it (a scripted flip).
class BikeController : public Behaviour {
public:
    // The values of the bike updated last, class-wide (the HUD gauges read them).
    struct Shared {
        float speed = 0;      // km/h
        float engineRpm = 0;
    };

    static void describe(TypeInfo<BikeController>& t);

    // What the rider asks this moment; control schemes write it.
    BikeInput input;

    // Registered fields.
    Ref<WheelCollider> frontWheel;  // found among the children when left empty
    Ref<WheelCollider> rearWheel;
    GearboxTuning gearbox;
    float maxBrakeTorque = 800;    // N·m over both wheels at full brake
    float frontBrakeShare = 0.65f;
    float coastBrakeTorque = 12;   // engine braking and rolling loss with neither pedal down
    float steerLock = 32;          // degrees at a standstill
    float highSpeedSteerLock = 5;  // degrees at steerFadeSpeed and above
    float steerFadeSpeed = 110;    // km/h
    float steerSpeed = 140;        // degrees per second the bars turn
    float leanLeadSpeed = 25;      // km/h from which the rider's lean leads and the bars follow
    float maxLeanAngle = 35;       // degrees
    float leanStiffness = 55;      // 1/s², roll acceleration per radian of lean error
    float leanDamping = 11;        // 1/s
    float maxRollAcceleration = 30;  // rad/s²
    float groundPitchAcceleration = 3;  // rad/s² at full lean on the ground
    float airPitchRate = 4.5f;     // rad/s the bike turns at full lean in the air
    float airPitchResponse = 7;    // 1/s, how fast the air pitch rate follows the lean
    float crashTiltAngle = 70;
    float crashTiltTime = 0.6f;
    float crashImpactSpeed = 5;
    float unstickAfter = 1.5f;     // seconds stuck at full throttle before a nudge
    float gripStiffness = 1;       // of both wheels' friction curves
    int steeringMode = 1;          // 1 on-screen buttons, 2 device tilt, 3 steering wheel
    bool active = true;
    Ref<ParticleSystem> shiftEffectLeft;  // played on each upshift
    Ref<ParticleSystem> shiftEffectRight;
    Ref<Transform> frontWheelVisual;  // put where the wheel is drawn each frame
    Ref<Transform> rearWheelVisual;
    Ref<AudioSource> engineSound;  // looped, its pitch follows the engine speed
    float idlePitch = 0.7f;
    float redlinePitch = 1.9f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

    // Forward speed in km/h, never negative.
    float speedKmh() const;
    // The speed along the ground in km/h, what a speedometer shows: the motion across the
    // ground the wheels stand on (across the level in the air), so falling or pitching in a
    // jump does not add to it.
    float groundSpeedKmh() const;
    // Sets the body's velocity along its forward axis (a speed-limit zone does), keeping the
    // rest of its motion.
    void setSpeedKmh(float kmh);
    float engineRpm() const { return gearboxState_.rpm(); }
    // 1 ... top gear, -1 in reverse.
    int currentGear() const { return gearboxState_.gear(); }
    // Any wheel on the ground.
    bool grounded() const;
    bool crashed() const { return crash_.crashed(); }
    // Clears the crash and starts again in first gear (after the bike was put back). Contacts
    // still reported from the step it was put back in touched the place it left and count for
    // nothing, so a hazard that puts the bike back does not crash it by its own hit.
    void recover();
    // Sets the grip of both wheels: the stiffness of their forward and sideways friction curves.
    void setGrip(float stiffness);
    // The bike's lean in degrees, positive to the right, from upright on the ground it rides
    // on (from the world's upright in the air).
    float leanAngle() const;
    // The normal of the ground under the wheels (both wheels' between them), the world's up
    // while neither touches: what upright means for the bike, on a banked turn or inside a loop.
    Vec3 groundUp() const;
    float steerAngle() const { return steer_; }
    void playShiftEffects();

    Rigidbody* body() const;

private:
    void findWheels();
    void applyGrip();
    void releaseWheels();
    void drive(float dt);
    void steer(float dt);
    float wheelbase() const;
    void balance(Rigidbody& rb, float dt);
    void pitch(Rigidbody& rb);
    void watchForCrash(Rigidbody& rb, float dt);
    void unstick(Rigidbody& rb, float dt);
    // Notes that the chassis touches something; false for the thrown rider, which is no ground,
    // and for the place a bike just put back has left.
    bool noteContact(const Collision& collision);
    float forwardSpeed() const;  // m/s, negative backwards

    Gearbox gearboxState_;
    bike::CrashWatch crash_;
    float speed_ = 0;  // km/h, as of the last step or setSpeedKmh
    float steer_ = 0;
    float leanTarget_ = 0;
    float stuckFor_ = 0;
    float uprightFor_ = 0;
    float pressed_ = 0;  // times its weight the ground curving under it has pressed it lately
    bool chassisTouching_ = false;
    bool putBack_ = false;  // recover() ran since the last fixed step
    bool reportedWheels_ = false;
};

} // namespace rr
