#pragma once
// The output device: voices (playing sources) and the listener. Two backends share this
// interface: OpenAL (real sound) and silent (no output, same observable state, clock driven by
// Update). Voices are named by generation-checked ids; a stale id reads as an empty voice and
// changes nothing.
#include <cstdint>
#include <memory>
#include <string_view>

namespace pl {

class AudioClip;

struct VoiceId {
    uint32_t index = 0;  // 0 = none
    uint32_t generation = 0;
    bool operator==(const VoiceId&) const = default;
    explicit operator bool() const { return index != 0; }
};

enum class AudioBackend { Auto, OpenAL, Silent };

// Environment variable that decides an Auto request: "silent", "openal" or "auto".
inline constexpr const char* kAudioBackendEnv = "PLUMBLINE_AUDIO";

inline constexpr float kDefaultVoiceVolume = 1.0f;
inline constexpr float kDefaultVoicePitch = 1.0f;
inline constexpr float kMinVoiceVolume = 0.0f;
inline constexpr float kMaxVoiceVolume = 1.0f;
inline constexpr float kMinVoicePitch = 0.0f;
inline constexpr float kMaxVoicePitch = 3.0f;
inline constexpr float kDefaultListenerVolume = 1.0f;
inline constexpr float kMinListenerVolume = 0.0f;
inline constexpr float kMaxListenerVolume = 1.0f;
// One-shots sounding at once across the device; a further one replaces the oldest.
inline constexpr int kMaxOneShots = 32;

class AudioDevice {
public:
    // Opens the requested backend (Auto: as kAudioBackendEnv says, else OpenAL). Any request
    // other than Silent falls back to silent, with a log line, when no output device can be
    // opened. Never null.
    static std::unique_ptr<AudioDevice> Open(AudioBackend requested = AudioBackend::Auto);

    virtual ~AudioDevice() = default;

    // "openal" or "silent".
    virtual std::string_view backendName() const = 0;

    // Creates a stopped voice with no clip, no loop, default volume and pitch.
    virtual VoiceId CreateVoice() = 0;
    // Stops the voice and its one-shots and frees it; its id goes stale.
    virtual void DestroyVoice(VoiceId v) = 0;
    virtual bool IsValid(VoiceId v) const = 0;

    // Changing the clip stops the voice and rewinds it; one-shots play on.
    virtual void SetClip(VoiceId v, std::shared_ptr<const AudioClip> clip) = 0;
    virtual std::shared_ptr<const AudioClip> clip(VoiceId v) const = 0;
    virtual void SetLoop(VoiceId v, bool loop) = 0;
    virtual bool loop(VoiceId v) const = 0;
    // Clamped to [kMinVoiceVolume, kMaxVoiceVolume]; also scales the voice's one-shots.
    virtual void SetVolume(VoiceId v, float volume) = 0;
    virtual float volume(VoiceId v) const = 0;
    // Playback rate (and so pitch), clamped to [kMinVoicePitch, kMaxVoicePitch].
    virtual void SetPitch(VoiceId v, float pitch) = 0;
    virtual float pitch(VoiceId v) const = 0;

    // Plays the clip: resumes a paused voice, restarts a playing one from the start, starts a
    // stopped one at its position. Without a clip it does nothing.
    virtual void Play(VoiceId v) = 0;
    // Holds the voice and its one-shots where they are.
    virtual void Pause(VoiceId v) = 0;
    // Resumes a paused voice; does nothing otherwise.
    virtual void UnPause(VoiceId v) = 0;
    // Stops the clip and the one-shots and rewinds to the start.
    virtual void Stop(VoiceId v) = 0;
    // True while the clip or any of the voice's one-shots is sounding (not while paused).
    virtual bool isPlaying(VoiceId v) const = 0;
    virtual bool isPaused(VoiceId v) const = 0;
    // Playback position in the clip, in seconds. A clip that plays to its end reads 0 again.
    virtual float time(VoiceId v) const = 0;
    // Moves the position, clamped to the clip's length; without a clip it does nothing.
    virtual void SetTime(VoiceId v, float seconds) = 0;
    // Plays `clip` once on top of whatever the voice plays, at the voice's volume times
    // `volumeScale` and the voice's pitch. Not affected by loop, clip changes or time.
    virtual void PlayOneShot(VoiceId v, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) = 0;

    // Master volume for everything the device plays, clamped to [kMinListenerVolume,
    // kMaxListenerVolume].
    virtual void SetListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;

    // Advances the device by one frame of engine time: the silent backend moves its clocks by
    // dt (times pitch), ending clips and one-shots that played out; both backends release
    // finished one-shots here.
    virtual void Update(float dt) = 0;

protected:
    // A position a voice can be set to in `clip`: from 0 up to the start of its last frame.
    static float ClampTime(const AudioClip& clip, float seconds);
};

}  // namespace pl
