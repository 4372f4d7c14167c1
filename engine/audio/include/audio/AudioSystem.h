#pragma once
// Owns the output device and drives the scene's audio sources. The app adds one as a system
// (tests make their own and call Update). The newest system is the current one, which sources
// play on.
#include <memory>
#include <vector>

#include "audio/AudioDevice.h"
#include "base/Object.h"
#include "scene/EngineSystem.h"

namespace pl {

class AudioSource;

class AudioSystem : public Object, public EngineSystem {
public:
    // Opens a device as AudioDevice::Open does.
    explicit AudioSystem(AudioBackend backend = AudioBackend::Auto);
    // Plays on a device the caller made (a test's silent device, say).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    // The system sources play on, or nullptr when there is none.
    static AudioSystem* Current();

    const char* name() const override { return "audio"; }
    AudioDevice& device() { return *device_; }

    // Hands every enabled source's fields to its voice, then advances the device by dt seconds
    // of unscaled frame time (sound is not slowed by the time scale).
    void Update(float dt);
    // Once all of a frame's script passes have run: Update(Time::unscaledDeltaTime()).
    void EndFrame() override;

    // Master volume (the listener's), 0..1.
    void SetVolume(float volume) { device_->SetListenerVolume(volume); }
    float volume() const { return device_->listenerVolume(); }

    // Enabled sources; they add and remove themselves as they are enabled and disabled.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    size_t sourceCount() const { return sources_.size(); }

private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    Handle previous_;  // current before this one, restored when this one goes
};

}  // namespace pl
