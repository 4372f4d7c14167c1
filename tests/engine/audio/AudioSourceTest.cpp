// AudioSource on a silent AudioSystem inside a real World: scene data, lifecycle, field changes
// picked up each frame, and clips found by name under the asset roots.
#include "audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "LogCapture.h"
#include "WavBytes.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "audio/SilentAudioDevice.h"
#include "scene/GameObject.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "time/Time.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Samples per second of the WAV files written here, so a clip of 1 s holds 8000 samples and one of
// 4 s holds 32000.
constexpr int kRate = 8000;
constexpr float kFrame = 0.125f;  // a binary fraction, so clocks add up exactly

// Gives each test its own asset folder, a World and an AudioSystem on a silent device whose clock
// moves only when told to. Member order matters: audio is built from device, and w, declared last,
// is destroyed first, while the audio system its sources use still exists.
class AudioSourceInWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioComponents();
        // Test name plus process id keeps the folders apart when several tests run at once, since
        // TearDown deletes the whole folder.
        root_ = fs::temp_directory_path() /
                ("pl_audio_source_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        fs::create_directories(root_ / "Audio");
        WriteClip("Audio/Beep.wav", 1.0f);
        WriteClip("Audio/Hum.wav", 4.0f);
        // The wrong leading tag, RIFX in place of RIFF, is what makes the loader reject this file.
        test::WriteFile(root_ / "Audio" / "Broken.wav", test::WavBytes().Riff("RIFX").Bytes());
        Resources::SetRoots({root_.string()});
        World::SetCurrent(&w);
    }
    // The world is emptied while it is still current and the clips are still on disk. Clearing the
    // current world and the roots afterwards leaves no global pointing at a dead fixture or a
    // deleted folder.
    void TearDown() override {
        w.Clear();
        World::SetCurrent(nullptr);
        Resources::SetRoots({});
        fs::remove_all(root_);
    }
    // The constant non-zero sample value carries no meaning; only the number of samples, seconds
    // times kRate, matters to these tests.
    void WriteClip(const std::string& rel, float seconds) {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate), 1000);
        test::WriteFile(root_ / rel, test::WavBytes().Riff().Fmt({.sampleRate = kRate}).Data(samples).Bytes());
    }
    // One game frame in fixed order: scripts update first, then audio advances by exactly kFrame
    // seconds. No real time is involved, so positions can be compared with computed values.
    void Frame() {
        w.RunUpdate();
        w.RunLateUpdate();
        audio.Update(kFrame);
        w.EndFrame();
    }
    // Takes the component's fields as a YAML flow map such as "{clip: Hum}". Returns null if the
    // object or component is missing, so callers assert on it first. The error text is
    // dereferenced only when the expectation fails, which is when there is one.
    AudioSource* Load(const std::string& fields) {
        const std::string yaml = "objects:\n  - name: Speaker\n    components:\n      - AudioSource: " + fields + "\n";
        auto err = w.LoadSceneFromText(yaml, "speaker.yaml", "Speaker");
        EXPECT_EQ(err, std::nullopt) << *err;
        GameObject* go = w.Find("Speaker");
        return go ? go->GetComponent<AudioSource>() : nullptr;
    }

    fs::path root_;
    // Owned by audio, which deletes it; this raw pointer stays only so tests can look at the
    // voices directly.
    SilentAudioDevice* device = new SilentAudioDevice;
    AudioSystem audio{std::unique_ptr<AudioDevice>(device)};
    World w;
};

TEST_F(AudioSourceInWorld, SceneDataSetsTheFieldsAndPlayOnAwakeStartsIt) {
    AudioSource* s = Load("{clip: Hum, loop: true, volume: 0.5, pitch: 2, playOnAwake: true}");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name(), "Hum");
    EXPECT_TRUE(s->isPlaying());
    Frame();
    EXPECT_FLOAT_EQ(s->time(), 2 * kFrame);  // at pitch 2
    for (int i = 0; i < 20; ++i) Frame();     // 21 frames at pitch 2 = 5.25 s of a 4 s loop
    EXPECT_TRUE(s->isPlaying());
    // 5.25 s played minus one full pass of 4 s leaves 1.25 s.
    EXPECT_FLOAT_EQ(s->time(), 1.25f);
}

TEST_F(AudioSourceInWorld, SourceWithoutPlayOnAwakeWaitsForPlayAndEndsWithItsClip) {
    AudioSource* s = Load("{clip: Beep, playOnAwake: false}");
    ASSERT_NE(s, nullptr);
    Frame();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 7 frames make 0.875 s, just short of the end.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_TRUE(s->isPlaying());
    Frame();  // 8 frames = the clip's 1 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceInWorld, MissingOrBrokenClipNamedInDataIsALoadError) {
    struct Case {
        const char* clip;
        const char* says;
    };
    for (const Case& c : {Case{"Nowhere", "no asset named 'Nowhere'"}, Case{"Broken", "no asset named 'Broken'"}}) {
        SCOPED_TRACE(c.clip);
        test::LogCapture log;
        const std::string yaml = std::string("objects:\n  - name: Speaker\n    components:\n      - AudioSource: {clip: ") +
                                 c.clip + "}\n";
        auto err = w.LoadSceneFromText(yaml, "speaker.yaml", "Speaker");
        ASSERT_TRUE(err);
        // The AudioSource entry is the fourth line of the text built above, so the error must
        // point there.
        EXPECT_NE(err->find("speaker.yaml:4"), std::string::npos) << *err;
        EXPECT_NE(err->find("clip"), std::string::npos) << *err;
        EXPECT_NE(err->find(c.says), std::string::npos) << *err;
    }
    // The broken file itself is named, with what is wrong with it.
    test::LogCapture log;
    // The loop has already asked for this clip, so the cache is dropped to make the load below
    // start afresh and log within this capture.
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<AudioClip>("Broken"), nullptr);
    ASSERT_EQ(log.Lines("error").size(), 1u);
    EXPECT_NE(log.Lines("error")[0].find("Broken.wav': not a WAV file"), std::string::npos) << log.Lines("error")[0];
}

TEST_F(AudioSourceInWorld, ClipsResolveByBareNameOrFolderPath) {
    auto bare = Resources::Load<AudioClip>("Beep");
    auto path = Resources::Load<AudioClip>("Audio/Beep");
    ASSERT_TRUE(bare);
    ASSERT_TRUE(path);
    EXPECT_EQ(bare->name(), "Beep");
    EXPECT_FLOAT_EQ(bare->length(), 1.0f);
    // Compares the pointers, so an equal but separately loaded clip would fail.
    EXPECT_EQ(Resources::Load<AudioClip>("Beep"), bare);  // loaded once, shared after
}

TEST_F(AudioSourceInWorld, FieldChangesReachTheVoiceByTheNextFrame) {
    GameObject* go = w.CreateObject("Speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->clip.Set("Hum");
    s->Play();
    s->pitch = 0.5f;
    s->volume = 0.5f;
    s->loop = true;
    Frame();
    const VoiceId v = s->voiceId();
    // Pitch was set after Play, yet the whole first frame runs at half speed: 0.5 * 0.125 = 0.0625
    // s. Fields must therefore reach the voice before the clock advances.
    EXPECT_FLOAT_EQ(s->time(), 0.5f * kFrame);
    EXPECT_FLOAT_EQ(device->volume(v), 0.5f);
    EXPECT_TRUE(device->loop(v));

    s->mute = true;  // silences, keeps playing
    Frame();
    // Mute reaches the device as volume 0 while the source's own volume field keeps 0.5, which
    // returns once mute is off.
    EXPECT_FLOAT_EQ(device->volume(v), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    s->mute = false;
    s->clip.Set("Beep");  // a new clip stops the old one
    Frame();
    EXPECT_FLOAT_EQ(device->volume(v), 0.5f);
    EXPECT_FALSE(s->isPlaying());

    s->clip.Set("Hum");
    s->Play();  // takes the field as it is now, without waiting for a frame
    EXPECT_EQ(device->clip(v)->name(), "Hum");
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceInWorld, OneShotPlaysWithoutAClipAndEndsWithItsOwnLength) {
    AudioSource* s = Load("{volume: 0.5, playOnAwake: false}");
    ASSERT_NE(s, nullptr);
    s->PlayOneShot(Resources::Load<AudioClip>("Beep"), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    for (int i = 0; i < 8; ++i) Frame();  // Beep is 1 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceInWorld, DeactivatingStopsAndReactivatingReplays) {
    AudioSource* s = Load("{clip: Hum, playOnAwake: true}");
    ASSERT_NE(s, nullptr);
    Frame();
    Frame();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    {
        // Opened just before the call, so the single warning counted is the one from Play on an
        // inactive object.
        test::LogCapture log;
        s->Play();
        EXPECT_FALSE(s->isPlaying());
        ASSERT_EQ(log.Lines("warning").size(), 1u);
        EXPECT_NE(log.Lines("warning")[0].find("'Speaker'"), std::string::npos);
    }
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Two frames had played before, so 0 shows a fresh start, not a resume at 0.25 s.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceInWorld, DestroyingTheObjectFreesItsVoice) {
    AudioSource* s = Load("{clip: Hum}");
    ASSERT_NE(s, nullptr);
    // A second source that stays, to show that only the destroyed object's voice is released.
    GameObject* other = w.CreateObject("Other");
    other->AddComponent<AudioSource>();
    EXPECT_EQ(device->voiceCount(), 2u);
    EXPECT_EQ(audio.sourceCount(), 2u);
    w.Destroy(&s->gameObject());
    Frame();
    EXPECT_EQ(device->voiceCount(), 1u);
    EXPECT_EQ(audio.sourceCount(), 1u);
}

TEST_F(AudioSourceInWorld, SourceOutlivingItsSystemMovesToTheCurrentOne) {
    GameObject* go = w.CreateObject("Speaker");
    AudioSource* s = nullptr;
    {
        // Valid only inside this block, because second owns the device and deletes it on leaving.
        auto* secondDevice = new SilentAudioDevice;
        AudioSystem second{std::unique_ptr<AudioDevice>(secondDevice)};
        s = go->AddComponent<AudioSource>();
        s->clip.Set("Hum");
        s->Play();
        EXPECT_EQ(secondDevice->voiceCount(), 1u);
        EXPECT_EQ(device->voiceCount(), 0u);
    }
    EXPECT_EQ(AudioSystem::Current(), &audio);  // the one before is current again
    EXPECT_FALSE(s->isPlaying());                // its voice went with its system
    // Play has to obtain a new voice here, from the system that is current now.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device->voiceCount(), 1u);
    EXPECT_EQ(audio.sourceCount(), 1u);  // and the new system keeps it in step
    s->pitch = 2.0f;
    Frame();
    EXPECT_FLOAT_EQ(s->time(), 2 * kFrame);
}

// Music keeps playing under a pause that stops the game's clock.
TEST_F(AudioSourceInWorld, FrameHookAdvancesByUnscaledTime) {
    AudioSource* s = Load("{clip: Hum}");
    ASSERT_NE(s, nullptr);
    Time::Reset();
    // With the scale at 0 the scaled frame time is 0, so any progress must come from the unscaled
    // one.
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(kFrame);
    audio.EndFrame();
    // Time is global state; without this the zero scale would carry over into later tests.
    Time::Reset();
    EXPECT_FLOAT_EQ(s->time(), kFrame);
}

}  // namespace
}  // namespace pl
