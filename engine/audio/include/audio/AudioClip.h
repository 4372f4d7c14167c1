#pragma once
// Decoded sound data: interleaved 16-bit PCM, mono or stereo, at the rate it was recorded.
// Clips are immutable once made and shared between the sources that play them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

class AudioClip {
public:
    // Reads a 16-bit PCM WAV file. A missing or malformed file logs one error line naming the
    // file and the fault and returns nullptr. The clip is named after the file's stem. A file's
    // clip keeps only its layout: its samples are read again when a device asks for them (a run
    // without sound never holds them), and a device that copied them lets them go.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // Decodes WAV bytes already in memory; `origin` names them in the error line.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> bytes, std::string_view origin,
                                              std::string name);
    // Wraps interleaved samples made in code. Returns nullptr (and logs) if the layout is not
    // one the engine plays: 1 or 2 channels, a positive rate, whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> interleaved);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Number of sample frames (one sample per channel each).
    size_t frames() const { return frames_; }
    // Duration in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    // Interleaved samples, frames() * channels() of them (a file's clip reads its file here).
    std::span<const int16_t> samples() const;
    // Frees a file's clip's samples once a device holds its own copy; a clip made in memory keeps them.
    void ReleaseSamples() const;
    // True while the samples are held in memory.
    bool holdsSamples() const { return !samples_.empty() || frames_ == 0; }

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    std::filesystem::path source_;  // the WAV file of a loaded clip
    mutable std::vector<int16_t> samples_;
};

}  // namespace pl
