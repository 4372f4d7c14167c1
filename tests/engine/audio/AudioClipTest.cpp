/*
 * Loads WAV files built byte by byte and checks the resulting clip's layout, length and samples,
 * or the single error line logged when there is no clip. The file tests write into a directory of
 * their own and load from there, because a file's clip goes back to its file whenever samples are
 * wanted after a release. Clips made from samples in memory are checked against the same kind of
 * layout rules without touching the disk.
 */
#include "audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "LogCapture.h"
#include "WavBytes.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::WavBytes;
using test::WavFormat;

class AudioClipFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id are part of the path, so tests running at the same time don't
        // delete each other's files.
        dir_ = fs::temp_directory_path() /
               ("pl_audio_clip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const std::vector<std::byte>& bytes) {
        const fs::path p = dir_ / name;
        test::WriteFile(p, bytes);
        return p;
    }
    fs::path dir_;
};

// The extremes and a sign change catch byte-order and sign-extension slips.
const std::vector<int16_t> kMonoSamples = {0, 1, -1, 32767, -32768, 1234, -4321, 256};

TEST_F(AudioClipFile, LoadsMonoPcmWithItsLayoutAndSamples) {
    const fs::path p = Write("Snap.wav", WavBytes().Riff().Fmt({.sampleRate = 8000}).Data(kMonoSamples).Bytes());
    auto clip = AudioClip::Load(p);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Snap");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->frames(), kMonoSamples.size());
    // Eight mono frames at 8000 Hz last 0.001 s.
    EXPECT_FLOAT_EQ(clip->length(), 8.0f / 8000.0f);
    EXPECT_EQ(std::vector<int16_t>(clip->samples().begin(), clip->samples().end()), kMonoSamples);
}

// A file's clip holds no samples until a device asks, and lets them go after the device copied
// them; a clip made in memory keeps its own.
TEST_F(AudioClipFile, AFilesClipHoldsItsSamplesOnlyWhileADeviceNeedsThem) {
    const fs::path p = Write("Held.wav", WavBytes().Riff().Fmt({.sampleRate = 8000}).Data(kMonoSamples).Bytes());
    auto clip = AudioClip::Load(p);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->holdsSamples());
    // The frame count is known although no samples are held; asking for it must not load them.
    EXPECT_EQ(clip->frames(), kMonoSamples.size());
    EXPECT_EQ(std::vector<int16_t>(clip->samples().begin(), clip->samples().end()), kMonoSamples);
    EXPECT_TRUE(clip->holdsSamples());
    clip->ReleaseSamples();
    EXPECT_FALSE(clip->holdsSamples());
    // Asking again after a release reads the file anew, so the file has to stay in place for as
    // long as the clip is used.
    EXPECT_EQ(clip->samples()[3], 32767);

    auto made = AudioClip::FromSamples("Made", 8000, 1, kMonoSamples);
    ASSERT_TRUE(made);
    // Has no effect on a clip made in memory: there is no file to fetch the samples from again.
    made->ReleaseSamples();
    EXPECT_TRUE(made->holdsSamples());
}

TEST_F(AudioClipFile, StereoLengthCountsFramesNotSamples) {
    // 8820 samples in two channels are 4410 frames, which at 44100 Hz is 0.1 s; counting samples
    // instead would give 0.2 s.
    std::vector<int16_t> interleaved(2 * 4410);
    // Even positions hold the first channel and odd ones the second, with opposite signs so that
    // swapped channels show.
    for (size_t i = 0; i < interleaved.size(); ++i) interleaved[i] = static_cast<int16_t>(i % 2 ? -100 : 100);
    const fs::path p =
        Write("Wide.wav", WavBytes().Riff().Fmt({.channels = 2, .sampleRate = 44100}).Data(interleaved).Bytes());
    auto clip = AudioClip::Load(p);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 4410u);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->samples()[0], 100);
    EXPECT_EQ(clip->samples()[1], -100);
}

// Layouts that real encoders write: extra chunks before and between, odd-sized chunks with a
// pad byte, the extensible format header, data ahead of fmt.
TEST_F(AudioClipFile, WalksChunkLayoutsRealFilesUse) {
    // Tag 0xFFFE marks the extensible header, where the actual sample format stands in the
    // subformat field; here that field keeps the builder's default, which has to load as PCM.
    const WavFormat ext{.formatTag = 0xFFFE, .sampleRate = 11025};
    struct Case {
        const char* name;
        WavBytes wav;
        int rate;
    };
    // The 3-byte "fact" chunk takes up 4 bytes with its pad; a reader that ignored the pad would
    // look for the "data" header one byte early. Its own rate sets the extensible case apart,
    // while the others use the builder's 22050.
    const Case cases[] = {
        {"list_before_fmt", WavBytes().Riff().Chunk("LIST", 26).Fmt({}).Data(kMonoSamples), 22050},
        {"odd_chunk_padded", WavBytes().Riff().Fmt({}).Chunk("fact", 3).Data(kMonoSamples), 22050},
        {"extensible_pcm", WavBytes().Riff().Fmt(ext).Data(kMonoSamples), 11025},
        {"data_before_fmt", WavBytes().Riff().Data(kMonoSamples).Fmt({}), 22050},
        {"trailing_chunk", WavBytes().Riff().Fmt({}).Data(kMonoSamples).Chunk("id3 ", 10), 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Load(Write(std::string(c.name) + ".wav", c.wav.Bytes()));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(std::vector<int16_t>(clip->samples().begin(), clip->samples().end()), kMonoSamples);
    }
}

// Each broken file yields no clip and exactly one error line naming the file and the fault.
TEST_F(AudioClipFile, RejectsBrokenFilesWithOneErrorNamingFileAndFault) {
    // The cut cases depend on this file's layout: 12 bytes of RIFF header, the fmt chunk at byte
    // 12, the data chunk at byte 36 and its 16 bytes of samples from byte 44, 60 bytes in all.
    // Prefix(16) therefore ends inside the fmt chunk's header, and dropping the last 3 bytes
    // leaves 13 of the 16 sample bytes.
    const WavBytes good = WavBytes().Riff().Fmt({}).Data(kMonoSamples);
    struct Case {
        const char* name;
        std::function<std::vector<std::byte>()> bytes;  // empty: no file at all
        const char* fault;
    };
    // In the last case three 16-bit samples make 6 bytes, one and a half stereo frames of 4 bytes.
    const Case cases[] = {
        {"missing", nullptr, "cannot open"},
        {"empty", [] { return std::vector<std::byte>{}; }, "truncated header"},
        {"truncated_header", [&] { return good.Prefix(10); }, "truncated header"},
        {"cut_in_chunk_header", [&] { return good.Prefix(16); }, "truncated chunk header at byte 12"},
        {"wrong_magic", [] { return WavBytes().Riff("RIFX").Fmt({}).Data(kMonoSamples).Bytes(); },
         "starts with 'RIFX'"},
        {"not_wave", [] { return WavBytes().Riff("RIFF", "AVI ").Fmt({}).Data(kMonoSamples).Bytes(); },
         "type 'AVI '"},
        {"truncated_data", [&] { return good.Prefix(good.Bytes().size() - 3); },
         "'data' chunk at byte 36 declares 16 bytes but only 13 follow"},
        {"no_data", [] { return WavBytes().Riff().Fmt({}).Bytes(); }, "no 'data' chunk"},
        {"no_fmt", [] { return WavBytes().Riff().Data(kMonoSamples).Bytes(); }, "no 'fmt ' chunk"},
        {"short_fmt", [] { return WavBytes().Riff().Chunk("fmt ", 12).Data(kMonoSamples).Bytes(); },
         "'fmt ' chunk is 12 bytes"},
        {"float_samples", [] { return WavBytes().Riff().Fmt({.formatTag = 3, .bitsPerSample = 32}).Data(kMonoSamples).Bytes(); },
         "sample format 3"},
        {"extensible_float",
         [] { return WavBytes().Riff().Fmt({.formatTag = 0xFFFE, .subformat = 3}).Data(kMonoSamples).Bytes(); },
         "sample format 3"},
        {"8_bit", [] { return WavBytes().Riff().Fmt({.bitsPerSample = 8}).Data(kMonoSamples).Bytes(); },
         "8-bit samples"},
        {"six_channels", [] { return WavBytes().Riff().Fmt({.channels = 6}).Data(kMonoSamples).Bytes(); },
         "channel count 6"},
        {"zero_rate", [] { return WavBytes().Riff().Fmt({.sampleRate = 0}).Data(kMonoSamples).Bytes(); },
         "sample rate 0"},
        {"bad_block_align", [] { return WavBytes().Riff().Fmt({.blockAlign = 3}).Data(kMonoSamples).Bytes(); },
         "block align 3"},
        {"partial_frame",
         [] { return WavBytes().Riff().Fmt({.channels = 2}).Data({1, 2, 3}).Bytes(); },
         "not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir_ / (std::string(c.name) + ".wav");
        // The "missing" case has no function to call, so its path is never created.
        if (c.bytes) test::WriteFile(p, c.bytes());
        // A new capture for each case keeps the count of one error free of lines from earlier
        // cases.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(p), nullptr);
        const auto errors = log.Lines("error");
        // Must stop the test on a mismatch, because the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(p.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
}

TEST(AudioClipSamples, RejectsLayoutsTheDeviceCannotPlay) {
    struct Case {
        int rate, channels;
        size_t samples;
        bool ok;
    };
    // 101 samples don't divide into stereo frames. The 99 samples do divide by three, so that case
    // can fail only for its channel count, and the case with no channels has no samples either.
    const Case cases[] = {
        {22050, 1, 100, true}, {44100, 2, 100, true}, {22050, 2, 101, false},
        {22050, 3, 99, false}, {0, 1, 100, false},    {22050, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.samples);
        LogCapture log;
        auto clip = AudioClip::FromSamples("made", c.rate, c.channels, std::vector<int16_t>(c.samples));
        EXPECT_EQ(clip != nullptr, c.ok);
        // A refused layout gives no clip and one error; an accepted one logs none.
        EXPECT_EQ(log.Lines("error").size(), c.ok ? 0u : 1u);
    }
}

}  // namespace
}  // namespace pl
