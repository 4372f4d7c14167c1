// The result panel in both views: the success sequence with and without a new tool, the failure
// view's retry and skip, and the choice of the next scene.
#include <vector>

#include "ResultsFixture.h"
#include "core/LevelDataManager.h"
#include "core/UIManager.h"
#include "meta/OverPanel.h"
#include "meta/SpecialMultiCoin.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

class OverPanelTest : public ResultsFixture {
protected:
    static constexpr const char* P = "Canvas/OverPanel/";

    // Builds the level scene with the panel; `won` puts the controller in Success first.
    void Open(int levelId, bool won) {
        LoadScene(PanelScene("      - template: UI/OverPanel\n"));
        data = GameData::Instance();
        ASSERT_NE(data, nullptr);
        // The ordinary-play interval set.
        data->levelNumToChangeTool_0 = 4;
        data->levelNumToPopBonusLevel_0 = 2;
        data->level_enterStage_1 = 4;
        data->levelNumToChangeTool = 4;
        data->levelNumToPopBonusLevel = 2;
        data->level_enterStage_2 = 16;
        data->levelNumToChangeTool_stage_2 = 4;
        data->levelNumToPopBonusLevel_stage_2 = 2;
        data->SetLevelID(levelId);
        data->SetCoinAllNum(0);
        if (won) GameManager::Instance()->SetGameState(StateType::Success);
        UIManager::Instance()->ShowHidePanel("OverPanel", true, UIManager::kTweenStateDefault);
        panel = Find<OverPanel>("Canvas/OverPanel");
        ASSERT_NE(panel, nullptr);
    }
    std::string Path(const std::string& rel) const { return std::string(P) + rel; }

    GameData* data = nullptr;
    OverPanel* panel = nullptr;
};

TEST_F(OverPanelTest, WonLevelInsideItsToolStepGoesStraightToTheMultiplier) {
    Open(6, true);  // level 5 was won: 0 -> 25 % of the next tool, slot 5 of 6
    ASSERT_TRUE(Active(Path("Success")));
    EXPECT_FALSE(Active(Path("Failed")));
    RunFor(3.4f);
    EXPECT_EQ(panel->currentTooInex, 3);
    EXPECT_EQ(Find<pl::Text>(Path("Success/Progress"))->text, "25%");
    EXPECT_FLOAT_EQ(Find<pl::UiImage>(Path("Success/ToolBg/Icon"))->fillAmount, 0.25f);
    const LevelData* row = data->LevelManager()->GetData(LevelDataManager::kToolOrder, 3);
    ASSERT_TRUE(row && row->Number());
    const LevelData* title = data->GetToolTittleData(*row->Number());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Find<pl::Text>(Path("Success/ToolName"))->text, title->LevelStr);
    EXPECT_FALSE(Active(Path("Success/NewTool")));
    EXPECT_FALSE(Active(Path("Success/GetToolBtn")));
    EXPECT_TRUE(panel->isNeedEnterWWJScene) << "slot 5 of 6 sends the player to the claw machine";
    EXPECT_EQ(Scale(Path("Success/MultiCoin/PinBg")), 0.f) << "the multiplier waits until 3.5 s";
    RunFor(0.3f);
    EXPECT_GT(Scale(Path("Success/MultiCoin/PinBg")), 0.f);

    // Collecting pays the level and then leaves for the claw machine.
    Find<SpecialMultiCoin>(Path("Success/MultiCoin"))->OnClickBtn(2);
    RunFor(2.2f);
    EXPECT_EQ(data->CoinAllNum(), 500);
    EXPECT_EQ(world().sceneName(), "Game_wwj");
}

TEST_F(OverPanelTest, CompletedToolStepPresentsTheToolThenTheLateRefusal) {
    Open(5, true);  // level 4 was won: 75 -> 100 %
    RunFor(2.85f);
    EXPECT_FALSE(Active(Path("Success/GetToolBtn")));
    RunFor(0.2f);  // 3.05 s: shown at 2.9 s, popping from 3.0 s
    EXPECT_TRUE(panel->isGetNewSkin);
    EXPECT_TRUE(Active(Path("Success/NewTool")));
    EXPECT_TRUE(Active(Path("Success/GetToolBtn")));
    EXPECT_EQ(Scale(Path("Success/Title")), 0.f);
    RunFor(0.1f);
    EXPECT_GT(Scale(Path("Success/GetToolBtn")), 0.f);
    EXPECT_TRUE(Active(Path("Success/GetToolBtn/Ready"))) << "a video is ready";
    EXPECT_FALSE(Active(Path("Success/GetToolBtn/NotReady")));
    RunFor(1.9f);  // 5.05 s
    EXPECT_EQ(Scale(Path("Success/NoThanksTool")), 0.f);
    RunFor(0.35f);  // 5.4 s
    EXPECT_FLOAT_EQ(Scale(Path("Success/NoThanksTool")), 1.f);
    EXPECT_EQ(Scale(Path("Success/MultiCoin/PinBg")), 0.f) << "no multiplier while the tool is offered";

    panel->OnClickBtn(OverPanel::kBtnToolRefusal);
    EXPECT_FALSE(Active(Path("Success/GetToolBtn")));
    EXPECT_FALSE(Active(Path("Success/NoThanksTool")));
    RunFor(0.7f);
    EXPECT_GT(Scale(Path("Success/MultiCoin/PinBg")), 0.f);
}

TEST_F(OverPanelTest, WatchingTheToolVideoCelebratesAndStoresNothing) {
    Open(5, true);
    RunFor(3.2f);
    const int levelBefore = data->LevelID();
    panel->OnClickBtn(OverPanel::kBtnGetTool);
    Frame(0.f);  // the simulated video pays in the bridge's next update
    EXPECT_TRUE(Active(Path("Success/Effect")));
    EXPECT_FALSE(Active(Path("Success/GetToolBtn")));
    EXPECT_EQ(data->LevelID(), levelBefore);
    RunFor(0.7f);
    EXPECT_GT(Scale(Path("Success/MultiCoin/PinBg")), 0.f);
}

TEST_F(OverPanelTest, FailureRefusalComesLateAndReplaysTheLevel) {
    Open(3, false);
    ASSERT_TRUE(Active(Path("Failed")));
    EXPECT_FALSE(Active(Path("Success")));
    RunFor(2.5f);
    EXPECT_EQ(Scale(Path("Failed/NoThanks")), 0.f);
    EXPECT_GT(Scale(Path("Failed/SkipBtn")), 1.f) << "the skip button pops to 1.05 and pulses";
    RunFor(0.45f);  // 2.95 s: began at 2.6 s, took 0.2 s
    EXPECT_FLOAT_EQ(Scale(Path("Failed/NoThanks")), 1.f);

    panel->OnClickBtn(OverPanel::kBtnFailedRefusal);
    EXPECT_TRUE(data->CurentStartFromFailedPanel);
    EXPECT_EQ(data->LevelID(), 3);
    Frame();
    // Level 3 is row 3 of the plain order table: scene 3.
    EXPECT_EQ(world().sceneName(), "Scene_3");
}

TEST_F(OverPanelTest, SkipVideoTurnsTheFailureIntoASuccess) {
    Open(3, false);
    RunFor(0.5f);
    ASSERT_TRUE(panel->isCanPlayVedio);
    panel->OnClickBtn(OverPanel::kBtnSkipVideo);
    Frame(0.f);
    EXPECT_EQ(data->LevelID(), 4);
    EXPECT_TRUE(panel->isSuccess);
    EXPECT_FALSE(Active(Path("Failed")));
    EXPECT_TRUE(Active(Path("Success")));
    RunFor(3.6f);
    // Level 3 was skipped: 50 -> 75 %, then the multiplier.
    EXPECT_EQ(Find<pl::Text>(Path("Success/Progress"))->text, "75%");
    EXPECT_GT(Scale(Path("Success/MultiCoin/PinBg")), 0.f);
}

TEST_F(OverPanelTest, VideoButtonsDoNothingWhileNoVideoIsReady) {
    Open(3, false);
    RunFor(0.5f);
    panel->isCanPlayVedio = false;  // as the last poll would leave it without an advert
    panel->OnClickBtn(OverPanel::kBtnSkipVideo);
    EXPECT_EQ(data->LevelID(), 3);
    EXPECT_FALSE(panel->isSuccess);
    EXPECT_TRUE(Active(Path("Failed")));
    // A failed video restarts the polling, which finds the simulated advert ready again.
    panel->HandleEventCallBackEvent(CallBackType::VedioPlayFailed, "");
    EXPECT_TRUE(panel->isCanPlayVedio);
    EXPECT_TRUE(Active(Path("Failed/SkipBtn/Ready")));
}

TEST_F(OverPanelTest, VideosReportStartAndCompletionWithTheirPlaces) {
    EventLog log;
    ASSERT_TRUE(log.Open(root_ / "events"));
    EventLogAnalytics analytics{log};
    AnalyticsServices::Use(&analytics, &analytics, &analytics);
    auto missions = [&] {
        std::vector<std::string> out;
        for (const LoggedEvent& e : log.ReadAll()) {
            // The product service names the place of every rewarded video.
            if (e.service != "product" || e.kind != "ad") continue;
            std::string line = e.name;
            for (const auto& [k, v] : e.params) line += " " + k + "=" + v;
            out.push_back(line);
        }
        return out;
    };
    Open(3, false);
    RunFor(0.5f);
    panel->OnClickBtn(OverPanel::kBtnSkipVideo);
    RunFor(3.8f);  // the success sequence of the skipped level, then the multiplier
    Find<SpecialMultiCoin>(Path("Success/MultiCoin"))->OnClickBtn(SpecialMultiCoin::kBtnVideo);
    Frame(0.f);
    EXPECT_EQ(missions(), (std::vector<std::string>{
                              "show ad_type=rewarded_video sdk=mediation placement=SkipFailedPanel",
                              "reward_received ad_type=rewarded_video sdk=mediation placement=SkipFailedPanel",
                              "show ad_type=rewarded_video sdk=mediation placement=MuitiCoin",
                              "reward_received ad_type=rewarded_video sdk=mediation placement=MuitiCoin",
                          }));
}

TEST_F(OverPanelTest, PendingBonusBeatsTheClawMachineWhichBeatsTheNextLevel) {
    // From the plain order tables: bonus level 2 is bonus row 2, scene Bonus_2; level 7 is row 7,
    // scene 7.
    struct Case { bool bonus; bool claw; const char* expect; };
    for (const Case& c : std::vector<Case>{{true, true, "Bonus_2"}, {true, false, "Bonus_2"}, {false, true, "Game_wwj"},
                                           {false, false, "Scene_7"}}) {
        SCOPED_TRACE(std::string(c.expect) + (c.claw ? " with claw" : ""));
        Open(7, true);
        data->SetBonusLevelId(2);
        data->SetCurrentIsInBonusState(c.bonus);
        panel->isNeedEnterWWJScene = c.claw;
        panel->HidePanelAndChangeLevelScene();
        EXPECT_FALSE(Active("Canvas/OverPanel"));
        Frame();
        EXPECT_EQ(world().sceneName(), c.expect);
    }
}

}  // namespace
}  // namespace plumbline::test

namespace plumbline::test {
namespace {

using ToolArtTest = ResultsFixture;

// Every tool of the tool table has both pictures in the tool atlas, so no award shows blank.
TEST_F(ToolArtTest, EveryToolHasItsBackgroundAndIcon) {
    LoadScene(PanelScene("      - name: Empty\n"));
    LevelDataManager* tables = GameData::Instance()->LevelManager();
    ASSERT_NE(tables, nullptr);
    auto atlas = pl::SpriteLibrary::FindAtlas("Tool");
    ASSERT_NE(atlas, nullptr) << "the tool atlas is packed at build time";
    int tools = 0;
    for (int id = 1; const LevelData* row = tables->GetData(LevelDataManager::kToolTitle, id); ++id) {
        ++tools;
        for (const char* suffix : {OverPanel::kToolBgSuffix, OverPanel::kToolIconSuffix}) {
            const std::string name = OverPanel::kToolSpritePrefix + std::to_string(row->ID) + suffix;
            EXPECT_NE(pl::SpriteLibrary::FindSprite(atlas, name), nullptr) << name;
        }
    }
    EXPECT_GT(tools, 0);
}

}  // namespace
}  // namespace plumbline::test
