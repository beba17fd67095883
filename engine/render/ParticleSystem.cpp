/*
 * Simulates the particles: update scales the world's delta time and passes it to simulate, which
 * ages and moves the living ones, then emits the continuous share and the bursts that the step
 * crossed. Both kinds of emission go through emit, which applies the cap and appends to
 * particles_. Stopping clears only the playing flag, which simulate checks after the ageing and
 * before the emission.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
constexpr float kGravity = 9.81f;
// Floor for the cycle length: simulate subtracts one cycle per loop pass, and a duration of zero
// would keep it looping forever.
constexpr float kShortestCycle = 0.01f;
// However many a scene asks for, so a typo cannot exhaust memory.
constexpr int kParticleLimit = 100000;
} // namespace

void ParticleSystem::describe(TypeInfo<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration);
    t.field("looping", &ParticleSystem::looping);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("endSizeFactor", &ParticleSystem::endSizeFactor);
    t.field("gravityModifier", &ParticleSystem::gravityModifier);
    t.field("simulationSpeed", &ParticleSystem::simulationSpeed);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("rateOverTime", &ParticleSystem::rateOverTime);
    t.field("bursts", &ParticleSystem::bursts);
    t.field("shapeAngle", &ParticleSystem::shapeAngle);
    t.field("shapeRadius", &ParticleSystem::shapeRadius);
    t.method("play", &ParticleSystem::play);
    t.method("stop", &ParticleSystem::stop);
    t.method("clear", &ParticleSystem::clear);
    t.method("emit", &ParticleSystem::emit);
}

void ParticleSystem::onEnable() {
    enlist(renderables(world()).particles, this);
    // A system disabled while playing still counts as playing, so play() returns early here and
    // the cycle goes on from where it was.
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { delist(renderables(world()).particles, this); }

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    // With a cap of 1000 and 990 alive, a request for 25 adds 10. If the cap was lowered below the
    // living count, room is 0 and none are removed.
    const int room = std::max(0, std::min(maxParticles, kParticleLimit) - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    Random& random = world().random();
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    // The cosine is drawn evenly, not the angle, because equal steps of cosine cover equal areas
    // of a sphere. At 25 degrees it runs from about 0.906 to 1.
    const float cosLimit = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // A direction spread evenly over the cone's cap, and a start point on the disc.
        const float cosTheta = random.range(cosLimit, 1.0f);
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = random.range(0.0f, glm::two_pi<float>());
        const Vec3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        // Without the square root, half the particles would start within half the radius, which is
        // only a quarter of the disc.
        const float r = shapeRadius * std::sqrt(random.value());
        const float a = random.range(0.0f, glm::two_pi<float>());
        Particle p;
        p.position = origin + rotation * Vec3(r * std::cos(a), r * std::sin(a), 0);
        p.velocity = rotation * dir * startSpeed;
        // Kept above zero because colorOf and sizeOf divide by it.
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

// The window includes its start and excludes its end, so a burst on the edge between two steps
// fires once. One timed at or after the cycle's end never fires.
void ParticleSystem::fireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) emit(b.count);
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    const Vec3 fall(0, -kGravity * gravityModifier * seconds, 0);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= p.lifetime) return true;
        // Velocity changes before position: from rest, with gravityModifier 1, a step of 0.1 s
        // gives -0.981 and then a drop of 0.0981.
        p.velocity += fall;
        p.position += p.velocity * seconds;
        return false;
    });
    if (!playing_) return;

    // The fraction carries over so that low rates still emit: 10 a second at 0.016 s adds 0.16 a
    // step, and the seventh step reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += std::max(0.0f, rateOverTime) * seconds;
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    emit(static_cast<int>(whole));

    const float cycle = std::max(duration, kShortestCycle);
    float from = time_, to = time_ + seconds;
    // Each pass handles one cycle end. With duration 5, time 4.9 and a step of 0.2, it fires the
    // bursts from 4.9 to 5, then wraps and fires those from 0 to 0.1.
    while (to >= cycle) {
        fireBursts(from, cycle);
        if (!looping) {
            playing_ = false;
            time_ = cycle;
            return;
        }
        to -= cycle;
        from = 0;
    }
    fireBursts(from, to);
    time_ = to;
}

void ParticleSystem::update() { simulate(world().time().deltaTime * std::max(0.0f, simulationSpeed)); }

Color ParticleSystem::colorOf(const Particle& p) const {
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color& a = startColor;
    const Color& b = endColor;
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// Linear in age: startSize 0.5 with endSizeFactor 3 is 1.0 halfway through the life.
float ParticleSystem::sizeOf(const Particle& p) const {
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize * (1 + (endSizeFactor - 1) * f);
}

} // namespace rr
