// Behaviour both backends must show alike. The OpenAL cases run on OpenAL Soft's null output,
// which plays in real time without hardware; they skip where OpenAL cannot open even that.
#include "audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "LogCapture.h"
#include "ScopedEnv.h"
#include "TestClips.h"
#include "audio/AudioClip.h"

namespace pl {

// Names the backend in test output instead of its bytes.
void PrintTo(AudioBackend b, std::ostream* os) {
    *os << (b == AudioBackend::Silent ? "silent" : b == AudioBackend::OpenAL ? "openal" : "auto");
}

namespace {

using test::ClipOfLength;
using test::ScopedEnv;

// OpenAL Soft reads its driver list once, at its first call; a developer may still point it at
// a real device by setting the variable before running.
const bool kNullOpenAL = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

// Long enough that nothing ends on its own while a contract case runs.
constexpr float kLongClip = 30.0f;
constexpr float kTimeTolerance = 1e-3f;
// How far OpenAL Soft's mixer may run ahead of real time (a few of its update periods).
constexpr float kMixAhead = 0.25f;

// The most a voice's time can have moved while it played since this was made: the real time
// that has passed, however long a loaded machine kept the test waiting, plus the mixer's lead.
class PlayedAtMost {
public:
    float Seconds() const {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count() + kMixAhead;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class AudioDeviceContract : public ::testing::TestWithParam<AudioBackend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kNullOpenAL);
        device = AudioDevice::Open(GetParam());
        ASSERT_TRUE(device);
        if (GetParam() == AudioBackend::OpenAL && device->backendName() != "openal")
            GTEST_SKIP() << "OpenAL could not open an output device here";
        v = device->CreateVoice();
        ASSERT_TRUE(device->IsValid(v));
    }
    std::unique_ptr<AudioDevice> device;
    VoiceId v;
    std::shared_ptr<AudioClip> clip = ClipOfLength(kLongClip);
};

TEST_P(AudioDeviceContract, NewVoiceIsStoppedWithDefaults) {
    EXPECT_EQ(device->clip(v), nullptr);
    EXPECT_FALSE(device->loop(v));
    EXPECT_FLOAT_EQ(device->volume(v), kDefaultVoiceVolume);
    EXPECT_FLOAT_EQ(device->pitch(v), kDefaultVoicePitch);
    EXPECT_FALSE(device->isPlaying(v));
    EXPECT_FALSE(device->isPaused(v));
    EXPECT_FLOAT_EQ(device->time(v), 0.0f);
    device->Play(v);  // no clip: nothing to play
    EXPECT_FALSE(device->isPlaying(v));
}

TEST_P(AudioDeviceContract, PauseHoldsPositionAndBothUnPauseAndPlayResume) {
    device->SetClip(v, clip);
    device->Play(v);
    EXPECT_TRUE(device->isPlaying(v));

    device->Pause(v);
    EXPECT_FALSE(device->isPlaying(v));
    EXPECT_TRUE(device->isPaused(v));
    device->SetTime(v, 2.0f);
    EXPECT_NEAR(device->time(v), 2.0f, kTimeTolerance);

    device->UnPause(v);
    EXPECT_TRUE(device->isPlaying(v));
    EXPECT_GE(device->time(v), 2.0f - kTimeTolerance);

    device->Pause(v);
    device->SetTime(v, 5.0f);
    const PlayedAtMost played;
    device->Play(v);  // resumes, does not restart
    EXPECT_TRUE(device->isPlaying(v));
    EXPECT_GE(device->time(v), 5.0f - kTimeTolerance);
    EXPECT_LT(device->time(v), 5.0f + played.Seconds());
}

TEST_P(AudioDeviceContract, PlayRestartsAPlayingVoiceAndStopRewinds) {
    device->SetClip(v, clip);
    device->Play(v);
    device->SetTime(v, 10.0f);
    const PlayedAtMost played;
    device->Play(v);
    EXPECT_TRUE(device->isPlaying(v));
    EXPECT_LT(device->time(v), played.Seconds());

    device->SetTime(v, 10.0f);
    device->Stop(v);
    EXPECT_FALSE(device->isPlaying(v));
    EXPECT_FALSE(device->isPaused(v));
    EXPECT_FLOAT_EQ(device->time(v), 0.0f);
    device->UnPause(v);  // nothing was paused
    EXPECT_FALSE(device->isPlaying(v));
}

TEST_P(AudioDeviceContract, StoppedVoiceStartsWhereItsTimeWasSet) {
    device->SetClip(v, clip);
    device->SetTime(v, 4.0f);
    EXPECT_NEAR(device->time(v), 4.0f, kTimeTolerance);
    EXPECT_FALSE(device->isPlaying(v));
    const PlayedAtMost played;
    device->Play(v);
    EXPECT_GE(device->time(v), 4.0f - kTimeTolerance);
    EXPECT_LT(device->time(v), 4.0f + played.Seconds());
}

TEST_P(AudioDeviceContract, ChangingTheClipStopsAndRewinds) {
    device->SetClip(v, clip);
    device->Play(v);
    device->SetTime(v, 3.0f);
    auto other = ClipOfLength(kLongClip, "other");
    device->SetClip(v, other);
    EXPECT_EQ(device->clip(v), other);
    EXPECT_FALSE(device->isPlaying(v));
    EXPECT_FLOAT_EQ(device->time(v), 0.0f);

    device->Play(v);
    device->SetClip(v, other);  // the same clip again changes nothing
    EXPECT_TRUE(device->isPlaying(v));
}

TEST_P(AudioDeviceContract, SettingsAreClampedToTheirRanges) {
    device->SetClip(v, clip);
    struct Case {
        float set, volume, pitch;
    };
    for (const Case& c : {Case{2.0f, kMaxVoiceVolume, 2.0f}, Case{-1.0f, kMinVoiceVolume, kMinVoicePitch},
                          Case{0.25f, 0.25f, 0.25f}, Case{9.0f, kMaxVoiceVolume, kMaxVoicePitch}}) {
        SCOPED_TRACE(c.set);
        device->SetVolume(v, c.set);
        device->SetPitch(v, c.set);
        EXPECT_FLOAT_EQ(device->volume(v), c.volume);
        EXPECT_FLOAT_EQ(device->pitch(v), c.pitch);
    }
    device->SetTime(v, -5.0f);
    EXPECT_FLOAT_EQ(device->time(v), 0.0f);
    device->SetTime(v, kLongClip + 5.0f);
    EXPECT_LE(device->time(v), kLongClip);
    EXPECT_GT(device->time(v), kLongClip - kTimeTolerance);

    device->SetListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(device->listenerVolume(), 1.0f);
    device->SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(device->listenerVolume(), 0.5f);
    device->SetLoop(v, true);
    EXPECT_TRUE(device->loop(v));
}

TEST_P(AudioDeviceContract, OneShotsPlayOnTheVoiceAndFollowItsPauseAndStop) {
    device->PlayOneShot(v, clip, 0.5f);  // no clip of its own needed
    EXPECT_TRUE(device->isPlaying(v));
    EXPECT_FLOAT_EQ(device->time(v), 0.0f);  // time is the voice's own clip only

    device->Pause(v);
    EXPECT_TRUE(device->isPaused(v));
    EXPECT_FALSE(device->isPlaying(v));
    device->UnPause(v);
    EXPECT_TRUE(device->isPlaying(v));

    device->SetClip(v, ClipOfLength(1.0f));  // the one-shot plays on
    EXPECT_TRUE(device->isPlaying(v));
    device->Stop(v);
    EXPECT_FALSE(device->isPlaying(v));
}

TEST_P(AudioDeviceContract, StaleIdTouchesNothing) {
    device->SetClip(v, clip);
    device->Play(v);
    device->DestroyVoice(v);
    EXPECT_FALSE(device->IsValid(v));
    EXPECT_FALSE(device->isPlaying(v));

    const VoiceId fresh = device->CreateVoice();  // may reuse the slot
    device->SetClip(fresh, clip);
    device->SetClip(v, nullptr);
    device->SetVolume(v, 0.1f);
    device->Play(v);
    device->PlayOneShot(v, clip);
    EXPECT_EQ(device->clip(fresh), clip);
    EXPECT_FLOAT_EQ(device->volume(fresh), kDefaultVoiceVolume);
    EXPECT_FALSE(device->isPlaying(fresh));
    device->DestroyVoice(v);  // twice is harmless
    EXPECT_TRUE(device->IsValid(fresh));
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioDeviceContract,
                         ::testing::Values(AudioBackend::Silent, AudioBackend::OpenAL),
                         [](const auto& info) { return info.param == AudioBackend::Silent ? "Silent" : "OpenAL"; });

// The OpenAL clock runs by itself: a short clip ends without help, reads time 0 after, and a
// finished one-shot stops counting as playing.
TEST(OpenALAudioDevice, ShortSoundsEndOnTheirOwn) {
    ASSERT_TRUE(kNullOpenAL);
    auto device = AudioDevice::Open(AudioBackend::OpenAL);
    if (device->backendName() != "openal") GTEST_SKIP() << "OpenAL could not open an output device here";
    const VoiceId a = device->CreateVoice(), b = device->CreateVoice();
    device->SetClip(a, ClipOfLength(0.05f));
    device->Play(a);
    device->PlayOneShot(b, ClipOfLength(0.05f));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((device->isPlaying(a) || device->isPlaying(b)) && std::chrono::steady_clock::now() < deadline) {
        device->Update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->isPlaying(a));
    EXPECT_FALSE(device->isPlaying(b));
    EXPECT_FLOAT_EQ(device->time(a), 0.0f);
    device->Play(a);  // and plays again from the start
    EXPECT_TRUE(device->isPlaying(a));
}

TEST(AudioDeviceOpen, EnvironmentDecidesOnlyAnAutoRequest) {
    ASSERT_TRUE(kNullOpenAL);
    {
        ScopedEnv env(kAudioBackendEnv, "silent");
        EXPECT_EQ(AudioDevice::Open(AudioBackend::Auto)->backendName(), "silent");
    }
    {
        ScopedEnv env(kAudioBackendEnv, "openal");
        EXPECT_EQ(AudioDevice::Open(AudioBackend::Silent)->backendName(), "silent");
    }
    auto probe = AudioDevice::Open(AudioBackend::OpenAL);
    const bool haveOpenAL = probe->backendName() == "openal";
    probe.reset();
    {
        ScopedEnv env(kAudioBackendEnv, nullptr);
        EXPECT_EQ(AudioDevice::Open(AudioBackend::Auto)->backendName(), haveOpenAL ? "openal" : "silent");
    }
    {
        ScopedEnv env(kAudioBackendEnv, "loud");
        test::LogCapture log;
        EXPECT_EQ(AudioDevice::Open(AudioBackend::Auto)->backendName(), haveOpenAL ? "openal" : "silent");
        const auto warnings = log.Lines("warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("PLUMBLINE_AUDIO='loud'"), std::string::npos) << warnings[0];
    }
}

}  // namespace
}  // namespace pl
