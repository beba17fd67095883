/*
 * Shakes its own object for a short burst and, in career mode, floats a score notice upwards
 * meanwhile. DoShake takes the points, stores the resting pose and sets the intensity. update then
 * jitters round that pose, a little less each frame, and when the intensity runs out it schedules
 * scoreDeductionoff to put the notice away.
 */
#include "game/camera/CameraShake.h"

#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "game/common/GameModes.h"
#include "game/common/PrefsKeys.h"

namespace rr {

namespace {
// Points taken per crash: a score of 300 drops to 50, while 249 stays 249.
constexpr int kCrashCharge = 250;
// Taken off once a frame, not per second: 0.3 / 0.02 makes a shake of about 15 frames, shorter in
// time at a higher frame rate.
constexpr float kStartDecay = 0.02f;
constexpr float kStartIntensity = 0.3f;
constexpr float kRotationShare = 0.2f;
constexpr float kNoticeRise = 30;  // units a second, and the drop at the end
constexpr float kNoticeHold = 1;   // seconds after the shake dies out

// A uniformly random point inside the unit sphere.
Vec3 insideUnitSphere(Random& random) {
    // Draws from the enclosing cube and tries again outside the sphere, which keeps the points
    // evenly spread; about half the draws are kept.
    for (;;) {
        const Vec3 p(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p;
    }
}
} // namespace

void CameraShake::describe(TypeInfo<CameraShake>& t) {
    t.field("Shaking", &CameraShake::Shaking)
        .field("ShakeDecay", &CameraShake::ShakeDecay)
        .field("ShakeIntensity", &CameraShake::ShakeIntensity)
        .field("OriginalPos", &CameraShake::OriginalPos)
        .field("OriginalRot", &CameraShake::OriginalRot)
        .field("scoreDeduction", &CameraShake::scoreDeduction)
        .field("checking", &CameraShake::checking);
    t.method("DoShake", &CameraShake::DoShake).method("scoreDeductionoff", &CameraShake::scoreDeductionoff);
}

void CameraShake::start() {
    checking = false;
    Shaking = false;
}

void CameraShake::onDisable() { cancelInvoke(); }

void CameraShake::DoShake() {
    PrefsStore& prefs = world().prefs();
    if (prefs.getInt(keys::kMode) == mode::kCareer) {
        if (scoreDeduction) scoreDeduction->setActive(true);
        checking = true;
    }
    // Never below 0: with less than the charge left nothing is taken.
    if (const int score = prefs.getInt(keys::kScore); score >= kCrashCharge) prefs.setInt(keys::kScore, score - kCrashCharge);
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    Shaking = true;
    ShakeDecay = kStartDecay;
    ShakeIntensity = kStartIntensity;
}

void CameraShake::update() {
    const float dt = world().time().deltaTime;
    if (checking && scoreDeduction) {
        Transform& notice = scoreDeduction->transform();
        notice.setPosition(notice.position() + notice.up() * (kNoticeRise * dt));
    }
    if (ShakeIntensity > 0) {
        Random& random = world().random();
        // Offsets the stored position, not the current one, so the random steps do not add up to a
        // drift.
        transform().setPosition(OriginalPos + insideUnitSphere(random) * ShakeIntensity);
        Quat q = OriginalRot;
        // At the starting intensity of 0.3 each part shifts by at most 0.3 * 0.2 = 0.06.
        q.x += random.range(-ShakeIntensity, ShakeIntensity) * kRotationShare;
        q.y += random.range(-ShakeIntensity, ShakeIntensity) * kRotationShare;
        q.z += random.range(-ShakeIntensity, ShakeIntensity) * kRotationShare;
        q.w += random.range(-ShakeIntensity, ShakeIntensity) * kRotationShare;
        // Changing the four parts separately breaks the unit length that a rotation needs.
        transform().setRotation(glm::normalize(q));
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        invoke(&CameraShake::scoreDeductionoff, kNoticeHold);
        // Cleared so that the closing call is scheduled once per shake, not on every later frame.
        Shaking = false;
    }
}

void CameraShake::scoreDeductionoff() {
    if (scoreDeduction) {
        Transform& notice = scoreDeduction->transform();
        notice.setPosition(notice.position() - notice.up() * kNoticeRise);
        scoreDeduction->setActive(false);
    }
    checking = false;
}

} // namespace rr
