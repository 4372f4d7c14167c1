// Every level and bonus scene plays the main music loop through the run's audio manager, and
// follows the player's music switch: silent while it is off, playing again once it is on.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayFixture.h"
#include "audio/AudioSource.h"
#include "presentation/AudioManager.h"

namespace plumbline::test {
namespace {

// The run's lasting objects as the start scene makes them, with its music clip.
const char* kLastingWithAudio = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
  - name: AudioManager
    components:
      - AudioManager: {isTest: false, bgm_MainPanel: bgm_main}
)";

class LevelMusicTest : public LevelPlayFixture, public ::testing::WithParamInterface<const char*> {
protected:
    pl::AudioSource& Music() { return *AudioManager::Instance()->backgroundAudio; }
    bool PlaysMainLoop() { return Music().isPlaying() && Music().clip && Music().clip.name == "bgm_main"; }
    void SetMusicSwitch(bool on) {
        GameData::Instance()->SetIsCanPlayBgm(on);
        Frame();
    }
};

TEST_P(LevelMusicTest, TheSceneOpensOnTheMainLoopAndFollowsTheMusicSwitch) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel(GetParam(), kLastingWithAudio));
    ASSERT_NE(AudioManager::Instance(), nullptr);
    ASSERT_TRUE(AudioManager::Instance()->backgroundAudio);
    EXPECT_TRUE(PlaysMainLoop());
    EXPECT_TRUE(Music().loop);

    SetMusicSwitch(false);
    EXPECT_FALSE(Music().isPlaying()) << "music off silences it";
    Seconds(1.f);
    EXPECT_FALSE(Music().isPlaying());
    SetMusicSwitch(true);
    EXPECT_TRUE(PlaysMainLoop()) << "music on plays the loop again";
}

INSTANTIATE_TEST_SUITE_P(LevelAndBonusScenes, LevelMusicTest,
                         ::testing::Values("Scene_1", "Scene_2", "Scene_3", "Scene_4", "Scene_5", "Scene_6", "Scene_7",
                                           "Bonus_1", "Bonus_2", "Bonus_3"),
                         [](const auto& info) { return std::string(info.param); });

class LevelMusicFlowTest : public LevelPlayFixture {};

// With the switch off when the level opens, the level is silent until the player turns it on.
TEST_F(LevelMusicFlowTest, ALevelOpenedWithMusicOffStaysSilentUntilTheSwitchIsTurnedOn) {
    LoadText(kLastingWithAudio, "Lasting");
    GameData::Instance()->SetIsCanPlayBgm(false);
    Load("Scene_1");
    pl::AudioSource& music = *AudioManager::Instance()->backgroundAudio;
    Seconds(1.f);
    EXPECT_FALSE(music.isPlaying());
    GameData::Instance()->SetIsCanPlayBgm(true);
    Frame();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip.name, "bgm_main");
}

// The next level keeps the loop going rather than starting it over.
TEST_F(LevelMusicFlowTest, TheNextLevelKeepsTheLoopPlayingWithoutRestartingIt) {
    LoadText(kLastingWithAudio, "Lasting");
    Load("Scene_1");
    pl::AudioSource& music = *AudioManager::Instance()->backgroundAudio;
    ASSERT_TRUE(music.isPlaying());
    Seconds(2.f);
    const float before = music.time();
    ASSERT_GT(before, 0.f) << "the loop's clock runs";
    Load("Scene_2");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GE(music.time(), before);
}

}  // namespace
}  // namespace plumbline::test
