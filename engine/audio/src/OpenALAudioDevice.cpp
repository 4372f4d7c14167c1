/*
 * Plays voices and one-shots through OpenAL. A voice owns one source for its clip, while a
 * one-shot borrows a source that goes back to idleSources_ when it ends. Clips share one OpenAL
 * buffer each through buffers_, which doesn't keep them alive. Playing state and position are read
 * back from OpenAL; paused and startTime hold what a source alone can't tell, namely a pause
 * across a voice and its one-shots and a position set before playing. Update must be called
 * regularly to reclaim finished one-shots.
 */
#include "OpenALAudioDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "audio/AudioClip.h"
#include "base/Log.h"

namespace pl {

namespace {

// OpenAL Soft reads its log level from the environment at its first call; 0 prints nothing.
constexpr const char* kOpenALLogLevelEnv = "ALSOFT_LOGLEVEL";
constexpr const char* kOpenALSilentLevel = "0";
// The ALSA library OpenAL Soft loads for output prints its own errors to stderr unless it is
// given a handler.
constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kAlsaSetHandler = "snd_lib_error_set_handler";
constexpr size_t kAlsaLineCapacity = 512;

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

void AlsaErrorToDebugLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    // ALSA passes printf-style arguments, so the text is formatted here before it reaches the
    // logger. Longer messages are cut to 511 characters plus the terminator.
    char text[kAlsaLineCapacity];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    log::Debug("audio: ALSA {}:{} ({}): {} (error {})", file ? file : "?", line, function ? function : "?", text, err);
}

// Without sound hardware, OpenAL Soft and ALSA print a dozen lines of their own while probing
// for a device; the game's single line says what happened. Their lines go to the debug log.
void QuietDriverLogs() {
    // The static initializer runs the lambda once per process, however many devices are opened.
    static const bool quieted = [] {
        // With debug logging on, OpenAL Soft's own level is left as it is. Not overwriting also
        // respects a level the user has set.
        if (!spdlog::default_logger_raw()->should_log(spdlog::level::debug))
            setenv(kOpenALLogLevelEnv, kOpenALSilentLevel, /*overwrite=*/0);
        // Kept open for the life of the process: OpenAL Soft opens the same library, and the
        // handler set here must stay installed in it.
        if (void* alsa = dlopen(kAlsaLibrary, RTLD_LAZY | RTLD_LOCAL))
            if (auto set = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, kAlsaSetHandler))) set(&AlsaErrorToDebugLog);
        return true;
    }();
    (void)quieted;
}

}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::TryOpen() {
    // Must precede the first OpenAL call, when the log level is read.
    QuietDriverLogs();
    // Null asks for the default output device.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log::Debug("audio: no OpenAL output device could be opened");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        log::Warn("audio: OpenAL device '{}' opened but no context could be made current",
                  alcGetString(device, ALC_DEVICE_SPECIFIER));
        // A device can't be closed while it still has a context, so the context goes first.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    log::Info("audio: OpenAL output on '{}'", alcGetString(device, ALC_DEVICE_SPECIFIER));
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(device, context));
}

OpenALAudioDevice::OpenALAudioDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    // Needs the current context that TryOpen has just set up.
    alListenerf(AL_GAIN, listenerVolume_);
}

// Sources are deleted before buffers, since OpenAL refuses to delete a buffer still attached to a
// source. All of that needs the context, which is therefore detached and destroyed afterwards, and
// the device is closed last.
OpenALAudioDevice::~OpenALAudioDevice() {
    voices_.ForEach([](Voice& voice) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    });
    for (OneShot& shot : oneShots_) {
        alSourceStop(shot.source);
        alDeleteSources(1, &shot.source);
    }
    if (!idleSources_.empty()) alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

VoiceId OpenALAudioDevice::CreateVoice() {
    const ALuint source = NewSource();
    if (!source) {
        log::Warn("audio: OpenAL has no more sources; the new voice stays silent");
        return {};
    }
    Voice voice;
    voice.source = source;
    return voices_.Insert(std::move(voice));
}

void OpenALAudioDevice::DestroyVoice(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    alSourceStop(voice->source);
    alDeleteSources(1, &voice->source);
    voices_.Erase(v);
    // One-shots are matched by id alone, so this works although the voice is already erased.
    RemoveOneShots(v);
}

void OpenALAudioDevice::SetClip(VoiceId v, std::shared_ptr<const AudioClip> clip) {
    Voice* voice = voices_.Find(v);
    // Setting the same clip again must not interrupt it.
    if (!voice || voice->clip == clip) return;
    // A source's buffer can only change while it is stopped.
    alSourceRewind(voice->source);
    const ALuint buffer = clip ? BufferFor(clip) : 0;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    // If OpenAL refused the data the voice is left without a clip, and Play then does nothing.
    voice->clip = buffer ? std::move(clip) : nullptr;
    voice->startTime = 0.0f;
    // The voice's own source was just rewound, so the voice stays paused only if one of its
    // one-shots still is.
    voice->paused = voice->paused && AnyOneShot(v, AL_PAUSED);
}

std::shared_ptr<const AudioClip> OpenALAudioDevice::clip(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->clip : nullptr;
}

void OpenALAudioDevice::SetLoop(VoiceId v, bool loop) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    voice->loop = loop;
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioDevice::loop(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice && voice->loop;
}

void OpenALAudioDevice::SetVolume(VoiceId v, float volume) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    voice->volume = std::clamp(volume, kMinVoiceVolume, kMaxVoiceVolume);
    alSourcef(voice->source, AL_GAIN, voice->volume);
    // One-shots follow the voice but keep their own scale: volume 0.5 with scale 0.8 gives a gain
    // of 0.4.
    for (const OneShot& shot : oneShots_)
        if (shot.owner == v) alSourcef(shot.source, AL_GAIN, voice->volume * shot.volumeScale);
}

float OpenALAudioDevice::volume(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->volume : kDefaultVoiceVolume;
}

void OpenALAudioDevice::SetPitch(VoiceId v, float pitch) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    voice->pitch = std::clamp(pitch, kMinVoicePitch, kMaxVoicePitch);
    alSourcef(voice->source, AL_PITCH, voice->pitch);
    for (const OneShot& shot : oneShots_)
        if (shot.owner == v) alSourcef(shot.source, AL_PITCH, voice->pitch);
}

float OpenALAudioDevice::pitch(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    return voice ? voice->pitch : kDefaultVoicePitch;
}

// A paused clip continues where it was, a playing one restarts from the beginning, and a stopped
// one starts at startTime. If only one-shots were paused, they resume and the clip starts as well.
void OpenALAudioDevice::Play(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice || !voice->clip) return;
    const bool resumed = voice->paused;
    // Also clears the paused flag, without which isPlaying would keep answering false.
    if (resumed) UnPause(v);
    const ALint state = State(voice->source);
    if (state == AL_PLAYING && resumed) return;
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourceRewind(voice->source);
    } else if (voice->startTime > 0.0f) {
        alSourcef(voice->source, AL_SEC_OFFSET, voice->startTime);
    }
    // Used once: after SetTime(2) on a stopped voice, the first Play starts at 2 s and later ones
    // at 0.
    voice->startTime = 0.0f;
    alSourcePlay(voice->source);
}

void OpenALAudioDevice::Pause(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    // The flag is set only when something was really sounding, so pausing an idle voice changes
    // nothing.
    if (State(voice->source) == AL_PLAYING) {
        alSourcePause(voice->source);
        voice->paused = true;
    }
    for (const OneShot& shot : oneShots_) {
        if (shot.owner == v && State(shot.source) == AL_PLAYING) {
            alSourcePause(shot.source);
            voice->paused = true;
        }
    }
}

void OpenALAudioDevice::UnPause(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice || !voice->paused) return;
    voice->paused = false;
    if (State(voice->source) == AL_PAUSED) alSourcePlay(voice->source);
    for (const OneShot& shot : oneShots_)
        if (shot.owner == v && State(shot.source) == AL_PAUSED) alSourcePlay(shot.source);
}

void OpenALAudioDevice::Stop(VoiceId v) {
    Voice* voice = voices_.Find(v);
    if (!voice) return;
    // Rewinding takes the source to its initial state from playing or paused alike, with its
    // offset back at 0.
    alSourceRewind(voice->source);
    voice->paused = false;
    voice->startTime = 0.0f;
    RemoveOneShots(v);
}

bool OpenALAudioDevice::isPlaying(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    if (!voice || voice->paused) return false;
    return State(voice->source) == AL_PLAYING || AnyOneShot(v, AL_PLAYING);
}

bool OpenALAudioDevice::isPaused(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    // The flag alone isn't enough: a paused one-shot can be dropped by TakeOneShotSource to make
    // room, leaving nothing paused behind it.
    return voice && voice->paused && (State(voice->source) == AL_PAUSED || AnyOneShot(v, AL_PAUSED));
}

float OpenALAudioDevice::time(VoiceId v) const {
    const Voice* voice = voices_.Find(v);
    if (!voice) return 0.0f;
    const ALint state = State(voice->source);
    // A source that isn't running has no useful offset, so this reports where the next Play will
    // start: 0 unless SetTime chose another position.
    if (state != AL_PLAYING && state != AL_PAUSED) return voice->startTime;
    ALfloat seconds = 0.0f;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioDevice::SetTime(VoiceId v, float seconds) {
    Voice* voice = voices_.Find(v);
    if (!voice || !voice->clip) return;
    const float t = ClampTime(*voice->clip, seconds);
    // A running or paused source can be moved directly; otherwise the position waits for Play.
    const ALint state = State(voice->source);
    if (state == AL_PLAYING || state == AL_PAUSED) alSourcef(voice->source, AL_SEC_OFFSET, t);
    else voice->startTime = t;
}

void OpenALAudioDevice::PlayOneShot(VoiceId v, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Voice* voice = voices_.Find(v);
    if (!voice || !clip) return;
    // The buffer is fetched before a source is taken, so a rejected clip neither cuts off another
    // one-shot nor loses a source.
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    const ALuint source = TakeOneShotSource();
    if (!source) return;
    volumeScale = std::max(volumeScale, 0.0f);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, voice->volume * volumeScale);
    alSourcef(source, AL_PITCH, voice->pitch);
    alSourcePlay(source);
    // OpenAL ignores a pause on a source that hasn't started, hence play first and then pause. The
    // one-shot then waits for UnPause with the rest of the voice.
    if (voice->paused) alSourcePause(source);
    oneShots_.push_back({v, source, std::move(clip), volumeScale});
}

void OpenALAudioDevice::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, kMinListenerVolume, kMaxListenerVolume);
    alListenerf(AL_GAIN, listenerVolume_);
}

void OpenALAudioDevice::Update(float /*dt*/) {
    // OpenAL keeps its own clock; all that is left is handing finished one-shots' sources back.
    for (OneShot& shot : oneShots_)
        if (State(shot.source) == AL_STOPPED) ReleaseOneShot(shot);
    // ReleaseOneShot zeroes the source, which marks the entries to drop; erasing inside the loop
    // would invalidate the iteration.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.source == 0; });
}

// Returns the clip's shared buffer, creating it on first use, or 0 if OpenAL refuses the data. The
// map is keyed by address, which a new clip can reuse after the old one is freed, so the stored
// weak reference must confirm that it is the same clip.
ALuint OpenALAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (it->second.clip.lock() == clip) return it->second.id;
        // Same address, different clip: the old one is gone and so is every use of its buffer.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    ReleaseExpiredBuffers();
    // Clears any earlier error, so the check below reports only on this upload.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // For a clip loaded from a file this may read and decode it again, as its samples are dropped
    // after loading and after each upload.
    const auto samples = clip->samples();
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        log::Error("audio clip '{}': OpenAL rejected its data ({})", clip->name(), alGetString(err));
        if (id) alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    clip->ReleaseSamples();  // OpenAL keeps its own copy
    return id;
}

void OpenALAudioDevice::ReleaseExpiredBuffers() {
    // A clip that expired has no voice or one-shot left holding it, so its buffer is detached.
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

ALuint OpenALAudioDevice::TakeOneShotSource() {
    // At the limit the oldest one-shot is cut off. Its source lands in idleSources_ and is handed
    // straight out below, so no new one is needed.
    if (oneShots_.size() >= static_cast<size_t>(kMaxOneShots)) {
        ReleaseOneShot(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    if (!idleSources_.empty()) {
        const ALuint source = idleSources_.back();
        idleSources_.pop_back();
        return source;
    }
    return NewSource();
}

// Stops the source before detaching its buffer, which OpenAL doesn't allow while playing, and lets
// go of the clip last because the buffer may be deleted once the clip expires. The entry stays in
// oneShots_ with source 0, and the caller must erase it. Gain and pitch keep their old values
// until PlayOneShot sets them.
void OpenALAudioDevice::ReleaseOneShot(OneShot& shot) {
    alSourceRewind(shot.source);
    alSourcei(shot.source, AL_BUFFER, 0);
    idleSources_.push_back(shot.source);
    shot.source = 0;
    shot.clip.reset();
}

void OpenALAudioDevice::RemoveOneShots(VoiceId v) {
    for (OneShot& shot : oneShots_)
        if (shot.owner == v) ReleaseOneShot(shot);
    std::erase_if(oneShots_, [](const OneShot& s) { return s.source == 0; });
}

bool OpenALAudioDevice::AnyOneShot(VoiceId v, ALint state) const {
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return s.owner == v && State(s.source) == state; });
}

ALint OpenALAudioDevice::State(ALuint source) {
    // Stands as the answer if the query fails, so such a source counts as neither playing nor
    // paused.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Returns 0 on failure, which is never a source name. The first alGetError discards older errors
// that would otherwise look like a failure here.
ALuint OpenALAudioDevice::NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Everything the game plays is flat 2D sound: keep sources at the listener, no falloff.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // With a relative position, zero means exactly at the listener.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

}  // namespace pl
