// The silent backend's clock: it moves only with Update(dt), scaled by pitch, and ends or wraps
// clips exactly where a real device would.
#include "audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

#include "TestClips.h"
#include "audio/AudioClip.h"

namespace pl {
namespace {

using test::ClipOfLength;

class SilentDevice : public ::testing::Test {
protected:
    void SetUp() override { v = device.CreateVoice(); }
    void Run(float seconds, int steps) {
        for (int i = 0; i < steps; ++i) device.Update(seconds / static_cast<float>(steps));
    }
    SilentAudioDevice device;
    VoiceId v;
};

TEST_F(SilentDevice, TimeAdvancesByFrameTimeTimesPitch) {
    struct Case {
        float pitch, elapsed, expected;
    };
    const Case cases[] = {{1.0f, 0.75f, 0.75f}, {2.0f, 0.75f, 1.5f}, {0.5f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.0f}};
    device.SetClip(v, ClipOfLength(10.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        device.Stop(v);
        device.SetPitch(v, c.pitch);
        device.Play(v);
        Run(c.elapsed, 3);
        EXPECT_NEAR(device.time(v), c.expected, 1e-5f);
        EXPECT_TRUE(device.isPlaying(v));
    }
    device.SetPitch(v, 1.0f);
    device.Update(0.0f);
    device.Update(-1.0f);  // a clock never runs backwards
    EXPECT_NEAR(device.time(v), 0.0f, 1e-5f);
}

TEST_F(SilentDevice, NonLoopingClipEndsWhenItsLengthHasPlayed) {
    device.SetClip(v, ClipOfLength(1.0f));
    device.SetPitch(v, 2.0f);
    device.Play(v);
    device.Update(0.4375f);  // 0.875 s of clip
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_FLOAT_EQ(device.time(v), 0.875f);
    device.Update(0.0625f);  // exactly at the end
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_FLOAT_EQ(device.time(v), 0.0f);
    device.Update(1.0f);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST_F(SilentDevice, LoopingClipWrapsAndKeepsPlaying) {
    device.SetClip(v, ClipOfLength(1.0f));
    device.SetLoop(v, true);
    device.Play(v);
    device.Update(2.3f);  // one long frame wraps more than once
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.time(v), 0.3f, 1e-4f);
    device.SetLoop(v, false);  // turning loop off lets the current pass finish
    device.Update(0.69f);
    EXPECT_TRUE(device.isPlaying(v));
    device.Update(0.02f);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST_F(SilentDevice, PausedVoiceAndItsOneShotsHoldStill) {
    device.SetClip(v, ClipOfLength(2.0f));
    device.Play(v);
    device.PlayOneShot(v, ClipOfLength(0.5f));
    device.Update(0.25f);
    device.Pause(v);
    device.Update(5.0f);
    EXPECT_NEAR(device.time(v), 0.25f, 1e-5f);
    EXPECT_EQ(device.oneShotCount(), 1u);
    device.UnPause(v);
    device.Update(0.25f);
    EXPECT_NEAR(device.time(v), 0.5f, 1e-5f);
    EXPECT_EQ(device.oneShotCount(), 0u);  // 0.5 s of one-shot played in all
}

TEST_F(SilentDevice, OneShotKeepsTheVoicePlayingUntilItEnds) {
    device.SetPitch(v, 2.0f);
    device.PlayOneShot(v, ClipOfLength(1.0f));
    device.PlayOneShot(v, ClipOfLength(0.5f));
    device.Update(0.125f);
    EXPECT_EQ(device.oneShotCount(), 2u);
    device.Update(0.125f);  // the short one is done at pitch 2
    EXPECT_EQ(device.oneShotCount(), 1u);
    EXPECT_TRUE(device.isPlaying(v));
    device.Update(0.25f);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST_F(SilentDevice, OneShotsBeyondTheLimitReplaceTheOldest) {
    const VoiceId other = device.CreateVoice();
    device.PlayOneShot(other, ClipOfLength(5.0f));  // the oldest
    for (int i = 1; i < kMaxOneShots; ++i) device.PlayOneShot(v, ClipOfLength(5.0f));
    EXPECT_TRUE(device.isPlaying(other));
    device.PlayOneShot(v, ClipOfLength(5.0f));
    EXPECT_EQ(device.oneShotCount(), static_cast<size_t>(kMaxOneShots));
    EXPECT_FALSE(device.isPlaying(other));
    device.DestroyVoice(v);  // its one-shots go with it
    EXPECT_EQ(device.oneShotCount(), 0u);
}

}  // namespace
}  // namespace pl
