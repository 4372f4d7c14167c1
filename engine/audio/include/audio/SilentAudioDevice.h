#pragma once
// The backend without output: every voice keeps the state a real device would show (clip,
// loop, volume, pitch, playing, paused, position), and its clock moves only through Update(dt),
// so headless runs and tests see playback end exactly when the engine's frame time says so.
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/VoiceTable.h"

namespace pl {

class SilentAudioDevice final : public AudioDevice {
public:
    std::string_view backendName() const override { return "silent"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId v) override;
    bool IsValid(VoiceId v) const override { return voices_.Find(v) != nullptr; }

    void SetClip(VoiceId v, std::shared_ptr<const AudioClip> clip) override;
    std::shared_ptr<const AudioClip> clip(VoiceId v) const override;
    void SetLoop(VoiceId v, bool loop) override;
    bool loop(VoiceId v) const override;
    void SetVolume(VoiceId v, float volume) override;
    float volume(VoiceId v) const override;
    void SetPitch(VoiceId v, float pitch) override;
    float pitch(VoiceId v) const override;

    void Play(VoiceId v) override;
    void Pause(VoiceId v) override;
    void UnPause(VoiceId v) override;
    void Stop(VoiceId v) override;
    bool isPlaying(VoiceId v) const override;
    bool isPaused(VoiceId v) const override;
    float time(VoiceId v) const override;
    void SetTime(VoiceId v, float seconds) override;
    void PlayOneShot(VoiceId v, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) override;

    void SetListenerVolume(float volume) override;
    float listenerVolume() const override { return listenerVolume_; }

    void Update(float dt) override;

    // Live voices (for leak checks).
    size_t voiceCount() const { return voiceCount_; }
    // One-shots currently held (sounding or paused), across all voices.
    size_t oneShotCount() const { return oneShots_.size(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = kDefaultVoiceVolume;
        float pitch = kDefaultVoicePitch;
        bool clipPlaying = false;  // started and not yet ended or stopped (may be paused)
        bool paused = false;
        float time = 0.0f;
    };
    struct OneShot {
        VoiceId owner;
        std::shared_ptr<const AudioClip> clip;
        float remaining;  // seconds of the clip still to play at pitch 1
    };

    bool HasOneShots(VoiceId v) const;
    void RemoveOneShots(VoiceId v);

    VoiceTable<Voice> voices_;
    std::vector<OneShot> oneShots_;  // oldest first
    float listenerVolume_ = kDefaultListenerVolume;
    size_t voiceCount_ = 0;
};

}  // namespace pl
