#pragma once
// A component that plays clips on the current AudioSystem. Its fields are plain data, set from
// scene data or code; the system hands them to the voice each frame, and every operation below
// hands them over first, so `clip = x; Play();` plays x. Enabling plays the clip when
// playOnAwake is set; disabling stops it.
#include <memory>

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Resources.h"

namespace pl {

class AudioSystem;

class AudioSource : public Component {
    PL_COMPONENT(AudioSource)
public:
    Asset<AudioClip> clip;  // by name in data: "clip: bgm_main"; changing it stops the source
    bool loop = false;
    float volume = kDefaultVoiceVolume;  // 0..1
    float pitch = kDefaultVoicePitch;    // playback rate, 0..3
    bool playOnAwake = true;
    bool mute = false;  // silences without stopping

    ~AudioSource() override;
    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays the clip (resumes when paused, restarts when playing).
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays `oneShot` once over whatever plays, at volume times volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1.0f) { PlayOneShot(oneShot.ptr, volumeScale); }
    bool isPlaying() const;
    bool isPaused() const;
    // Position in the clip, seconds.
    float time() const;
    void SetTime(float seconds);

    // Hands the fields to the voice (the system calls this each frame).
    void Sync();
    // The voice this source plays on, on AudioSystem::Current() (empty before first use).
    VoiceId voiceId() const { return voice_; }

private:
    // The device and voice to play on, made on first use; nullptr without a system.
    AudioDevice* Device();
    void Release();
    bool CanPlay(const char* what) const;

    Ref<AudioSystem> system_;
    VoiceId voice_;
    // What the voice was last given, so a frame with no changes makes no device calls.
    const AudioClip* sentClip_ = nullptr;
    bool sentLoop_ = false;
    float sentVolume_ = kDefaultVoiceVolume;
    float sentPitch_ = kDefaultVoicePitch;
};

}  // namespace pl
