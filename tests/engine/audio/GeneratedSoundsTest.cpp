// The sounds the build renders from tools/sounds: each is where the game looks for it, in the
// format we ship, audible, about as long as its job needs, and the loops join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "audio/AudioClip.h"

namespace pl {
namespace {

constexpr int kShippedRate = 22050;
constexpr float kFullScale = 32768.0f;
constexpr float kMinPeak = 0.25f;  // of full scale: clearly audible after normalising
// At the loop point the first sample must be close to the last...
constexpr float kMaxJoinGap = 0.05f;
// ...and continue the waveform's slope: predicted from the last two samples, the first one
// may miss by no more than this (a click is a jump the slope does not explain).
constexpr float kMaxJoinMiss = 0.01f;

struct Expected {
    const char* name;
    float minLength, maxLength;  // seconds
    bool loops;
};

const Expected kClips[] = {
    {"XiShang1", 0.08f, 0.4f, false},    {"XiShang2", 0.08f, 0.4f, false},
    {"ClickBtn", 0.03f, 0.2f, false},    {"SuccessDlower", 0.8f, 1.3f, false},
    {"Failure", 0.55f, 0.9f, false},     {"Option", 0.9f, 1.1f, true},
    {"ClickBtnUI", 0.02f, 0.12f, false}, {"CoinExplore", 0.3f, 1.0f, false},
    {"CoinCollect", 0.2f, 0.8f, false},  {"PopSkin", 0.2f, 0.6f, false},
    {"AddProgress", 0.03f, 0.2f, false}, {"PayCoin", 0.4f, 1.1f, false},
    {"bgm_main", 15.0f, 30.0f, true},    {"bgm_claw", 8.0f, 30.0f, true},
    {"bgm_home", 15.0f, 30.0f, true},
};

float Sample(const AudioClip& clip, size_t i) { return static_cast<float>(clip.samples()[i]) / kFullScale; }

TEST(GeneratedSounds, EveryClipIsBuiltAudibleAndAboutAsLongAsItsJob) {
    const std::filesystem::path dir = std::filesystem::path(PLUMBLINE_BINARY_DIR) / "assets" / "Audio";
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        auto clip = AudioClip::Load(dir / (std::string(e.name) + ".wav"));
        ASSERT_TRUE(clip) << "not built: " << (dir / e.name).string() << ".wav";
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), kShippedRate);
        EXPECT_GE(clip->length(), e.minLength);
        EXPECT_LE(clip->length(), e.maxLength);

        const auto s = clip->samples();
        const int peak = std::transform_reduce(s.begin(), s.end(), 0, [](int a, int b) { return std::max(a, b); },
                                               [](int16_t x) { return std::abs(static_cast<int>(x)); });
        EXPECT_GE(static_cast<float>(peak) / kFullScale, kMinPeak);

        if (!e.loops) continue;
        const size_t n = clip->frames();
        ASSERT_GE(n, 2u);
        const float first = Sample(*clip, 0), last = Sample(*clip, n - 1), beforeLast = Sample(*clip, n - 2);
        EXPECT_LE(std::abs(first - last), kMaxJoinGap) << "first " << first << ", last " << last;
        const float predicted = last + (last - beforeLast);
        EXPECT_LE(std::abs(first - predicted), kMaxJoinMiss) << "first " << first << ", predicted " << predicted;
    }
}

}  // namespace
}  // namespace pl
