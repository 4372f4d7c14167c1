// The in-level panel loaded from its template in a small level scene with the real level
// controller, the game state store, the bridge (adverts simulated) and the panel registry.
#include "../flow/FlowFixture.h"

#include "core/GameData.h"
#include "core/PlayerPrefs.h"
#include "core/MyTool.h"
#include "core/PlayerConfigManager.h"
#include "core/StringManager.h"
#include "level/GameManager.h"
#include "level/components/DirectorControl.h"
#include "level/components/MainPanel.h"
#include "meta/LevelProgressCal.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {

namespace {

// The positions under Hint1 are the numbers the hint hand test looks for: -120 as the first
// point's x and 330 as the second's y. The XiPan level type matters there too, since that test
// expects it as the panel's tool type and waits 1.2 s for the hand.
constexpr const char* kScene = R"(
objects:
  - name: GameData
    components: [GameData: {}]
  - name: GameBridge
    components: [GameBridge: {}]
  - name: PlayerConfig
    components: [PlayerConfigManager: {}]
  - name: LoadSceneManager
    components: [LoadSceneManager: {isTest: true}]
  - name: GameManager
    components: [GameManager: {levelType: XiPan, isNeedDirect: true, direct_1: "@Hint1:Transform"}]
  - name: Hint1
    children:
      - name: From
        position: [-120, 40, 0]
      - name: To
        position: [220, 330, 0]
  - name: Canvas
    components:
      - Canvas: {}
      - UIManager: {isKeeppingExist: false}
    children:
      - template: UI/MainPanel
      - name: OverPanel
        active: false
      - name: AwardPanel
        active: false
)";

// Skins 0..2; `owned` of them owned.
void UseSkins(int owned) {
    // Three skins are listed and the ownership list has three entries to match. The loop writes
    // without a bounds check, so owned must lie between 0 and 3. With 1, the first skin is owned
    // and the other two count as locked, which is what lets the skin badge show.
    MyTool::SetSkinTableSource([] { return std::vector<MyTool::SkinKind>{{0, 0}, {1, 0}, {2, 0}}; });
    std::vector<int> list(3, MyTool::kNotOwned);
    for (int i = 0; i < owned; ++i) list[i] = MyTool::kOwned;
    GameData::Instance()->SetCloth_lock_list(list);
}

}  // namespace

// A test calls Boot before anything else, because the helpers below go through panel, which is
// null until then. Comp passes a missing object on as null, whereas ScaleOf, Active and AnchoredX
// dereference it, so their paths must exist in the template.
class MainPanelTest : public FlowFixture {
protected:
    // The order matters: the scene brings the GameData object, the level is set before the data
    // loads, and the data loads before Frame(), which is the order the title and scene name tests
    // count on. The default is level 2 because level 1 hides the home and skin buttons.
    void Boot(int level = 2) {
        // The scenes the buttons open, as empty stand-ins, so a press shows which one it opened.
        for (const char* scene : {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "Scene_5", "Scene_6", "Scene_7", "Bonus_1",
                                  "Bonus_2", "Bonus_3", "Game_1", "Game_2"})
            WriteAsset(std::string("Scenes/") + scene + ".yaml", "objects: []\n");
        LoadScene(kScene, "Scene_1");
        GameData::Instance()->SetLevelID(level);
        GameData::Instance()->StartLoadData();
        UseSkins(1);
        MyTool::SetHomeAllUnlockedCheck([] { return false; });
        Frame();
        panel = Find<MainPanel>("Canvas/MainPanel");
        // A fatal assertion needs a function returning void, so Boot hands the panel over through
        // the member instead of returning it.
        ASSERT_NE(panel, nullptr);
    }
    // Inactive objects too.
    pl::GameObject* Obj(const std::string& rel) {
        pl::Transform* t = panel->transform().Find(rel);
        EXPECT_NE(t, nullptr) << rel;
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Comp(const std::string& rel) {
        pl::GameObject* go = Obj(rel);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Reads x alone, which is enough for a uniform scale but would not notice a change in y only.
    float ScaleOf(const std::string& rel) { return Obj(rel)->transform().localScale().x; }
    // Tells the object's own flag, not whether it is visible: a child still reads as active while
    // its parent is switched off.
    bool Active(const std::string& rel) { return Obj(rel)->activeSelf(); }
    float AnchoredX(const std::string& rel) { return pl::RectTransform::Of(*Obj(rel)).anchoredPosition().x; }
    // The added half rounds to the nearest whole frame. Without it a quotient such as 71.9999
    // would be cut to 71 and the run would end one frame short.
    void RunSeconds(float s) { Frames(static_cast<int>(s / kFrameTime + 0.5f)); }

    MainPanel* panel = nullptr;
};

TEST_F(MainPanelTest, ShowsLevelCoinsAndTitleAndStartsTheLevel) {
    Boot(3);
    EXPECT_EQ(Comp<pl::Text>("LevelPill/LevelText")->text, "Level 3");
    EXPECT_EQ(Comp<pl::Text>("CoinPill/CoinText")->text,
              std::to_string(GameData::Instance()->CoinAllNum()));
    GameData::Instance()->SetCoinAllNum(1234);
    // No frame runs between the setter and this read, so the coin text has to be refreshed within
    // the setter's own call.
    EXPECT_EQ(Comp<pl::Text>("CoinPill/CoinText")->text, "1234");
    EXPECT_TRUE(Active("DragCheck"));
    EXPECT_FALSE(Active("LevelPill/AwardTittle"));
    // Title pops in after 0.1 s + 0.4 s delay + 0.4 s. The tables were loaded before the variant
    // holder started, so level 3 plays row 3 of the plain order, scene 3, titled by LevelData row 3.
    RunSeconds(1.2f);
    EXPECT_EQ(Comp<pl::Text>("TittleBg/Tittle")->text, "Keep It Level");
    EXPECT_NEAR(ScaleOf("TittleBg"), 1.f, 1e-3f);

    panel->OnClickBtn(MainPanel::kBtnStart);
    EXPECT_EQ(GameManager::Instance()->GameState(), StateType::Game);
    EXPECT_FALSE(Active("DragCheck"));
    // These two scales are read straight after the press, with no frame between, so they must be
    // set outright. The home and skin buttons slide instead and are read 0.3 s later, home moved
    // towards negative x and skin towards positive x from their stored places.
    EXPECT_EQ(ScaleOf("SetBg"), 0.f);
    EXPECT_EQ(ScaleOf("RestartBtn"), 1.f);
    RunSeconds(0.3f);
    EXPECT_NEAR(Obj("HomeBtn")->transform().localPosition().x,
                panel->LocalPosHomeBtn().x - MainPanel::kButtonSlideOffset, 1e-3f);
    EXPECT_NEAR(Obj("SkinBtn")->transform().localPosition().x,
                panel->LocalPosSkinBtn().x + MainPanel::kButtonSlideOffset, 1e-3f);
}

// The in-level bar lays its slots out in a row as the result panel's does: equal steps along x,
// the last a little further, none hiding another, and the current level's marker on its slot.
TEST_F(MainPanelTest, AwardBarShowsItsSlotsInARowWithTheCurrentLevelMarked) {
    Boot(4);  // slot 4 of the first bar of six
    RunSeconds(1.5f);
    std::vector<pl::Rect> slots;
    for (int i = 1; i <= LevelProgressCal::kMaxSlots; ++i) {
        const std::string slot = "AwardFrame/AwardBar/Slot" + std::to_string(i);
        ASSERT_TRUE(Obj(slot)->activeInHierarchy()) << slot;
        slots.push_back(pl::RectTransform::Of(*Obj(slot)).ScreenRect());
    }
    auto centreX = [](const pl::Rect& r) { return r.x + r.width * 0.5f; };
    // The gap between the first two slots is the yardstick for the rest. It must be at least one
    // slot width, or neighbours would overlap.
    const float step = centreX(slots[1]) - centreX(slots[0]);
    EXPECT_GE(step, slots[0].width) << "neighbouring slots stand apart";
    // Leaves out the last pair: with six slots, i runs from 1 to 3 and covers the gaps 2-3, 3-4
    // and 4-5. The gap 5-6 is checked on its own below, as 1.3 steps; a step of 100 would make it
    // 130.
    for (size_t i = 1; i + 2 < slots.size(); ++i) EXPECT_NEAR(centreX(slots[i + 1]) - centreX(slots[i]), step, 0.5f) << i;
    EXPECT_NEAR(centreX(slots[5]) - centreX(slots[4]), step * 1.3f, 0.5f);
    pl::GameObject* marker = Obj("AwardFrame/AwardBar/Slot4/Current");
    EXPECT_TRUE(marker->activeInHierarchy());
    // The vector counts from 0, so index 3 is Slot4, the current level's slot.
    EXPECT_NEAR(centreX(pl::RectTransform::Of(*marker).ScreenRect()), centreX(slots[3]), 0.5f);
    EXPECT_FALSE(Obj("AwardFrame/AwardBar/Slot4/Done")->activeSelf());
    EXPECT_TRUE(Obj("AwardFrame/AwardBar/Slot3/Done")->activeSelf()) << "the levels before are done";
}

TEST_F(MainPanelTest, StartWithinTheTitleWaitShrinksTheTitleWhenTheWaitEnds) {
    Boot();
    RunSeconds(1.5f);
    // The press comes at 1.5 s. The title is still full size at 2.0 s, the wait is over by 5.4 s,
    // and the shrink has finished by 5.7 s without another press.
    panel->OnClickBtn(MainPanel::kBtnStart);
    RunSeconds(0.5f);
    EXPECT_NEAR(ScaleOf("TittleBg"), 1.f, 1e-3f) << "not hideable yet: stays up";
    RunSeconds(3.4f);  // past 4.9 s
    EXPECT_TRUE(panel->IsCanHideTittle());
    RunSeconds(0.3f);
    EXPECT_NEAR(ScaleOf("TittleBg"), 0.f, 1e-3f);
}

TEST_F(MainPanelTest, TitleStaysWhileTheStartOverlayIsUpAndShrinksOnThePress) {
    Boot();
    // 5.2 s is past the title wait of the test above, so the overlay alone keeps the title up
    // here. With the wait already over, the press shrinks it at once.
    RunSeconds(5.2f);
    EXPECT_NEAR(ScaleOf("TittleBg"), 1.f, 1e-3f);
    panel->OnClickBtn(MainPanel::kBtnStart);
    RunSeconds(0.3f);
    EXPECT_NEAR(ScaleOf("TittleBg"), 0.f, 1e-3f);
}

TEST_F(MainPanelTest, SkipButtonComesInAfterTenSecondsUnlessTheLevelIsOver) {
    {
        Boot();
        panel->OnClickBtn(MainPanel::kBtnStart);
        // The two reads, at 9.5 s and 10.5 s after the start, bracket the ten seconds. The sign of
        // the anchored x tells the places apart: positive is out, negative is in.
        RunSeconds(9.5f);
        EXPECT_GT(AnchoredX("SkipBtn"), 0.f) << "still out";
        RunSeconds(1.0f);
        EXPECT_LT(AnchoredX("SkipBtn"), 0.f) << "in at its place";
        // Adverts are simulated, so the ready look shows.
        EXPECT_TRUE(Active("SkipBtn/Video"));
        EXPECT_FALSE(Active("SkipBtn/NoVideo"));
    }
}

TEST_F(MainPanelTest, SureOverBeforeTheSkipWaitKeepsTheSkipButtonOut) {
    Boot();
    panel->OnClickBtn(MainPanel::kBtnStart);
    RunSeconds(3.f);
    // Arrives at 3 s, while the skip wait is still running. It clears the flag but does not bring
    // the button in; by 11 s the wait has run out, the button is still out and the flag is set
    // again.
    GameManager::Instance()->TriggerMyEvent(MyEventType::SureOver);
    EXPECT_FALSE(panel->IsNeedShowSkipBtn());
    RunSeconds(8.f);
    EXPECT_GT(AnchoredX("SkipBtn"), 0.f);
    EXPECT_TRUE(panel->IsNeedShowSkipBtn()) << "re-armed for the next level";
}

TEST_F(MainPanelTest, SkipByVideoAdvancesTheLevelAndShowsTheResultPanel) {
    Boot(4);
    panel->OnClickBtn(MainPanel::kBtnStart);
    RunSeconds(10.5f);
    // The skip goes through a video, so this must hold before the press; otherwise the checks
    // below would fail for a reason that has nothing to do with skipping.
    ASSERT_TRUE(panel->IsCanPlayVedio());
    panel->OnClickBtn(MainPanel::kBtnSkip);
    // The simulated advert reports back over frames rather than inside the press, so a few are run
    // before the level and state are read.
    Frames(3);
    EXPECT_EQ(GameData::Instance()->LevelID(), 5);
    EXPECT_EQ(GameManager::Instance()->GameState(), StateType::Success);
    EXPECT_TRUE(world().Find("Canvas/OverPanel") != nullptr);
}

TEST_F(MainPanelTest, FirstHintHandTakesTheControllersPointsAndShowsAfterTheStart) {
    Boot();
    auto* hand = Comp<DirectorControl>("Hands/Direct_1");
    // Hint1's From and To reach the hand through the controller's direct_1; one coordinate of each
    // point is enough to show they were neither swapped nor left at the template's values.
    EXPECT_NEAR(hand->point1->localPosition().x, -120.f, 1e-3f);
    EXPECT_NEAR(hand->point2->localPosition().y, 330.f, 1e-3f);
    EXPECT_EQ(panel->CurrentToolType(), ToolType::XiPan);
    EXPECT_FALSE(Active("Hands/Direct_1"));
    panel->OnClickBtn(MainPanel::kBtnStart);
    // Reads at 1.1 s and 1.3 s bracket the 1.2 s delay. The change of state afterwards hides the
    // hand with no frame in between.
    RunSeconds(1.1f);
    EXPECT_FALSE(Active("Hands/Direct_1"));
    RunSeconds(0.2f);
    EXPECT_TRUE(Active("Hands/Direct_1")) << "1.2 s after the start on a sucker level";
    GameManager::Instance()->SetGameState(StateType::OptionFloor);
    EXPECT_FALSE(Active("Hands/Direct_1"));
}

TEST_F(MainPanelTest, SoundAndVibrationTogglesFlipTheStoreAndTheirOffMarks) {
    Boot();
    const bool sound = GameData::Instance()->IsCanPlaySounEffect();
    panel->OnClickBtn(MainPanel::kBtnSound);
    EXPECT_EQ(GameData::Instance()->IsCanPlaySounEffect(), !sound);
    // The mark is the inverse of the setting, so after one flip it equals the old value: sound
    // that was on is now off, and Off shows.
    EXPECT_EQ(Active("SetBg/SoundStrip/SoundBtn/Off"), sound);
    const bool shake = GameData::Instance()->IsCanShake();
    // Each press flips it, shows it and stores it.
    panel->OnClickBtn(MainPanel::kBtnShake);
    EXPECT_EQ(GameData::Instance()->IsCanShake(), !shake);
    EXPECT_EQ(Active("SetBg/SoundStrip/ShakeBtn/Off"), shake);
    // The vibration flag is the last '/'-separated part of the stored string, written as True or
    // False. If there is no '/', rfind gives npos, adding 1 wraps to 0, and the whole string is
    // compared.
    EXPECT_EQ(PlayerPrefs::GetString("Music").substr(PlayerPrefs::GetString("Music").rfind('/') + 1),
              shake ? "False" : "True");
    panel->OnClickBtn(MainPanel::kBtnShake);
    EXPECT_EQ(GameData::Instance()->IsCanShake(), shake);
    EXPECT_EQ(Active("SetBg/SoundStrip/ShakeBtn/Off"), !shake);
}

TEST_F(MainPanelTest, ProgressBarFollowsTheControllerAndHintHandsFollowTheState) {
    Boot();
    auto* bar = Comp<pl::UiImage>("ProcessFrame/ProcessBar");
    EXPECT_FALSE(Active("ProcessFrame"));
    GameManager* gm = GameManager::Instance();
    gm->SetGameState(StateType::OptionFloor);
    EXPECT_TRUE(Active("ProcessFrame"));
    // The fraction is fed in by hand, so the bar is tested without moving a load: 0.4 must arrive
    // as a fill of 0.4 within the call.
    gm->TriCalProcessEvent(0.4f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
    EXPECT_FALSE(Active("Hands/Direct_2"));
    // 0.8 s passes the 0.7 s delay of the second hand. Success then hides the hand, while the
    // bar's frame is checked as gone only in ReviveState.
    RunSeconds(0.8f);
    EXPECT_TRUE(Active("Hands/Direct_2")) << "second hand 0.7 s into the option floor";
    gm->SetGameState(StateType::Success);
    EXPECT_FALSE(Active("Hands/Direct_2"));
    gm->SetGameState(StateType::ReviveState);
    EXPECT_FALSE(Active("ProcessFrame"));
}

// The badge rule counted over refreshes of the level text.
TEST_F(MainPanelTest, SkinBadgeHidesForElevenRefreshesAfterThePressAndReturnsOnTheTwelfth) {
    Boot();
    EXPECT_TRUE(Active("SkinBtn/Holder/Badge")) << "no counter stored and a skin is locked";
    PlayerPrefs::SetInt(StringManager::Num_afterClickSkin, MainPanel::kBadgeCounterPressed);
    for (int refresh = 1; refresh <= 11; ++refresh) {
        // Level 2 is already the current level, yet setting it again still refreshes the text, and
        // each refresh advances the badge counter by one step. The tests use this call as their
        // way to count refreshes.
        GameData::Instance()->SetLevelID(2);
        EXPECT_FALSE(Active("SkinBtn/Holder/Badge")) << "refresh " << refresh;
    }
    GameData::Instance()->SetLevelID(2);
    EXPECT_TRUE(Active("SkinBtn/Holder/Badge")) << "twelfth refresh";
}

TEST_F(MainPanelTest, BadgeCountersFollowTheirRules) {
    Boot();
    // The claw machine's skin jumps a partly counted skin counter to full.
    PlayerPrefs::SetInt(StringManager::Num_afterClickSkin, 3);
    // The flag is what makes the difference: an ordinary refresh would only step the counter on
    // from 3, but with it set the same refresh stores the full value and shows the badge.
    GameData::Instance()->isUnLockSkinByWWJ = true;
    GameData::Instance()->SetLevelID(2);
    EXPECT_EQ(PlayerPrefs::GetInt(StringManager::Num_afterClickSkin), MainPanel::kBadgeCounterFull);
    EXPECT_TRUE(Active("SkinBtn/Holder/Badge"));
    // Home: counts up while below full, then shows while something is locked.
    PlayerPrefs::SetInt(StringManager::Num_afterClickHome, 9);
    // The refresh that takes 9 to 10 still hides the badge, because it is decided on the count
    // found before the step. The next refresh finds 10 and shows it.
    GameData::Instance()->SetLevelID(2);
    EXPECT_EQ(PlayerPrefs::GetInt(StringManager::Num_afterClickHome), 10);
    EXPECT_FALSE(Active("HomeBtn/Holder/Badge"));
    GameData::Instance()->SetLevelID(2);
    EXPECT_TRUE(Active("HomeBtn/Holder/Badge"));
    // All skins owned: no skin badge even with a full counter.
    UseSkins(3);
    MyTool::Reset();
    // Repeated after the reset so that the skin table source and the ownership list are both in
    // place, whatever the reset clears.
    UseSkins(3);
    GameData::Instance()->SetLevelID(2);
    EXPECT_FALSE(Active("SkinBtn/Holder/Badge"));
}

TEST_F(MainPanelTest, HomeAndSkinButtonsAreInvisibleOnLevelOne) {
    Boot(1);
    // Hiding takes two parts, the button's own image switched off and its Holder child scaled to
    // zero. Both are undone by the refresh that SetLevelID sets off, without reloading the panel.
    EXPECT_FALSE(Comp<pl::UiImage>("HomeBtn")->enabled());
    EXPECT_FALSE(Comp<pl::UiImage>("SkinBtn")->enabled());
    EXPECT_EQ(ScaleOf("HomeBtn/Holder"), 0.f);
    EXPECT_EQ(ScaleOf("SkinBtn/Holder"), 0.f);
    GameData::Instance()->SetLevelID(2);
    EXPECT_TRUE(Comp<pl::UiImage>("HomeBtn")->enabled());
    EXPECT_EQ(ScaleOf("SkinBtn/Holder"), 1.f);
}

// Level 2 plays row 2 of the plain order (the tables load before the variant holder starts):
// "Scene_2"; restart opens it again.
TEST_F(MainPanelTest, HomeSkinAndRestartPressesOpenTheirScenes) {
    // An empty counter marks a button with no badge of its own, so the counter check is passed
    // over for restart.
    struct Case { int button; std::string_view counter; const char* scene; };
    const Case cases[] = {
        {MainPanel::kBtnHome, StringManager::Num_afterClickHome, "Game_1"},
        {MainPanel::kBtnSkin, StringManager::Num_afterClickSkin, "Game_2"},
        {MainPanel::kBtnRestart, {}, "Scene_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each press hides the panel and opens another scene, so the world is emptied and booted
        // again for the next case.
        world().Clear();
        Boot();
        std::vector<std::string> opened;
        // Added after Boot so that the boot's own scene load is not recorded. The lambda holds a
        // reference to a vector local to this pass, so it has to be removed before the pass ends.
        world().sceneLoaded.Add(this, [&](const std::string& name) { opened.push_back(name); });
        panel->OnClickBtn(c.button);
        if (!c.counter.empty()) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.counter), MainPanel::kBadgeCounterPressed);
        }
        // The panel goes away within the press, but the scene itself is only counted after the
        // next frame. Comparing the whole list also catches a scene opened twice.
        EXPECT_FALSE(panel->gameObject().activeSelf());
        Frame();
        world().sceneLoaded.RemoveAll(this);
        EXPECT_EQ(opened, std::vector<std::string>{c.scene});
    }
}

TEST_F(MainPanelTest, TapSequenceOpensTheHiddenPanelOnTheFirstPairOnly) {
    Boot();
    for (int i = 0; i < panel->sthTapLeft; ++i) panel->OnClickSTHBtn(MainPanel::kTapAreaLeft);
    // The centre area needs one tap more than its setting, since the count is compared before the
    // tap is added. With a setting of 3, the fourth tap opens the panel, and opening sets both
    // counters back to zero.
    for (int i = 0; i < panel->sthTapCentre; ++i) panel->OnClickSTHBtn(MainPanel::kTapAreaCentre);
    EXPECT_FALSE(Active("Sth")) << "the centre count is compared as it was before the tap";
    panel->OnClickSTHBtn(MainPanel::kTapAreaCentre);
    EXPECT_TRUE(Active("Sth"));
    EXPECT_EQ(panel->TapLeft(), 0);
    EXPECT_EQ(panel->TapCentre(), 0);
    // The debug pair needs the bridge's publisher flag.
    for (int i = 0; i < panel->debugTapLeft; ++i) panel->OnClickSTHBtn(MainPanel::kTapAreaLeft);
    // The <= gives that extra tap, so the sequence is complete and only the publisher flag keeps
    // the buttons hidden.
    for (int i = 0; i <= panel->debugTapCentre; ++i) panel->OnClickSTHBtn(MainPanel::kTapAreaCentre);
    EXPECT_FALSE(Active("LastBtn"));
    GameBridge::Instance()->IsDebugForZarn = true;
    // The failed attempt has left taps behind. Switching the panel off and on runs its enabling
    // code, which clears them, so the same sequence can start from zero.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->TapLeft(), 0) << "enabling resets the counters";
    for (int i = 0; i < panel->debugTapLeft; ++i) panel->OnClickSTHBtn(MainPanel::kTapAreaLeft);
    for (int i = 0; i <= panel->debugTapCentre; ++i) panel->OnClickSTHBtn(MainPanel::kTapAreaCentre);
    EXPECT_TRUE(Active("LastBtn"));
    EXPECT_TRUE(Active("NextBtn"));
}

TEST_F(MainPanelTest, BonusLevelOffersReceiveAndRefuseByVariant) {
    // Must be stored before Boot, which loads the game data and with it the bonus state.
    PlayerPrefs::SetInt(GameData::kBonusStateKey, GameData::kBonusStateOn);
    Boot();
    ASSERT_TRUE(GameData::Instance()->CurrentIsInBonusState());
    EXPECT_TRUE(Active("LevelPill/AwardTittle"));
    EXPECT_FALSE(Active("LevelPill/LevelText"));
    EXPECT_FALSE(Active("DragCheck"));
    // The panel picks its bonus buttons when it is enabled, so the variant is set first and the
    // panel then switched off and on. 2.5 s covers the 2 s delay of the refuse button and the time
    // it takes to grow.
    auto reshow = [&](int bonusVariant) {
        PlayerConfigManager::Instance()->SetSorderIndex(1, bonusVariant);
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
        RunSeconds(2.5f);
    };
    // Variant 1: no video; the refuse button never grows; the receive button starts at once.
    reshow(MainPanel::kBonusVariantNoVideo);
    EXPECT_GT(ScaleOf("ReceiveBtn"), 0.5f) << "grown (and pulsing)";
    EXPECT_EQ(ScaleOf("RefuseBtn"), 0.f);
    EXPECT_FALSE(Active("ReceiveBtn/NoVideo"));
    EXPECT_FALSE(Active("ReceiveBtn/Video"));
    panel->OnClickBtn(MainPanel::kBtnReceiveBonus);
    // Read with no frame in between: without a video the level starts inside the press. The video
    // variant below needs a few frames for the simulated reward.
    EXPECT_EQ(GameManager::Instance()->GameState(), StateType::Game);
    EXPECT_FALSE(Active("ReceiveBtn"));
    EXPECT_FALSE(Active("RefuseBtn"));
    // Other variants: a ready video, the refuse button after 2 s, the level starts on the reward.
    GameManager::Instance()->SetGameState(StateType::BeforeStart);
    reshow(0);
    EXPECT_NEAR(ScaleOf("RefuseBtn"), 1.f, 1e-3f);
    EXPECT_TRUE(Active("ReceiveBtn/Video"));
    panel->OnClickBtn(MainPanel::kBtnReceiveBonus);
    Frames(3);
    EXPECT_EQ(GameManager::Instance()->GameState(), StateType::Game);
    EXPECT_FALSE(Active("ReceiveBtn"));
    // Refusing ends the bonus state, stored too, and opens level 2's own scene.
    GameManager::Instance()->SetGameState(StateType::BeforeStart);
    reshow(0);
    panel->OnClickBtn(MainPanel::kBtnRefuseBonus);
    EXPECT_FALSE(GameData::Instance()->CurrentIsInBonusState());
    // Checks the stored value as well as the live one, since a state ended only in memory would
    // come back at the next load.
    EXPECT_NE(PlayerPrefs::GetInt(GameData::kBonusStateKey), GameData::kBonusStateOn);
    Frame();
    EXPECT_EQ(world().sceneName(), "Scene_2");
}

// The shifts are plain functions of the screen ratio, so no scene or fixture is needed.
TEST(MainPanelScreen, TallScreensShiftTheThirdAndFourthHands) {
    struct Case { float ratio; pl::Vec2 d3, d4; };
    // The shift is zero up to 16:9 and grows evenly over kRatioSpan. Halfway along, the third hand
    // has half of (-27, -85), which is (-13.5, -42.5), and the fourth half of (28, -109), which is
    // (14, -54.5). A ratio of 1.5 lies below 16:9 and must not give a shift the other way.
    const Case cases[] = {
        {MainPanel::kRatio16x9, {0, 0}, {0, 0}},
        {1.5f, {0, 0}, {0, 0}},
        {19.5f / 9.f, {-27, -85}, {28, -109}},
        {MainPanel::kRatio16x9 + MainPanel::kRatioSpan * 0.5f, {-13.5f, -42.5f}, {14, -54.5f}},
    };
    for (const Case& c : cases) {
        const pl::Vec2 d3 = MainPanel::Direct3Shift(c.ratio), d4 = MainPanel::Direct4Shift(c.ratio);
        EXPECT_NEAR(d3.x, c.d3.x, 1e-3f) << c.ratio;
        EXPECT_NEAR(d3.y, c.d3.y, 1e-3f) << c.ratio;
        EXPECT_NEAR(d4.x, c.d4.x, 1e-3f) << c.ratio;
        EXPECT_NEAR(d4.y, c.d4.y, 1e-3f) << c.ratio;
    }
}

}  // namespace plumbline::test
