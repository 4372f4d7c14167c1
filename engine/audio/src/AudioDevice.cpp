/*
 * Picks the output backend: a caller's explicit choice beats the environment variable, and OpenAL
 * is tried unless silence was chosen. The silent device is the fallback, so Open still yields a
 * device on a machine without sound.
 */
#include "audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "OpenALAudioDevice.h"
#include "audio/AudioClip.h"
#include "audio/SilentAudioDevice.h"
#include "base/Log.h"

namespace pl {
namespace {

// The backend the environment asks for when the caller leaves the choice open; a value we do
// not know is reported and ignored.
AudioBackend BackendFromEnv(AudioBackend requested) {
    if (requested != AudioBackend::Auto) return requested;
    const char* raw = std::getenv(kAudioBackendEnv);
    // Unset and empty are treated alike, without a warning.
    if (!raw || !*raw) return requested;
    const std::string value = raw;
    if (value == "silent") return AudioBackend::Silent;
    if (value == "openal") return AudioBackend::OpenAL;
    if (value == "auto") return AudioBackend::Auto;
    log::Warn("audio: {}='{}' is not one of silent, openal, auto; ignoring it", kAudioBackendEnv, value);
    return requested;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioBackend requested) {
    const AudioBackend backend = BackendFromEnv(requested);
    // An explicit OpenAL request takes this path too, so it can also end up silent.
    if (backend != AudioBackend::Silent) {
        if (auto device = OpenALAudioDevice::TryOpen()) return device;
        log::Info("audio: using the silent backend");
    }
    return std::make_unique<SilentAudioDevice>();
}

// Limits a position to the start of the last frame: 44100 frames at 44100 Hz allow at most
// 44099/44100 s. An empty clip gives 0.
float AudioDevice::ClampTime(const AudioClip& clip, float seconds) {
    const size_t frames = clip.frames();
    const float lastFrameStart =
        frames > 0 ? static_cast<float>(frames - 1) / static_cast<float>(clip.sampleRate()) : 0.0f;
    return std::clamp(seconds, 0.0f, lastFrameStart);
}

}  // namespace pl
