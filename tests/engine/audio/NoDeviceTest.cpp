// A machine without sound hardware (every CI runner): OpenAL is pointed at an output driver that
// does not exist before its first call, so no device can open. Its own binary, because OpenAL
// reads the driver list once per process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LogCapture.h"
#include "TestClips.h"
#include "audio/AudioDevice.h"

namespace pl {
namespace {

const bool kNoDriver = [] {
    setenv("ALSOFT_DRIVERS", "plumbline-no-such-driver", 1);
    unsetenv(kAudioBackendEnv);
    return true;
}();

TEST(AudioDeviceWithoutHardware, EveryRequestEndsOnAWorkingSilentDevice) {
    ASSERT_TRUE(kNoDriver);
    for (AudioBackend requested : {AudioBackend::Auto, AudioBackend::OpenAL}) {
        test::LogCapture log;
        auto device = AudioDevice::Open(requested);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->backendName(), "silent");
        EXPECT_TRUE(log.Lines("error").empty());
        const auto info = log.Lines("info");
        ASSERT_FALSE(info.empty());
        EXPECT_EQ(info.back(), "audio: using the silent backend");

        const VoiceId v = device->CreateVoice();
        device->SetClip(v, test::ClipOfLength(0.5f));
        device->Play(v);
        EXPECT_TRUE(device->isPlaying(v));
    }
}

}  // namespace
}  // namespace pl
