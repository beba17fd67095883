#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    bool operator==(const ParticleBurst&) const = default;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

// Emits particles from a cone along its object's forward: continuously (rateOverTime) and in
// bursts, over cycles of `duration` seconds. Particles live in world space, fall with gravity
// times gravityModifier, and change colour and size over their life. The simulation runs in
// update on scaled time times simulationSpeed, so it stands still at time scale 0 and keeps
// its state in headless runs; the renderer draws the particles as camera-facing billboards.
class ParticleSystem : public Behaviour {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever it is enabled
    float startLifetime = 2;
    float startSpeed = 5;
    float startSize = 0.5f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // the colour runs from startColor to this over a life
    float endSizeFactor = 1;     // the size at the end of a life, as a factor of startSize
    float gravityModifier = 0;
    float simulationSpeed = 1;
    int maxParticles = 1000;  // at most 100,000 whatever is set
    float rateOverTime = 10;  // particles a second while playing
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25;    // half-angle of the emission cone, degrees
    float shapeRadius = 0.1f; // radius of the disc particles start from

    static void describe(TypeInfo<ParticleSystem>& t);

    // Starts a new cycle; does nothing while already playing.
    void play();
    // Stops emitting; the particles alive live out their lives.
    void stop();
    // Removes every particle.
    void clear();
    // Emits `count` particles now (playing or not).
    void emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    // Advances the simulation by `seconds` (update calls it every frame).
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void fireBursts(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
};

} // namespace rr
