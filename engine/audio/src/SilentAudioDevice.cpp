/*
 * Keeps the playback state of voices without producing sound. Calls only change flags and
 * positions; time passes in Update, which advances playing clips and counts down one-shots by dt
 * times the voice's pitch. One-shots live in a list apart from the voices, yet one paused flag
 * freezes both, which is why the play and pause queries look at the clip and the list together.
 */
#include "audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.h"

namespace pl {

VoiceId SilentAudioDevice::CreateVoice() {
    ++voiceCount_;
    return voices_.Insert(Voice{});
}

void SilentAudioDevice::DestroyVoice(VoiceId v) {
    // Erase fails for an unknown or already destroyed id, so destroying a voice twice does not
    // lower the count twice.
    if (!voices_.Erase(v)) return;
    --voiceCount_;
    RemoveOneShots(v);
}

void SilentAudioDevice::SetClip(VoiceId v, std::shared_ptr<const AudioClip> clip) {
    Voice* voice = voices_.Find(v);
    // Setting the clip the voice already has leaves its playback undisturbed.
    if (!voice || voice->clip == clip) return;
    voice->clip = std::move(clip);
    voice->clipPlaying = false;
    voice->time = 0.0f;
    // The pause survives a clip change only while one-shots remain to be held. Otherwise the stale
    // flag would freeze the next one-shot as soon as it was added.
    voice->paused = voice->paused && HasOneShots(v);
}

std::shared_ptr<const AudioClip> SilentAudioDevice::clip(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->clip : nullptr;
}

void SilentAudioDevice::SetLoop(VoiceId v, bool loop) {
    if (Voice* voice = voices_.Find(v)) voice->loop = loop;
}

bool SilentAudioDevice::loop(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice && voice->loop;
}

void SilentAudioDevice::SetVolume(VoiceId v, float volume) {
    if (Voice* voice = voices_.Find(v)) voice->volume = std::clamp(volume, kMinVoiceVolume, kMaxVoiceVolume);
}

float SilentAudioDevice::volume(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->volume : kDefaultVoiceVolume;
}

void SilentAudioDevice::SetPitch(VoiceId v, float pitch) {
    if (Voice* voice = voices_.Find(v)) voice->pitch = std::clamp(pitch, kMinVoicePitch, kMaxVoicePitch);
}

float SilentAudioDevice::pitch(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->pitch : kDefaultVoicePitch;
}

void SilentAudioDevice::Play(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice || !voice->clip) return;
    // Play on a paused voice resumes, and on a playing one restarts. At 2.0 s, a paused clip goes
    // on from 2.0 and a playing clip returns to 0. A stopped clip begins at its stored time, so a
    // SetTime made beforehand counts.
    const bool resumed = voice->paused;
    voice->paused = false;
    if (voice->clipPlaying && !resumed) voice->time = 0.0f;
    voice->clipPlaying = true;
}

void SilentAudioDevice::Pause(VoiceId v) {
    Voice* voice = voices_.Find(v);
    // Pausing a voice with nothing to play is ignored, so sounds started later do not begin
    // frozen.
    if (voice && (voice->clipPlaying || HasOneShots(v))) voice->paused = true;
}

void SilentAudioDevice::UnPause(VoiceId v) {
    if (Voice* voice = voices_.Find(v)) voice->paused = false;
}

void SilentAudioDevice::Stop(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    voice->clipPlaying = false;
    voice->paused = false;
    voice->time = 0.0f;
    RemoveOneShots(v);
}

bool SilentAudioDevice::isPlaying(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice && !voice->paused && (voice->clipPlaying || HasOneShots(v));
}

bool SilentAudioDevice::isPaused(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice && voice->paused && (voice->clipPlaying || HasOneShots(v));
}

float SilentAudioDevice::time(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->time : 0.0f;
}

void SilentAudioDevice::SetTime(VoiceId v, float seconds) {
    Voice* voice = voices_.Find(v);
    if (voice && voice->clip) voice->time = ClampTime(*voice->clip, seconds);
}

void SilentAudioDevice::PlayOneShot(VoiceId v, std::shared_ptr<const AudioClip> clip, float /*volumeScale*/) {
    if (!voices_.Find(v) || !clip) return;
    // New one-shots go to the back, so the front entry is the oldest and gives way when the list
    // is full.
    if (oneShots_.size() >= static_cast<size_t>(kMaxOneShots)) oneShots_.erase(oneShots_.begin());
    // Read before the push, because the clip pointer is moved from there and is empty afterwards.
    const float length = clip->length();
    oneShots_.push_back({v, std::move(clip), length});
}

void SilentAudioDevice::SetListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, kMinListenerVolume, kMaxListenerVolume); }

void SilentAudioDevice::Update(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    voices_.ForEach([dt](Voice& voice) {
        if (!voice.clipPlaying || voice.paused) return;
        voice.time += dt * voice.pitch;
        // The clip is set whenever clipPlaying is true: Play requires one, and SetClip clears the
        // flag when it swaps clips.
        const float length = voice.clip->length();
        if (voice.time < length) return;
        if (voice.loop && length > 0.0f) {
            // Keeps the overshoot so loops stay in step: with length 2.0, a time of 2.2 becomes
            // 0.2. The length test above avoids fmod by zero, which gives NaN.
            voice.time = std::fmod(voice.time, length);
        } else {
            voice.clipPlaying = false;
            voice.time = 0.0f;
        }
    });
    for (OneShot& shot : oneShots_) {
        const Voice* owner = voices_.Find(shot.owner);
        // Uses the owner's current pitch, so a one-shot of 1.0 s at pitch 2 lasts 0.5 s of
        // updates.
        if (owner && !owner->paused) shot.remaining -= dt * owner->pitch;
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0f; });
}

bool SilentAudioDevice::HasOneShots(VoiceId v) const {
    return std::any_of(oneShots_.begin(), oneShots_.end(), [v](const OneShot& s) { return s.owner == v; });
}

void SilentAudioDevice::RemoveOneShots(VoiceId v) {
    std::erase_if(oneShots_, [v](const OneShot& s) { return s.owner == v; });
}

}  // namespace pl
