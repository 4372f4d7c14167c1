/*
 * Steps ParticleEmitter by hand with chosen time steps and checks the particles it holds. Most
 * tests start from Quiet, which emits nothing by itself, and switch on just the feature under
 * test; particles then come from Play followed by Update, or directly from Emit. The ten-second
 * lifetimes keep particles from dying during a test, so counts show emission alone.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/ParticleEmitter.h"

namespace pl {
namespace {

// A quiet emitter: no rate, long lives, fixed speed, along +z from a point.
ParticleSettings Quiet() {
    ParticleSettings s = DefaultParticleSettings();
    s.rateOverTime = 0.f;
    s.startLifetime = {10.f, 10.f};
    s.startSpeed = {0.f, 0.f};
    s.shape = ParticleShape::Point;
    s.playOnAwake = false;
    return s;
}

TEST(ParticleEmitter, RateEmitsThatManyPerSecondAcrossUnevenSteps) {
    ParticleSettings s = Quiet();
    s.rateOverTime = 30.f;
    ParticleEmitter e(s);
    e.Play();
    // Many steps too short for a whole particle each, then uneven ones: 1 s in all.
    for (int i = 0; i < 50; ++i) e.Update(0.01f);
    // These steps add 0.5 s to the 0.5 s above, for 30 particles in all. Each 0.01 s step is worth
    // 0.3 of a particle, so the emitter must carry the fraction over; dropping it would lose the
    // whole first half. The tolerance of one allows for float rounding at the end.
    for (float dt : {0.016f, 0.033f, 0.1f, 0.251f, 0.1f}) e.Update(dt);
    EXPECT_NEAR(static_cast<double>(e.particleCount()), 30.0, 1.0);
}

TEST(ParticleEmitter, BurstsFireOncePerCycleAndAgainWhenLooping) {
    ParticleSettings s = Quiet();
    s.duration = 1.f;
    s.bursts = {{0.f, 5}, {0.5f, 3}};
    ParticleEmitter e(s);
    e.Play();
    e.Update(0.1f);
    EXPECT_EQ(e.particleCount(), 5u);
    e.Update(0.3f);
    EXPECT_EQ(e.particleCount(), 5u);
    e.Update(0.2f);  // crosses 0.5
    EXPECT_EQ(e.particleCount(), 8u);
    // Time goes from 0.6 to 1.1, which is 0.1 into the second cycle: the burst of 5 fires again
    // and the one at 0.5 is not yet due, so 8 + 5 = 13.
    e.Update(0.5f);  // crosses the cycle end: time-0 burst again
    EXPECT_EQ(e.particleCount(), 13u);

    s.looping = false;
    ParticleEmitter once(s);
    once.Play();
    // Three seconds against a duration of one: a looping emitter would have fired its bursts
    // again, this one stays at 5 + 3.
    for (int i = 0; i < 30; ++i) once.Update(0.1f);
    EXPECT_EQ(once.particleCount(), 8u);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(once.isAlive());  // its particles still live
}

TEST(ParticleEmitter, ParticlesDieAtTheirLifetime) {
    ParticleSettings s = Quiet();
    s.startLifetime = {0.5f, 0.5f};
    ParticleEmitter e(s);
    // Emit works without Play, and Update still ages the particles of an emitter that is not
    // playing.
    e.Emit(4);
    e.Update(0.49f);
    EXPECT_EQ(e.particleCount(), 4u);
    e.Update(0.02f);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.isAlive());
}

TEST(ParticleEmitter, GravityGivesTheFreeFallArc) {
    ParticleSettings s = Quiet();
    s.gravityModifier = 1.f;
    s.startSpeed = {2.f, 2.f};
    ParticleEmitter e(s);
    e.Emit(1);
    for (int i = 0; i < 50; ++i) e.Update(0.01f);  // 0.5 s
    const Particle& p = e.particles()[0];
    const float t = 0.5f, g = ParticleSettings::kGravity;
    EXPECT_NEAR(p.position.z, 2.f * t, 1e-4f);
    // Half a second in 50 steps must match the exact parabola. Moving by the velocity at one end
    // of each step would be off by g * t * dt / 2 = 0.0025 g, more than the tolerance allows at
    // ordinary gravity.
    EXPECT_NEAR(p.position.y, -0.5f * g * t * t, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -g * t, 1e-3f);
}

TEST(ParticleEmitter, LocalSpaceGravityStillPullsDownInTheWorld) {
    ParticleSettings s = Quiet();
    s.gravityModifier = 1.f;
    ParticleEmitter e(s);
    e.Emit(1);
    // The emitter is turned upside down: world down is its local +y.
    const Mat4 flipped = glm::rotate(Mat4(1.f), glm::radians(180.f), Vec3(0.f, 0.f, 1.f));
    // The half turn about z negates y, so a particle falling in the world moves towards +y in the
    // emitter's own space.
    e.Update(0.1f, flipped);
    EXPECT_GT(e.particles()[0].position.y, 0.f);
    EXPECT_LT((flipped * Vec4(e.particles()[0].position, 1.f)).y, 0.f);
}

TEST(ParticleEmitter, WorldSpaceParticlesStartAtTheEmitterAndStayBehind) {
    ParticleSettings s = Quiet();
    s.space = SimulationSpace::World;
    ParticleEmitter e(s);
    // Emit takes no matrix, so a zero-length update first tells the emitter where it is.
    e.Update(0.f, glm::translate(Mat4(1.f), Vec3(5.f, 0.f, 0.f)));
    e.Emit(1);
    e.Update(0.1f, glm::translate(Mat4(1.f), Vec3(9.f, 0.f, 0.f)));
    EXPECT_NEAR(e.particles()[0].position.x, 5.f, 1e-5f);
}

TEST(ParticleEmitter, StartSizeStaysInItsRangeAndCanBeChanged) {
    ParticleSettings s = Quiet();
    s.startSize = {0.2f, 0.6f};
    ParticleEmitter e(s);
    e.Emit(200);
    float lo = 1e9f, hi = -1e9f;
    for (const Particle& p : e.particles()) {
        lo = std::min(lo, p.startSize);
        hi = std::max(hi, p.startSize);
    }
    EXPECT_GE(lo, 0.2f);
    EXPECT_LE(hi, 0.6f);
    EXPECT_LT(hi - lo, 0.4f + 1e-6f);
    EXPECT_GT(hi - lo, 0.3f);  // actually spread over the range
    e.settings().startSize = {1.5f, 1.5f};
    e.Emit(1);
    EXPECT_FLOAT_EQ(e.particles().back().startSize, 1.5f);
}

TEST(ParticleEmitter, ColourAndSizeFollowTheirLifetimeCurves) {
    ParticleSettings s = Quiet();
    s.startLifetime = {2.f, 2.f};
    s.startColor = {1.f, 1.f, 1.f, 1.f};
    // At 0.5 s of a 2 s life the curves are read at 0.25: red, alpha and size fall from 1 to 0.75
    // while blue rises from 0 to 0.25.
    s.colorOverLifetime = ColorGradient({{0.f, {1.f, 0.f, 0.f, 1.f}}, {1.f, {0.f, 0.f, 1.f, 0.f}}});
    s.sizeOverLifetime = {1.f, 0.f};
    ParticleEmitter e(s);
    e.Emit(1);
    e.Update(0.5f);  // a quarter through its life
    const Particle& p = e.particles()[0];
    const Color c = e.ColorOf(p);
    EXPECT_NEAR(c.r, 0.75f, 1e-5f);
    EXPECT_NEAR(c.b, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);
    EXPECT_NEAR(e.SizeOf(p), 0.75f, 1e-5f);
}

TEST(ParticleEmitter, StopEndsEmissionAndMaxParticlesCaps) {
    ParticleSettings s = Quiet();
    s.rateOverTime = 100.f;
    s.maxParticles = 20;
    ParticleEmitter e(s);
    e.Play();
    // The rate asks for 100 particles in this second; the cap holds the count at 20.
    e.Update(1.f);
    EXPECT_EQ(e.particleCount(), 20u);
    e.Stop();
    e.Update(0.5f);
    EXPECT_EQ(e.particleCount(), 20u);
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleSettings s = DefaultParticleSettings();
    ParticleEmitter a(s), b(s);
    a.Update(0.5f);
    b.Update(0.5f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    // Without particles the loop below would compare nothing and pass.
    ASSERT_GT(a.particleCount(), 0u);
    for (size_t i = 0; i < a.particleCount(); ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

}  // namespace
}  // namespace pl
