/*
 * Backs the AudioDevice interface with OpenAL objects that callers reach through voice ids.
 * Settings live in one record per voice, while one-shots sit in a separate list and refer to their
 * voice by id, so a voice can own several at once. Buffers are cached for the whole device rather
 * than per voice. Instances come from TryOpen, since the constructor is private.
 */
#pragma once
// The backend on OpenAL: a voice is an OpenAL source, a clip becomes a buffer the first time it
// is played, and one-shots borrow sources from a shared pool.
#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/VoiceTable.h"

namespace pl {

class OpenALAudioDevice final : public AudioDevice {
public:
    // Opens the default output device; nullptr (after one log line) if there is none.
    static std::unique_ptr<OpenALAudioDevice> TryOpen();
    ~OpenALAudioDevice() override;

    std::string_view backendName() const override { return "openal"; }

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

private:
    // Shares ownership of the clip, so the clip stays alive while this record holds it, even after
    // the caller drops its own pointer.
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = kDefaultVoiceVolume;
        float pitch = kDefaultVoicePitch;
        bool paused = false;
        float startTime = 0.0f;  // where the next start from stopped begins
    };
    // Names its voice by id instead of by pointer, so an entry cannot dangle when the voice's
    // record goes away. Several entries may carry the same owner.
    struct OneShot {
        VoiceId owner;
        ALuint source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
    };
    // Holds the clip weakly so that the cache does not keep it alive; an expired pointer marks a
    // buffer whose clip is gone.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id;
    };

    OpenALAudioDevice(ALCdevice* device, ALCcontext* context);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseExpiredBuffers();
    ALuint TakeOneShotSource();
    void ReleaseOneShot(OneShot& shot);
    void RemoveOneShots(VoiceId v);
    bool AnyOneShot(VoiceId v, ALint state) const;
    static ALint State(ALuint source);
    static ALuint NewSource();

    ALCdevice* device_;
    ALCcontext* context_;
    VoiceTable<Voice> voices_;
    std::vector<OneShot> oneShots_;  // oldest first
    std::vector<ALuint> idleSources_;
    // Keyed by raw address, which a later clip may reuse, so the key alone does not prove that an
    // entry belongs to a given clip; the weak pointer in the entry does.
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    float listenerVolume_ = kDefaultListenerVolume;
};

}  // namespace pl
