/*
 * Plays a clip through one voice on the current audio system. The public fields are plain data:
 * Sync compares them with the values last sent and passes on what changed. Device finds the voice
 * or creates it on first need, so nothing has to be set up before the first call.
 */
#include "audio/AudioSource.h"

#include "audio/AudioSystem.h"
#include "base/Log.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

AudioSource::~AudioSource() { Release(); }

void AudioSource::Describe(Reflect& r) {
    r.Field("clip", clip);
    r.Field("loop", loop);
    r.Field("volume", volume, FieldRange::Within(0, 1));
    r.Field("pitch", pitch, FieldRange::Above(0));
    r.Field("playOnAwake", playOnAwake);
    r.Field("mute", mute);
    r.Method("Play", &AudioSource::Play);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
    r.Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (!Device()) return;
    // Needed when a source is enabled again with the voice it already had; Device adds only when
    // it makes a new one. Add ignores the duplicate.
    system_->Add(this);
    // The voice must have its clip before Play, which does nothing without one.
    Sync();
    if (playOnAwake && clip) system_->device().Play(voice_);
}

void AudioSource::OnDisable() {
    // Tests system_ rather than calling Device, which could create a voice just to stop it. The
    // voice itself is kept for the next enable.
    if (!system_) return;
    system_->device().Stop(voice_);
    system_->Remove(this);
}

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    Sync();
    if (AudioDevice* d = Device()) d->Play(voice_);
}

void AudioSource::Pause() {
    if (AudioDevice* d = Device()) d->Pause(voice_);
}

void AudioSource::UnPause() {
    if (!CanPlay("unpause")) return;
    Sync();
    if (AudioDevice* d = Device()) d->UnPause(voice_);
}

void AudioSource::Stop() {
    if (AudioDevice* d = Device()) d->Stop(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    Sync();
    if (AudioDevice* d = Device()) d->PlayOneShot(voice_, oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    // The queries don't go through Device, so asking never creates a voice.
    return system_ && system_->device().isPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return system_ && system_->device().isPaused(voice_);
}

float AudioSource::time() const {
    return system_ ? system_->device().time(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // Comes before SetTime because sending a changed clip resets the voice's position.
    Sync();
    if (AudioDevice* d = Device()) d->SetTime(voice_, seconds);
}

void AudioSource::Sync() {
    AudioDevice* d = Device();
    if (!d) return;
    if (clip.get() != sentClip_) {
        d->SetClip(voice_, clip.ptr);
        sentClip_ = clip.get();
    }
    if (loop != sentLoop_) {
        d->SetLoop(voice_, loop);
        sentLoop_ = loop;
    }
    // Muting is sent as volume 0, so playback keeps advancing: at volume 0.8 the voice gets 0
    // while muted and 0.8 again afterwards.
    const float audible = mute ? 0.0f : volume;
    if (audible != sentVolume_) {
        d->SetVolume(voice_, audible);
        sentVolume_ = audible;
    }
    if (pitch != sentPitch_) {
        d->SetPitch(voice_, pitch);
        sentPitch_ = pitch;
    }
}

AudioDevice* AudioSource::Device() {
    if (system_ && system_->device().IsValid(voice_)) return &system_->device();
    // First use, or the system we played on is gone: start over on the current one.
    system_.Reset(AudioSystem::Current());
    if (!system_) {
        voice_ = {};
        return nullptr;
    }
    AudioDevice& d = system_->device();
    voice_ = d.CreateVoice();
    // system_ stays set with an invalid voice, so the next call tries again.
    if (!d.IsValid(voice_)) return nullptr;
    // These mirror a new voice's defaults, so the next Sync sends every field that differs from
    // them.
    sentClip_ = nullptr;
    sentLoop_ = false;
    sentVolume_ = kDefaultVoiceVolume;
    sentPitch_ = kDefaultVoicePitch;
    if (isActiveAndEnabled()) system_->Add(this);
    return &d;
}

// Runs from OnDestroy and again from the destructor; the second run finds system_ empty and
// touches no device.
void AudioSource::Release() {
    if (system_) {
        system_->Remove(this);
        system_->device().DestroyVoice(voice_);
    }
    system_.Reset();
    voice_ = {};
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::Warn("AudioSource on '{}': cannot {} while disabled or inactive", gameObject().name(), what);
    return false;
}

}  // namespace pl
