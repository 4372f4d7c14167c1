/*
 * Puts a ParticleEmitter into the scene by feeding it frame time and the object's transform.
 * Describe exposes the emitter's own settings, so loaded values land directly in it, and Awake
 * then resets it before OnEnable may start it. Systems are listed for drawing while enabled, and
 * the destructor removes the raw pointer as well.
 */
#include "render/ParticleSystem.h"

#include "render/EnabledList.h"
#include "render/RenderFields.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "time/Time.h"

namespace pl {

ParticleSystem::~ParticleSystem() { EnabledList<ParticleSystem>::Remove(this); }

void ParticleSystem::Describe(Reflect& r) {
    // This must be a reference, or loaded values would end up in a temporary copy.
    ParticleSettings& s = emitter_.settings();
    r.Field("duration", s.duration, FieldRange::AtLeast(0));
    r.Field("looping", s.looping);
    r.Field("playOnAwake", s.playOnAwake);
    r.Field("startLifetime", s.startLifetime, FieldRange::AtLeast(0));
    r.Field("startSpeed", s.startSpeed);
    r.Field("startSize", s.startSize, FieldRange::AtLeast(0));
    r.Field("startColor", s.startColor);
    r.Field("sizeOverLifetime", s.sizeOverLifetime);
    r.Field("colorOverLifetime", s.colorOverLifetime);
    r.Field("gravityModifier", s.gravityModifier);
    r.Field("rateOverTime", s.rateOverTime);
    r.Field("bursts", s.bursts);
    r.Field("maxParticles", s.maxParticles);
    r.Field("shape", s.shape);
    r.Field("shapeAngle", s.shapeAngle);
    r.Field("shapeRadius", s.shapeRadius);
    r.Field("simulationSpace", s.space);
    r.Field("blend", s.blend);
    r.Field("seed", s.seed);
    r.Field("texture", texture);
    r.Method("Play", &ParticleSystem::Play);
    r.Method("Stop", &ParticleSystem::Stop);
    r.Method("Emit", &ParticleSystem::Emit);
    r.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    // The emitter was made before the data was read: start it over from the loaded seed.
    emitter_.Reset();
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
    // The reset in Awake also stops the emitter, so playback begins here, and begins again on each
    // later enable if the setting is on.
    if (emitter_.settings().playOnAwake) emitter_.Play();
}

void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Remove(this);
    // Clearing makes a later enable start without particles left from before.
    emitter_.Stop(true);
}

void ParticleSystem::LateUpdate() { emitter_.Update(Time::deltaTime(), transform().localToWorldMatrix()); }

void ParticleSystem::Play() { emitter_.Play(); }
void ParticleSystem::Stop() { emitter_.Stop(); }
void ParticleSystem::Clear() { emitter_.Clear(); }

void ParticleSystem::Emit(int count) {
    // New particles start at the emitter's current pose.
    emitter_.Update(0.f, transform().localToWorldMatrix());
    emitter_.Emit(count);
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return EnabledList<ParticleSystem>::All(); }

}  // namespace pl
