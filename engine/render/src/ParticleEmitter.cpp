/*
 * Simulates particles from birth to expiry on the CPU. Update first ages, moves and removes
 * existing particles, then walks the emission timeline, where EmitSpan turns bursts and the steady
 * rate into calls to EmitOne. The stored emitter matrix places new particles in world space, so
 * Update must have supplied the current pose before a manual Emit. All random values come from one
 * seeded generator, which makes the order of draws part of the result.
 */
#include "render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace pl {

namespace {
// Shortest cycle; keeps a zero duration from looping forever.
constexpr float kMinDuration = 1e-3f;
// Wider cones would emit sideways or backwards.
constexpr float kMaxConeAngle = 89.f;
}  // namespace

ParticleSettings DefaultParticleSettings() { return ParticleSettings{}; }

// The seed is read from settings_ because the parameter has already been moved from.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : settings_(std::move(settings)), rng_(static_cast<uint32_t>(settings_.seed)) {
    if (settings_.playOnAwake) Play();
}

void ParticleEmitter::Play() {
    // Playing again while active does not restart the cycle; particles still alive from an earlier
    // run are kept either way.
    if (playing_) return;
    playing_ = true;
    time_ = 0.f;
    emitDebt_ = 0.f;
}

void ParticleEmitter::Reset() {
    particles_.clear();
    playing_ = false;
    time_ = 0.f;
    emitDebt_ = 0.f;
    rng_.seed(static_cast<uint32_t>(settings_.seed));
}

// Without clear, living particles keep moving in Update until their lifetime ends.
void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleEmitter::Range(const Vec2& r) {
    // An empty or reversed range gives its x value and draws no random number, since the
    // distribution needs ordered bounds.
    if (r.y <= r.x) return r.x;
    return std::uniform_real_distribution<float>(r.x, r.y)(rng_);
}

void ParticleEmitter::EmitOne() {
    // At the limit the request is dropped before anything random is drawn.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    Vec3 pos{0.f}, dir{0.f, 0.f, 1.f};
    switch (settings_.shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere: {
            // Uniform direction, radius by cube root for a uniform fill.
            const float z = unit(rng_) * 2.f - 1.f, a = unit(rng_) * glm::two_pi<float>();
            const float s = std::sqrt(std::max(0.f, 1.f - z * z));
            dir = {s * std::cos(a), s * std::sin(a), z};
            // The inner half of the radius holds an eighth of the volume, and a draw of 0.125
            // gives exactly 0.5.
            pos = dir * (settings_.shapeRadius * std::cbrt(unit(rng_)));
            break;
        }
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float rr = std::sqrt(unit(rng_)), a = unit(rng_) * glm::two_pi<float>();
            const Vec2 disc{rr * std::cos(a), rr * std::sin(a)};
            pos = Vec3(disc * settings_.shapeRadius, 0.f);
            // Tilt grows with distance from the axis. The centre fires straight along +z and the
            // rim at the full angle; at 45 degrees the tangent is 1, so a rim point heads along
            // (1, 0, 1) before normalizing.
            const float spread = std::tan(glm::radians(std::clamp(settings_.shapeAngle, 0.f, kMaxConeAngle)));
            dir = glm::normalize(Vec3(disc * spread, 1.f));
            break;
        }
    }
    Particle p;
    p.velocity = dir * Range(settings_.startSpeed);
    p.position = pos;
    if (settings_.space == SimulationSpace::World) {
        p.position = Vec3(emitterToWorld_ * Vec4(pos, 1.f));
        // The 3x3 part leaves out translation, so velocity is turned and scaled but not shifted.
        p.velocity = glm::mat3(emitterToWorld_) * p.velocity;
    }
    p.lifetime = Range(settings_.startLifetime);
    p.startSize = Range(settings_.startSize);
    p.startColor = settings_.startColor;
    particles_.push_back(p);
}

// The interval includes its start and excludes its end, so a burst on the border of two spans
// fires once.
void ParticleEmitter::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : settings_.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleEmitter::Update(float dt, const Mat4& emitterToWorld) {
    emitterToWorld_ = emitterToWorld;
    if (dt < 0.f) dt = 0.f;

    // Age and move what exists first, so particles born this step start at their origin.
    Vec3 g{0.f, -ParticleSettings::kGravity * settings_.gravityModifier, 0.f};
    if (settings_.space == SimulationSpace::Local) {
        const glm::mat3 rot = glm::mat3(emitterToWorld);
        // Local particles live in the emitter's space, so gravity is converted to keep pulling
        // down in the world.
        g = glm::inverse(rot) * g;
    }
    for (Particle& p : particles_) {
        // Exact for constant acceleration.
        p.position += p.velocity * dt + 0.5f * g * dt * dt;
        p.velocity += g * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit through the step one cycle at a time; a burst fires when the cycle time crosses it.
    const float duration = std::max(settings_.duration, kMinDuration);
    // A step may cross the cycle's end. With duration 1, time_ at 0.9 and dt 0.3, a looping
    // emitter covers 0.9 to 1.0, wraps, then covers 0 to 0.2.
    float remaining = dt;
    while (playing_) {
        const float toEnd = std::max(0.f, duration - time_);
        if (remaining < toEnd) {
            EmitSpan(time_, time_ + remaining);
            time_ += remaining;
            break;
        }
        EmitSpan(time_, duration);
        remaining -= toEnd;
        if (!settings_.looping) {
            time_ = duration;
            playing_ = false;
            break;
        }
        time_ = 0.f;
        if (remaining <= 0.f) break;
    }
}

void ParticleEmitter::EmitSpan(float from, float to) {
    EmitBursts(from, to);
    // The fraction is carried over so that low rates still emit. At rate 10 and steps of 0.016 the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += settings_.rateOverTime * (to - from);
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    return p.startSize * Lerp(settings_.sizeOverLifetime.x, settings_.sizeOverLifetime.y, Clamp01(p.NormalizedAge()));
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    const Color c = settings_.colorOverLifetime.Evaluate(Clamp01(p.NormalizedAge()));
    return {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
}

}  // namespace pl
