#pragma once
// The home and build scenes played headless through the pointer, after the lasting objects the
// start scene leaves (the game state, the bridge that answers videos at once off the phone, the
// scene loader, the audio manager with the run's main music).
#include <string>

#include "SceneFixture.h"
#include "core/GameData.h"
#include "core/MyTool.h"
#include "core/PlayerPrefs.h"
#include "home/HouseDataManager.h"
#include "level/PlayBot.h"
#include "time/Time.h"

namespace plumbline::test {

inline const char* kHomeLastingObjects = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
  - name: GameBridge
    dontDestroyOnLoad: true
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: LoadSceneManager
    dontDestroyOnLoad: true
    components: [LoadSceneManager: {isTest: false}]
  - name: AudioManager
    dontDestroyOnLoad: true
    components: [AudioManager: {isTest: false, bgm_MainPanel: bgm_main}]
)";

class HomeFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        HouseDataManager::Instance().Reset();
        MyTool::Reset();
        LoadText(kHomeLastingObjects, "Lasting");
        ASSERT_NE(GameData::Instance(), nullptr);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        HouseDataManager::Instance().Reset();
    }

    GameData& data() { return *GameData::Instance(); }
    // A tap where the element shows on screen, played to its end.
    void TapUi(pl::Transform* t) {
        ASSERT_NE(t, nullptr);
        bot().Tap(PlayBot::PointOfUi(t));
        ASSERT_TRUE(RunBot());
        EXPECT_EQ(bot().missed(), 0) << t->gameObject().name() << " was out of sight";
    }
    bool Active(pl::Transform* t) { return t && t->gameObject().activeInHierarchy(); }
};

}  // namespace plumbline::test
