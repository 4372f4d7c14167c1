/*
 * Turns 16-bit PCM WAV images into clips and decides when their samples sit in memory. Load reads
 * a file and decodes it once through FromWav, which checks it and fixes its rate, channels and
 * length, then drops the samples; the next call to samples() reads and decodes the file again. A
 * clip made directly by FromWav or FromSamples has no source file, so its samples are kept. Bad
 * input is logged and comes back as a null clip.
 */
#include "audio/AudioClip.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/Log.h"

namespace pl {
namespace {

constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // id, size
constexpr size_t kFmtMinBytes = 16;
// 16 basic bytes, a 2-byte extension size and 22 bytes of extension.
constexpr size_t kFmtExtensibleMinBytes = 40;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// After the 16 basic bytes come the extension size (2), valid bits (2) and channel mask (4): 16 +
// 2 + 2 + 4 = 24. The real format code is the first two bytes found there.
constexpr size_t kExtensibleSubformatOffset = 24;  // within the fmt chunk
constexpr int kBitsPerSample = 16;
constexpr int kMaxChannels = 2;

// Builds the value low byte first, so host byte order and pointer alignment don't matter: bytes
// 0x44 0xAC give 0xAC44, which is 44100. The caller must have checked that both bytes exist.
uint16_t ReadU16(const std::byte* p) {
    return static_cast<uint16_t>(std::to_integer<uint16_t>(p[0]) | (std::to_integer<uint16_t>(p[1]) << 8));
}
uint32_t ReadU32(const std::byte* p) {
    return std::to_integer<uint32_t>(p[0]) | (std::to_integer<uint32_t>(p[1]) << 8) |
           (std::to_integer<uint32_t>(p[2]) << 16) | (std::to_integer<uint32_t>(p[3]) << 24);
}
// A four-character code as text, with unprintable bytes escaped, for error lines.
std::string FourCC(const std::byte* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        auto c = std::to_integer<unsigned char>(p[i]);
        if (c >= 0x20 && c < 0x7F) s += static_cast<char>(c);
        else s += fmt::format("\\x{:02x}", c);
    }
    return s;
}
bool IsFourCC(const std::byte* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Parses a RIFF/WAVE image; on failure returns nothing and sets `error` to what is wrong.
std::optional<Decoded> DecodeWav(std::span<const std::byte> b, std::string& error) {
    // Has to come first: the two tag checks below read up to byte 11.
    if (b.size() < kRiffHeaderBytes) {
        error = fmt::format("truncated header: {} bytes, a WAV file needs at least {}", b.size(),
                            kRiffHeaderBytes);
        return std::nullopt;
    }
    if (!IsFourCC(&b[0], "RIFF")) {
        error = fmt::format("not a WAV file: starts with '{}', expected 'RIFF'", FourCC(&b[0]));
        return std::nullopt;
    }
    if (!IsFourCC(&b[8], "WAVE")) {
        error = fmt::format("RIFF file of type '{}', expected 'WAVE'", FourCC(&b[8]));
        return std::nullopt;
    }

    // Chunks are only collected during the walk and checked after it, so their order in the file
    // doesn't matter.
    std::span<const std::byte> fmtChunk, dataChunk;
    bool haveFmt = false, haveData = false;
    size_t pos = kRiffHeaderBytes;
    // pos can end one past the data when an odd-sized last chunk has no pad byte; the loop then
    // simply stops. Inside the loop pos is below the size, so the subtraction can't wrap.
    while (pos < b.size()) {
        if (b.size() - pos < kChunkHeaderBytes) {
            error = fmt::format("truncated chunk header at byte {}", pos);
            return std::nullopt;
        }
        const std::byte* head = &b[pos];
        const size_t size = ReadU32(head + 4);
        const size_t bodyAt = pos + kChunkHeaderBytes;
        const size_t remaining = b.size() - bodyAt;
        // The declared size is compared with what is left instead of being added to bodyAt first,
        // so a huge value can't overflow the check.
        if (size > remaining) {
            error = fmt::format("'{}' chunk at byte {} declares {} bytes but only {} follow (file truncated?)",
                                FourCC(head), pos, size, remaining);
            return std::nullopt;
        }
        // The first chunk of each kind wins; repeats and unknown chunks are stepped over.
        if (IsFourCC(head, "fmt ") && !haveFmt) {
            fmtChunk = b.subspan(bodyAt, size);
            haveFmt = true;
        } else if (IsFourCC(head, "data") && !haveData) {
            dataChunk = b.subspan(bodyAt, size);
            haveData = true;
        }
        // Chunks are word aligned: an odd-sized body is followed by one pad byte.
        pos = bodyAt + size + (size & 1u);
    }
    if (!haveFmt) {
        error = "no 'fmt ' chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no 'data' chunk";
        return std::nullopt;
    }
    // Covers the fixed fields read below, the last of which ends at byte 15.
    if (fmtChunk.size() < kFmtMinBytes) {
        error = fmt::format("'fmt ' chunk is {} bytes, needs at least {}", fmtChunk.size(), kFmtMinBytes);
        return std::nullopt;
    }

    uint16_t format = ReadU16(&fmtChunk[0]);
    const int channels = ReadU16(&fmtChunk[2]);
    const uint32_t rate = ReadU32(&fmtChunk[4]);
    const int blockAlign = ReadU16(&fmtChunk[12]);
    const int bits = ReadU16(&fmtChunk[14]);
    if (format == kFormatExtensible) {
        if (fmtChunk.size() < kFmtExtensibleMinBytes) {
            error = fmt::format("extensible 'fmt ' chunk is {} bytes, needs {}", fmtChunk.size(),
                                kFmtExtensibleMinBytes);
            return std::nullopt;
        }
        format = ReadU16(&fmtChunk[kExtensibleSubformatOffset]);
    }
    if (format != kFormatPcm) {
        error = fmt::format("unsupported sample format {} (only integer PCM is read)", format);
        return std::nullopt;
    }
    if (bits != kBitsPerSample) {
        error = fmt::format("unsupported {}-bit samples (only {}-bit PCM is read)", bits, kBitsPerSample);
        return std::nullopt;
    }
    if (channels < 1 || channels > kMaxChannels) {
        error = fmt::format("unsupported channel count {} (mono or stereo only)", channels);
        return std::nullopt;
    }
    // The rate is kept as an int, so a larger value would turn negative; zero would be a divisor
    // in AudioDevice::ClampTime.
    if (rate == 0 || rate > static_cast<uint32_t>(INT32_MAX)) {
        error = fmt::format("invalid sample rate {}", rate);
        return std::nullopt;
    }
    // Stereo gives 2 * 16 / 8 = 4 bytes per frame, mono 2.
    const int frameBytes = channels * kBitsPerSample / 8;
    if (blockAlign != frameBytes) {
        error = fmt::format("block align {} does not match {} channel(s) of {}-bit samples", blockAlign,
                            channels, kBitsPerSample);
        return std::nullopt;
    }
    // Whole frames guarantee that the sample count divides evenly by the channels, as the
    // constructor's frame count expects.
    if (dataChunk.size() % static_cast<size_t>(frameBytes) != 0) {
        error = fmt::format("'data' chunk of {} bytes is not a whole number of {}-byte frames",
                            dataChunk.size(), frameBytes);
        return std::nullopt;
    }

    Decoded d;
    d.sampleRate = static_cast<int>(rate);
    d.channels = channels;
    // Two bytes per sample over all channels: 1000 bytes of stereo become 500 samples, or 250
    // frames. An empty data chunk is accepted and gives a clip of zero frames.
    d.samples.resize(dataChunk.size() / 2);
    for (size_t i = 0; i < d.samples.size(); ++i)
        d.samples[i] = static_cast<int16_t>(ReadU16(&dataChunk[2 * i]));
    return d;
}


// CannotOpen is kept apart from Failed because Load adds the errno text only to the former.
enum class ReadResult { Read, CannotOpen, Failed };

// The whole file in one read (a character at a time was most of a clip's load).
ReadResult ReadFile(const std::filesystem::path& file, std::vector<char>& out) {
    // Opening at the end lets tellg give the size. An empty file still counts as Read, and
    // DecodeWav then refuses it for its missing header.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return ReadResult::CannotOpen;
    const std::streamoff size = in.tellg();
    if (size < 0) return ReadResult::Failed;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(out.data(), size)) return ReadResult::Failed;
    return ReadResult::Read;
}
}  // namespace

// channels must not be zero; both factories make sure of that. The frame count comes from the
// parameter's size, so frames_ has to be initialized before samples_ moves the vector away, and
// members are initialized in declaration order. frames_ stays valid after the samples are
// released.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<size_t>(channels)),
      samples_(std::move(samples)) {}

std::span<const int16_t> AudioClip::samples() const {
    // Reloads only when there should be samples and a file can supply them. Without the frames_
    // test, an empty clip would read its file again on every call.
    if (samples_.empty() && frames_ > 0 && !source_.empty()) {
        std::vector<char> raw;
        // If the file can't be opened raw stays empty, and DecodeWav supplies the error text for
        // the log.
        ReadFile(source_, raw);
        std::string error;
        std::optional<Decoded> d = DecodeWav(std::as_bytes(std::span(raw)), error);
        // The new samples must fit the stored length and channel count, which are not updated
        // here.
        if (d && d->samples.size() == frames_ * static_cast<size_t>(channels_) && d->channels == channels_) {
            samples_ = std::move(d->samples);
        } else {
            // Changed or gone since it was read: play silence of the same length.
            log::Error("audio clip '{}': {}", source_.string(), d ? "changed since it was read" : error);
            // The zeros also leave samples_ non-empty, so the file isn't tried again, nor the
            // error logged again, until the next release.
            samples_.assign(frames_ * static_cast<size_t>(channels_), 0);
        }
    }
    return samples_;
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
// Spans returned earlier by samples() dangle afterwards. A clip without a file keeps its samples,
// as nothing could restore them.
void AudioClip::ReleaseSamples() const {
    if (!source_.empty()) std::vector<int16_t>().swap(samples_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::vector<char> raw;
    switch (ReadFile(file, raw)) {
        case ReadResult::Read: break;
        case ReadResult::CannotOpen:
            log::Error("audio clip '{}': cannot open ({})", file.string(), std::strerror(errno));
            return nullptr;
        case ReadResult::Failed:
            log::Error("audio clip '{}': read failed", file.string());
            return nullptr;
    }
    // Errors name the full path while the clip takes the bare stem: "sfx/jump.wav" becomes "jump".
    auto clip = FromWav(std::as_bytes(std::span(raw)), file.string(), file.stem().string());
    if (clip) {
        // source_ must be set first, since ReleaseSamples does nothing for a clip without a file.
        clip->source_ = file;
        clip->ReleaseSamples();
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, std::string_view origin,
                                              std::string name) {
    std::string error;
    std::optional<Decoded> d = DecodeWav(bytes, error);
    if (!d) {
        log::Error("audio clip '{}': {}", origin, error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), d->sampleRate, d->channels, std::move(d->samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> interleaved) {
    // The channel test comes first so that the modulo never divides by zero. Five samples in two
    // channels are refused; an empty vector is accepted as a clip of zero frames.
    if (channels < 1 || channels > kMaxChannels || sampleRate <= 0 ||
        interleaved.size() % static_cast<size_t>(channels) != 0) {
        log::Error("audio clip '{}': cannot make a clip of {} samples, {} channel(s) at {} Hz", name,
                   interleaved.size(), channels, sampleRate);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(interleaved)));
}

}  // namespace pl
