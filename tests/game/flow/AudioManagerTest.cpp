// The audio manager: its six sources, the pool of four effect sources, the option loop, and the
// music, sound and vibration switches it follows through the store's change event.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "audio/AudioSystem.h"
#include "audio/SilentAudioDevice.h"
#include "core/GameData.h"
#include "presentation/AudioManager.h"

namespace plumbline::test {
namespace {

constexpr int kClipRate = 8000;
constexpr float kAudioStep = 0.125f;  // a binary fraction, so source clocks add up exactly

// Makes a mono clip without a file; 2 s at 8000 samples per second gives 16000 samples.
std::shared_ptr<pl::AudioClip> Clip(const std::string& name, float seconds) {
    return pl::AudioClip::FromSamples(name, kClipRate, 1,
                                      std::vector<int16_t>(static_cast<size_t>(seconds * kClipRate), 1000));
}

// Fills in name and pointer by hand, in place of a lookup by name. The name is read before the
// pointer is moved away.
pl::Asset<pl::AudioClip> AssetOf(std::shared_ptr<pl::AudioClip> clip) {
    pl::Asset<pl::AudioClip> a;
    a.name = clip->name();
    a.ptr = std::move(clip);
    return a;
}

// Loads a scene with the store and the audio manager, supplies clips made in memory, and lets one
// frame pass so the sources exist before a test body runs.
class AudioManagerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        LoadScene(R"(objects:
  - name: GameData
    components: [{GameData: {}}]
  - name: AudioManager
    components: [{AudioManager: {backgroundMusicVolume: 1.5}}]
)",
                  "Audio");
        audio = AudioManager::Instance();
        data = GameData::Instance();
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(data, nullptr);
        // The clips go in before the scene starts, as scene data would give them.
        for (const auto& name : PlEnumTable(SoundEffects{}).names())
            audio->commonAudioClipList.push_back(AssetOf(Clip(name, 2.f)));
        audio->bgm_MainPanel = AssetOf(Clip("bgm", 8.f));
        Frame();
    }
    // Runs a game frame, then moves the audio clock by a fixed step that does not depend on the
    // frame time. A plain Frame leaves this audio system where it is.
    void Step() {
        Frame();
        system.Update(kAudioStep);
    }
    // The index must lie within the four pool sources, as it is not checked.
    pl::AudioSource& Pool(int i) { return *audio->soundEffectsAudio[static_cast<size_t>(i)]; }
    static std::string ClipName(const pl::AudioSource& s) { return s.clip ? s.clip->name() : "(none)"; }

    pl::AudioSystem system{std::make_unique<pl::SilentAudioDevice>()};
    // Both pointers refer to components owned by the scene and are set again for each test.
    AudioManager* audio = nullptr;
    GameData* data = nullptr;
};

TEST_F(AudioManagerTest, StartMakesSixSourcesAndPreparesTheMusicWithoutPlayingIt) {
    std::vector<pl::AudioSource*> sources;
    audio->gameObject().GetComponents(sources);
    // Asserted because the fixed indexes below need all six: 0 is the music, 1 to 4 the effect
    // pool, 5 the option loop.
    ASSERT_EQ(sources.size(), 6u);
    EXPECT_EQ(audio->backgroundAudio.Get(), sources[0]);
    for (int i = 0; i < AudioManager::kEffectPoolSize; ++i) EXPECT_EQ(&Pool(i), sources[1 + i]);
    EXPECT_EQ(audio->soundEffectsAudio_option.Get(), sources[5]);

    pl::AudioSource& music = *audio->backgroundAudio;
    EXPECT_TRUE(music.loop);
    // The scene sets 1.5, so reading 1 shows the clamp at work.
    EXPECT_FLOAT_EQ(music.volume, 1.f) << "backgroundMusicVolume is clamped to 0..1";
    EXPECT_EQ(ClipName(music), "bgm");
    EXPECT_FALSE(music.isPlaying()) << "no code path starts the music";
}

TEST_F(AudioManagerTest, FifthEffectReplacesTheFirstOnTheSameSource) {
    const SoundEffects played[] = {SoundEffects::XiShang1, SoundEffects::ClickBtn, SoundEffects::Failure,
                                   SoundEffects::PopSkin, SoundEffects::PayCoin};
    // Each factor scales the default volume for its own effect; 0.5 and 0.6 are checked on sources
    // 0 and 2.
    const float factors[] = {0.5f, 1.f, 0.6f, 1.f, 1.f};
    for (int i = 0; i < 4; ++i) {
        audio->PlaySoundEffect_Coomon(played[i], factors[i]);
        Step();
    }
    // The first effect has run for four steps, 0.5 s of its 2 s clip, so it is still busy when the
    // pool comes round to it.
    EXPECT_FLOAT_EQ(Pool(0).time(), 4 * kAudioStep) << "the first effect is still sounding";
    EXPECT_FLOAT_EQ(Pool(0).volume, AudioManager::kDefaultVolume * 0.5f);
    EXPECT_FLOAT_EQ(Pool(2).volume, AudioManager::kDefaultVolume * 0.6f);

    // No step follows this call, so the restarted source must read exactly 0.
    audio->PlaySoundEffect_Coomon(played[4], factors[4]);
    EXPECT_EQ(ClipName(Pool(0)), "PayCoin");
    EXPECT_TRUE(Pool(0).isPlaying());
    EXPECT_FLOAT_EQ(Pool(0).time(), 0.f) << "the oldest effect is cut off and the fifth starts over";
    EXPECT_EQ(ClipName(Pool(1)), "ClickBtn");
    EXPECT_EQ(ClipName(Pool(2)), "Failure");
    EXPECT_EQ(ClipName(Pool(3)), "PopSkin");
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(Pool(i).isPlaying()) << "source " << i;
    // Five plays move the index 1, 2, 3, 0, 1.
    EXPECT_EQ(audio->nextSoundEffectsAudioIndex, 1);
}

TEST_F(AudioManagerTest, OptionLoopIsPreparedAtPointFourAndStartsAndStops) {
    pl::AudioSource& option = *audio->soundEffectsAudio_option;
    // The stop comes first on purpose: it shows that clip, volume and loop are set on either call,
    // while only true starts the sound.
    audio->PlaySoundEffect_OPtion(false);
    EXPECT_EQ(ClipName(option), "Option");
    EXPECT_FLOAT_EQ(option.volume, 0.4f);
    EXPECT_TRUE(option.loop);
    EXPECT_FALSE(option.isPlaying()) << "a stop before any start only prepares the source";

    audio->PlaySoundEffect_OPtion(true);
    EXPECT_TRUE(option.isPlaying());
    audio->PlaySoundEffect_OPtion(false);
    EXPECT_FALSE(option.isPlaying());
}

TEST_F(AudioManagerTest, SoundSwitchIsFollowedAtOnce) {
    // Takes source 0 and moves the index to 1, the value that must still stand after the refused
    // calls below.
    audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, 1.f);
    // No frame runs before the check, so the manager has to take up the change during this call.
    data->SetIsCanPlaySounEffect(false);
    EXPECT_FALSE(audio->isCanPlaySound);
    EXPECT_TRUE(Pool(0).isPlaying()) << "an effect already playing goes on to its end";

    audio->PlaySoundEffect_Coomon(SoundEffects::CoinCollect, 1.f);
    audio->PlaySoundEffect_OPtion(true);
    EXPECT_EQ(audio->nextSoundEffectsAudioIndex, 1) << "with sound off the pool does not advance";
    EXPECT_FALSE(Pool(1).isPlaying());
    EXPECT_FALSE(audio->soundEffectsAudio_option->clip) << "nor is the option loop prepared";

    data->SetIsCanPlaySounEffect(true);
    audio->PlaySoundEffect_Coomon(SoundEffects::CoinCollect, 1.f);
    // The first effect after sound returns lands on source 1, the place the refused one would have
    // taken.
    EXPECT_EQ(ClipName(Pool(1)), "CoinCollect");
    EXPECT_TRUE(Pool(1).isPlaying());
}

TEST_F(AudioManagerTest, MusicSwitchedOffLosesItsClipUntilGivenOneAgain) {
    pl::AudioSource& music = *audio->backgroundAudio;
    // Start only prepared the music, so this call is needed to have something playing that the
    // switch can stop.
    audio->ChangeBGM(AudioManager::kMainBgmType, true);
    EXPECT_TRUE(music.isPlaying());

    data->SetIsCanPlayBgm(false);
    EXPECT_FALSE(audio->isCanPlayMusic);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.clip) << "switching music off clears the clip";

    data->SetIsCanPlayBgm(true);
    EXPECT_TRUE(audio->isCanPlayMusic);
    EXPECT_FALSE(music.isPlaying()) << "no clip, so switching it on stays silent";

    // The manager still holds the clip in bgm_MainPanel, so asking for the same music again
    // restores it to the source.
    audio->ChangeBGM(AudioManager::kMainBgmType, true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(ClipName(music), "bgm");
}

TEST_F(AudioManagerTest, VibrationSwitchGatesHapticPulses) {
    // Empties the record first, so the counts below cover this test's pulses alone.
    app_.haptics().ClearRecord();
    data->SetIsCanShake(false);
    audio->PlayShake(HapticTypes::HeavyImpact);
    EXPECT_TRUE(app_.haptics().Record().empty());

    data->SetIsCanShake(true);
    // A different pulse from the refused one, so the record shows that this call got through and
    // the earlier one was not kept for later.
    audio->PlayShake(HapticTypes::LightImpact);
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(app_.haptics().Record().size(), 1u);
    EXPECT_EQ(app_.haptics().Record()[0].pulse, pl::HapticPulse::LightImpact);
}

}  // namespace
}  // namespace plumbline::test
