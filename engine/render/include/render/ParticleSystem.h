#pragma once
// A particle effect on an object, simulated on the CPU each frame with scaled time and drawn as
// camera-facing quads. Its fields are the emitter settings:
//
//   - ParticleSystem: {duration: 1, looping: false, startLifetime: [0.5, 1], startSpeed: [2, 4],
//                      startSize: [0.1, 0.3], bursts: [[0, 30]], rateOverTime: 0,
//                      colorOverLifetime: [[0, "#ffffffff"], [1, "#ffffff00"]], blend: Additive}
//
// Enabling plays it when playOnAwake is set; disabling stops it and clears its particles.
#include <vector>

#include "render/ParticleEmitter.h"
#include "render/Texture.h"
#include "scene/Component.h"
#include "scene/Resources.h"

namespace pl {

class ParticleSystem : public Component {
    PL_COMPONENT(ParticleSystem)
public:
    ~ParticleSystem() override;

    Asset<Texture> texture;  // particle image; the renderer's soft dot when empty

    void Describe(Reflect& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Emits `count` particles now.
    void Emit(int count);
    void Clear();
    bool isPlaying() const { return emitter_.isPlaying(); }
    size_t particleCount() const { return emitter_.particleCount(); }

    // The start size range (min, max).
    Vec2 startSize() const { return emitter_.settings().startSize; }
    void SetStartSize(float min, float max) { emitter_.settings().startSize = {min, max}; }

    ParticleSettings& settings() { return emitter_.settings(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    static const std::vector<ParticleSystem*>& Enabled();

private:
    ParticleEmitter emitter_;
};

}  // namespace pl
