// The loading screen at start-up: the bar's timing, the 5 s cap, the bonus state, and the A/B
// panel storing the tester's variants.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "core/LoadingPanel.h"
#include "core/PlayerConfigManager.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

// The start scene's flow objects and a loading panel with a bar and an A/B panel.
std::string StartScene(bool abPanel, bool withConfigManager) {
    // The A/B switch is spliced in as YAML text, so GameBridge has it from the load on. The "@"
    // values name scene objects by their path from the root, and they have to match the hierarchy
    // written below them.
    std::string yaml = R"(objects:
  - name: GameData
    components: [{GameData: {}}]
  - name: GameBridge
    components: [{GameBridge: {IsNeedOpenABTestPanel: )" +
                       std::string(abPanel ? "true" : "false") + R"(}}]
  - name: LoadSceneManager
    components: [{LoadSceneManager: {}}]
)";
    // Leaving this object out gives a start at which the data is never loaded, which the cap tests
    // need.
    if (withConfigManager) yaml += "  - name: PlayerConfigManager\n    components: [{PlayerConfigManager: {}}]\n";
    yaml += R"(  - name: Canvas
    components: [{Canvas: {}}, {UIManager: {}}]
    children:
      - name: LoadingPanel
        components:
          - LoadingPanel:
              barImage: "@Canvas/LoadingPanel/Bar"
              abTrans: "@Canvas/LoadingPanel/AB"
              text_show: "@Canvas/LoadingPanel/AB/Level"
              text_show_bonus: "@Canvas/LoadingPanel/AB/Bonus"
        children:
          - name: Bar
            components: [{Image: {type: Filled, fillMethod: Horizontal, fillAmount: 0}}]
          - name: AB
            active: false
            children:
              - name: Level
                components: [{Text: {text: "-"}}]
              - name: Bonus
                components: [{Text: {text: "-"}}]
)";
    return yaml;
}

class LoadingPanelTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Plain order tables lead to scene 3 and bonus scene 2, the "_New" ones to 2 and 1, so the
        // scene that opens tells which variant was used.
        WriteOrderTable("LevelIDData", "LevelIDDatas", "LevelIDData", {3, 1});
        // The first row decides where a new player lands: 3 in the plain level table, 2 in this
        // one. The bonus tables below differ in the same way, with 2 against 1.
        WriteOrderTable("LevelIDData_New", "LevelIDDatas", "LevelIDData", {2, 1});
        WriteOrderTable("BonusLevelIDData", "BonusLevelIDDatas", "BonusLevelIDData", {2});
        WriteOrderTable("BonusLevelIDData_New", "BonusLevelIDDatas", "BonusLevelIDData", {1});
        // Both tool tables hold the same row, so they have no influence on which scene a test
        // sees.
        WriteOrderTable("ToolIDData", "ToolIDDatas", "ToolIDData", {1});
        WriteOrderTable("ToolIDData_New", "ToolIDDatas", "ToolIDData", {1});
        for (const char* s : {"Scene_1", "Scene_2", "Scene_3", "Bonus_1", "Bonus_2"})
            WriteAsset(std::string("Scenes/") + s + ".yaml", "objects: []\n");
        // The position in this list is the build index: Start is 0, Game_wwj is 3 and Scene_1 is
        // 4. The before-start test depends on these positions, so new names can't be inserted
        // freely.
        world().buildList().Set(
            {"Start", "Game_1", "Game_2", "Game_wwj", "Scene_1", "Scene_2", "Scene_3", "Bonus_1", "Bonus_2"});
    }
    // Preferences a test wants the components to see have to be stored before this call, because
    // the load wakes them.
    void Start(bool abPanel, bool withConfigManager = true) {
        LoadScene(StartScene(abPanel, withConfigManager), "Start");
        panel = LoadingPanel::Instance();
        ASSERT_NE(panel, nullptr);
    }
    float Fill() { return Find<pl::UiImage>("Canvas/LoadingPanel/Bar")->fillAmount; }
    // Tests ask for this object while it is active and again after the confirm has deactivated it,
    // so the lookup has to work in both states.
    pl::GameObject* ABPanel() { return &world().Find("Canvas")->transform().Find("LoadingPanel/AB")->gameObject(); }
    std::string ABText(const char* which) {
        return ABPanel()->transform().Find(which)->gameObject().GetComponent<pl::Text>()->text;
    }

    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, BarFillsAtPointThreePerSecondAndOpensTheLevelWhenFull) {
    Start(false);
    // 60 frames of 1/60 s at 0.3 per second fill the bar to 0.3.
    Frames(60);
    EXPECT_NEAR(Fill(), 0.3f, 0.01f) << "one second of filling";
    EXPECT_TRUE(panel->isCanChangeScene) << "PlayerConfigManager loaded the data at start";
    // A full bar takes 1 / 0.3, about 3.33 s or 200 frames, so roughly 140 are left here. The
    // limit allows 600 frames in all, so a level that never opens ends in a failure instead of an
    // endless loop.
    const int frames = FramesUntilSceneLeaves("Start", 600 - 60);
    ASSERT_GT(frames, 0) << "the level never opened";
    const float opened = (60 + frames) * kFrameTime;
    EXPECT_NEAR(opened, 1.f / LoadingPanel::kDefaultAddSpeed, 2 * kFrameTime) << "opens when the bar is full";
    EXPECT_EQ(world().sceneName(), "Scene_2") << "a normal start uses variant 1, the _New order table";
    EXPECT_TRUE(LoadSceneManager::Instance()) << "the scene loader survives the load";
    EXPECT_TRUE(GameData::Instance()) << "the store survives the load";
}

TEST_F(LoadingPanelTest, LateDataIsForcedAtTheFiveSecondCap) {
    // Without PlayerConfigManager nobody starts the data loading: the bar fills and waits.
    Start(false, /*withConfigManager=*/false);
    // 250 frames are about 4.17 s, which lies between the full bar at 3.33 s and the cap at 5 s.
    // About 50 more frames should then open the level.
    Frames(250);
    EXPECT_EQ(world().sceneName(), "Start") << "a full bar waits for the data";
    EXPECT_FLOAT_EQ(Fill(), 1.f) << "the bar holds at full";
    EXPECT_FALSE(panel->isCanChangeScene);
    const int frames = FramesUntilSceneLeaves("Start", 200);
    ASSERT_GT(frames, 0) << "the cap never opened the level";
    // The rule's figure, not the code's constant: the level opens five seconds after the start.
    EXPECT_NEAR((250 + frames) * kFrameTime, 5.f, 2 * kFrameTime);
    EXPECT_EQ(world().sceneName(), "Scene_3") << "no variant was chosen: the plain order table";
}

TEST_F(LoadingPanelTest, StoredBonusStateOpensTheBonusScene) {
    // A normal start uses variant 1, so the bonus number comes from the first row of the "_New"
    // bonus table, which is 1.
    store_.SetInt("BonusState", 1);
    Start(false);
    ASSERT_GT(FramesUntilSceneLeaves("Start", 600), 0);
    EXPECT_EQ(world().sceneName(), "Bonus_1");
}

TEST_F(LoadingPanelTest, ABPanelHoldsTheBarAndStoresTheChosenVariants) {
    // The two variants start with opposite values, so showing or storing one in place of the other
    // would fail the checks.
    store_.SetInt("player_ab_1", 1);
    store_.SetInt("bonus_ab_1", 0);
    Start(true);
    Frame();  // the panel's start step
    EXPECT_TRUE(ABPanel()->activeSelf());
    EXPECT_EQ(ABText("Level"), "1") << "the stored level variant is shown";
    EXPECT_EQ(ABText("Bonus"), "0");

    // Ten seconds is twice the cap, so neither the bar nor the cap may run while the panel is
    // open.
    Frames(600);
    EXPECT_EQ(world().sceneName(), "Start") << "the bar stays still, even past the 5 s cap";
    EXPECT_FLOAT_EQ(Fill(), 0.f);

    // Each switch button flips its own variant between 0 and 1: the level goes from 1 to 0, the
    // bonus from 0 to 1.
    panel->OnClickBtn(LoadingPanel::kSwitchLevelVariantBtn);
    EXPECT_EQ(ABText("Level"), "0");
    panel->OnClickBtn(LoadingPanel::kSwitchBonusVariantBtn);
    EXPECT_EQ(ABText("Bonus"), "1");
    EXPECT_FALSE(store_.HasKey("GetABDone_1")) << "nothing is stored before the confirm";

    // Button 3 is the confirm. It closes the panel, stores both variants and sets the done mark
    // that was absent a moment ago.
    panel->OnClickBtn(3);
    EXPECT_FALSE(ABPanel()->activeSelf());
    // The fallback of -1 is neither variant, so a key that was never written can't pass for a
    // stored 0.
    EXPECT_EQ(store_.GetInt("player_ab_1", -1), 0);
    EXPECT_EQ(store_.GetInt("bonus_ab_1", -1), 1);
    EXPECT_EQ(store_.GetInt("GetABDone_1", -1), 1);
    ASSERT_NE(PlayerConfigManager::Instance(), nullptr);
    // The manager has to hold the new bonus variant as well, not just the store, since it was
    // already running when the choice was made.
    EXPECT_EQ(PlayerConfigManager::Instance()->GetBonusIndex(), 1);

    // The count begins at the confirm, so the 601 frames spent with the panel open don't enter
    // into it.
    const int frames = FramesUntilSceneLeaves("Start", 600);
    EXPECT_NEAR(frames * kFrameTime, 1.f / LoadingPanel::kDefaultAddSpeed, 2 * kFrameTime)
        << "the bar runs from the confirm on";
    EXPECT_EQ(world().sceneName(), "Scene_3") << "level variant 0 maps through the plain order table";
}

TEST_F(LoadingPanelTest, DataArrivingAfterTheCapOpensTheLevelAtOnce) {
    Start(false, /*withConfigManager=*/false);
    // These two fields put the panel by hand into the state after the cap, with the bar no longer
    // moving. The arrival of the data is then the one thing left to trigger the load, and a single
    // frame has to be enough.
    panel->isArriveMaxTime = true;
    panel->isNeedUpdateProgress = false;
    panel->SetIsCanChangeScene(true);
    Frame();
    EXPECT_EQ(world().sceneName(), "Scene_3");
}

TEST_F(LoadingPanelTest, OnlyLevelScenesCountForTheBeforeStartCheck) {
    Start(false);
    bool controllerWaiting = true;
    // The probe stands in for a level controller and reads the local variable by reference, so
    // changing controllerWaiting changes its answer without installing it again.
    LoadSceneManager::SetLevelControllerProbe([&] { return controllerWaiting; });
    LoadSceneManager* loader = LoadSceneManager::Instance();
    EXPECT_FALSE(loader->JudgeIsInBeforeStart()) << "the start scene is build index 0";
    loader->LoadSceneDirect("Game_wwj");
    // The requested scene is in place after a frame has run, so the check is made after it. The
    // loader pointer stays usable because the object survives loads.
    Frame();
    EXPECT_FALSE(loader->JudgeIsInBeforeStart()) << "build index 3 is not a level scene";
    loader->LoadSceneDirect("Scene_1");
    Frame();
    EXPECT_TRUE(loader->JudgeIsInBeforeStart());
    controllerWaiting = false;
    EXPECT_FALSE(loader->JudgeIsInBeforeStart()) << "the controller has left BeforeStart";
    // The probe is static and refers to a local of this test, so it has to be removed before the
    // test returns. Removing it also covers the case without a controller.
    LoadSceneManager::SetLevelControllerProbe({});
    EXPECT_FALSE(loader->JudgeIsInBeforeStart()) << "no level controller";
}

}  // namespace
}  // namespace plumbline::test
