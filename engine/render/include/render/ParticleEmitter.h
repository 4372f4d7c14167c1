#pragma once
// A CPU particle system: emits by rate and bursts, moves particles under gravity, ages and
// colours them. The renderer draws its particles as camera-facing quads.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "base/MathUtil.h"
#include "render/ColorGradient.h"

namespace pl {

enum class ParticleShape {
    Point,   // all from the emitter's origin, along its +z
    Sphere,  // from inside a sphere, outward
    Cone,    // from a disc of `shapeRadius` in the xy plane, spreading by up to `shapeAngle` from +z
};
enum class ParticleBlend { Alpha, Additive };
enum class SimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted
};

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    static constexpr float kGravity = 9.81f;  // m/s^2 along world -y, scaled by gravityModifier

    float duration = 5.f;  // length of one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{5.f, 5.f};  // random in [x, y], seconds
    Vec2 startSpeed{5.f, 5.f};
    Vec2 startSize{1.f, 1.f};
    Color startColor;
    Vec2 sizeOverLifetime{1.f, 1.f};  // size factor at birth and at death, linear between
    ColorGradient colorOverLifetime;  // multiplies the start colour
    float gravityModifier = 0.f;
    float rateOverTime = 10.f;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.f;  // degrees
    float shapeRadius = 1.f;
    SimulationSpace space = SimulationSpace::Local;
    ParticleBlend blend = ParticleBlend::Alpha;
    int seed = 1;  // the same seed gives the same particles
};

ParticleSettings DefaultParticleSettings();

struct Particle {
    Vec3 position{0.f};  // in the simulation space
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float startSize = 1.f;
    Color startColor;

    float NormalizedAge() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = DefaultParticleSettings());

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts (or resumes) emitting from the start of a cycle if stopped.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles at once, whether playing or not.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    // Back to a fresh, stopped emitter: no particles, cycle time 0, random stream from the
    // settings' seed.
    void Reset();

    // Advances by dt seconds. `emitterToWorld` places new particles and, in local space, turns
    // gravity into the emitter's frame.
    void Update(float dt, const Mat4& emitterToWorld = Mat4(1.f));

    bool isPlaying() const { return playing_; }
    // Playing, or still has live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    std::span<const Particle> particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    // Size and colour of a particle now (start values times the over-lifetime curves).
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

private:
    void EmitOne();
    void EmitBursts(float from, float to);
    // Rate and burst emission over the cycle time span [from, to).
    void EmitSpan(float from, float to);
    float Range(const Vec2& r);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    Mat4 emitterToWorld_{1.f};
    float time_ = 0.f;
    float emitDebt_ = 0.f;
    bool playing_ = false;
};

}  // namespace pl
