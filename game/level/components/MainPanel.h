#pragma once
// The in-level overlay: level number, coins and title; the start overlay; home, skin, restart,
// settings and skip buttons that slide in and out; the bonus level's receive and refuse buttons;
// the hint hands; the balance progress bar; two rewarded videos (skip, play the bonus level);
// and two persisted counters that decide when the home and skin buttons carry a badge.
// Registered with the panel registry as "MainPanel"; the same panel may serve several level
// scenes, binding itself to each scene's level controller when it is enabled there.
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/GameDataType.h"
#include "core/UIBase.h"
#include "level/LevelTypes.h"
#include "scene/AnimationCurve.h"
#include "services/CallBackType.h"
#include "time/Routine.h"

namespace pl {
class GameObject;
class Transform;
class UiImage;
class Text;
}  // namespace pl

namespace plumbline {

class GameManager;
class LevelProgressCal;

class MainPanel : public UIBase {
    PL_COMPONENT(MainPanel)
public:
    static constexpr const char* kPanelName = "MainPanel";
    // Button indices of OnClickBtn.
    enum Btn {
        kBtnStart = 1, kBtnSettings = 2, kBtnSound = 3, kBtnShake = 4, kBtnLastLevel = 5, kBtnNextLevel = 6,
        kBtnRestart = 7, kBtnReceiveBonus = 9, kBtnRefuseBonus = 10, kBtnHome = 11, kBtnSkip = 12, kBtnSkin = 14
    };
    static constexpr int kTapAreaLeft = 11;
    static constexpr int kTapAreaCentre = 12;

    // Timings (seconds) and distances (canvas units).
    static constexpr float kButtonSlideOffset = 200.f;
    static constexpr float kButtonSlideTime = 0.2f;
    static constexpr float kButtonReturnTime = 0.15f;
    static constexpr float kShowCrossDelay = 0.1f;
    static constexpr float kTittleStartWait = 0.1f;
    static constexpr float kTittlePopDelay = 0.4f;
    static constexpr float kTittlePopTime = 0.4f;
    static constexpr float kTittleShownWait = 4.8f;
    static constexpr float kTittleShrinkTime = 0.2f;
    static constexpr float kAwardProgressDelay = 0.2f;
    static constexpr float kPlayDirectDelay = 1.2f;
    static constexpr float kShowSkipBtnDelay = 10.f;
    static constexpr float kAdsPollInterval = 1.f;
    static constexpr float kReceiveScaleAniWait = 0.2f;
    static constexpr float kReceiveBtnScale = 1.05f;
    static constexpr float kRefuseBtnDelay = 2.f;
    static constexpr float kDirect2Delay = 0.7f;
    static constexpr float kDirectKuangziJiaziDelay = 1.f;
    static constexpr float kClickVolume = 1.f;
    // Badge counters: a pressed button stores kBadgeCounterPressed; the badge is decided again
    // once the counter is back at kBadgeCounterFull.
    static constexpr int kBadgeCounterFull = 10;
    static constexpr int kBadgeCounterPressed = -1;
    static constexpr int kBadgeLessLevel = 1;  // no home or skin button on this level
    static constexpr int kBonusVariantNoVideo = 1;
    // Screen shapes for the third and fourth hint hands.
    static constexpr float kRatio16x9 = 1.7777778f;
    static constexpr float kRatioSpan = 0.38888896f;  // 19.5:9 minus 16:9
    // Analytics (Mission_Custom kind, place).
    static constexpr int kMissionVideoClick = 0, kMissionVideoDone = 1, kMissionSkipped = 5, kMissionRestart = 6,
                         kMissionRestartLevel = 7, kMissionRestartBonus = 8, kMissionButton = 11;
    static constexpr int kPlaceBonusVideo = 6, kPlaceSkipVideo = 7, kPlaceSkipBonusVideo = 11, kPlaceRestart = 1,
                         kPlaceRestartScene = 4, kPlaceHome = 14, kPlaceSkin = 15, kPlaceNone = -1;
    static constexpr const char* kHomeScene = "Game_1";
    static constexpr const char* kSkinScene = "Game_2";
    static constexpr const char* kBonusScenePrefix = "Bonus_";
    static constexpr const char* kLevelTextPrefix = "Level ";

    // ---- scene references ----
    pl::Ref<pl::GameObject> trans_dragCheck;
    pl::Ref<pl::Text> levelNumText, coinNumText, tittleText;
    pl::AnimationCurve popUi_curve;
    pl::Ref<pl::Transform> trans_setBg, soundParentTrans;
    pl::Ref<pl::UiImage> ima_processBar;
    pl::Ref<pl::GameObject> restarBtn;
    pl::Ref<pl::Transform> homeBtnTrans, skinBtnTrans, skipBtnTrans;
    pl::Ref<pl::Transform> btn_receiveAwardBtn, btn_refuseAwardBtn;
    pl::Ref<pl::GameObject> awardTittle;
    pl::Ref<pl::GameObject> trans_direct, trans_direct_2, trans_direct_3, trans_direct_4;
    pl::Ref<pl::GameObject> trans_lastBtn, trans_nextBtn;
    bool isHideSomethingWithVideo = false;
    std::vector<pl::Ref<pl::Transform>> hideWhenVedioList;
    bool isNeedHideTittle = false;
    pl::Ref<pl::GameObject> trans_sth;
    pl::Ref<LevelProgressCal> awardLevelInterval;
    // The two tap-count pairs (left area, centre area before the tap) of the tap sequence.
    int sthTapLeft = 3, sthTapCentre = 2;
    int debugTapLeft = 7, debugTapCentre = 5;

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // The panel keeps its subscriptions while it lives (it serves every level when its manager
    // survives scene loads), but one that goes with its scene must not be called after it.
    void OnDestroy() override;

    // ---- interfaces ----
    void OnClickBtn(int btnIndex);
    void OnClickSTHBtn(int btnIndex);
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    void HandleGameDataChangeEvent(GameDataType type);
    void HandGameStateTypeChangeEvent(StateType type);
    void HandleMyEvent(MyEventType type);
    void HandleCalProcessEvent(float process);
    void Complete_TittleDOScale();

    // ---- observable state ----
    bool IsNeedShowSkipBtn() const { return isNeedShowSkipBtn; }
    bool IsCanHideTittle() const { return isCanHideTittle; }
    bool IsCanPlayVedio() const { return isCanPlayVedio; }
    int TapLeft() const { return cl_l; }
    int TapCentre() const { return cl_c; }
    ToolType CurrentToolType() const { return currentToolType; }
    pl::Vec3 LocalPosHomeBtn() const { return localPos_home_btn; }
    pl::Vec3 LocalPosSkinBtn() const { return localPos_skin_btn; }
    pl::Vec3 LocalPosSkipBtn() const { return localPos_skip_btn; }
    // The (x, y) shifts DirectWithScreen gives the third and fourth hands for a screen shape.
    static pl::Vec2 Direct3Shift(float ratio);
    static pl::Vec2 Direct4Shift(float ratio);

private:
    void Init();
    void OnClickStartBtn();
    void OnClickBonusStart();
    void OnClickSkipBtn();
    void Restart();
    void ChangeLevel();
    void SkipLevel();
    void SubscribeLevelController();
    void RefreshLevelText();
    void RefreshCoinText();
    void RefreshToggleMarks();
    void RefreshBadges();
    void RefreshSkinBadge();
    void RefreshHomeBadge();
    void SetBadge(pl::UiImage* badge, bool show);
    void SetTittle();
    void HideAwardLevelInterval();
    void HideBonusBtns();
    void RestartAdsLoops();
    void MissionCustom(int kind, int level, int place);
    void PlayClick();
    void ShowHand(pl::GameObject* hand, bool show);
    void SetVideoIcons(pl::Transform* btn, bool ready);
    pl::Transform* TittleBg() const;
    bool IsBonus() const;
    int CurrentLevel() const;
    int CurrentBonusLevel() const;

    // Routines, in the order they run.
    pl::Routine WaitShowCorss();
    pl::Routine WaitShowTittle();
    pl::Routine WaitShowAwardLevelBonusLevelShow();
    pl::Routine WaitShowBonusBtns();
    pl::Routine WaitPlayDirect();
    pl::Routine WaitShowSkipBtn();
    pl::Routine WaitCircleCheckAds();
    pl::Routine WaitCircleCheckAds_skip();
    pl::Routine WaitShowDirect_2();
    pl::Routine WaitShowDirect_KuangziJiazi();
    void DirectWithScreen();

    bool isFirstShowPanel = true;
    bool isNeedShowHomeBtn = true;
    bool isNeedShowSkipBtn = true;
    int count_crossLevelNumAfterClickBtn = kBadgeCounterFull;
    bool isNeedDirect = false;
    ToolType currentToolType = ToolType::Default;
    bool isCanHideTittle = false;
    bool isCanPlayVedio = false;
    bool isCanPlaySound = true;
    bool isCanPlayShake = true;
    pl::Vec3 localPos_home_btn{0}, localPos_skin_btn{0}, localPos_skip_btn{0};
    int cl_l = 0, cl_c = 0;
    pl::Ref<pl::Transform> soundTrans, shakeTrans, trans_homeIcon, trans_skinIcon;
    pl::Ref<pl::UiImage> im_homeIcon, im_skinIcon;
    pl::Ref<GameManager> boundController;
};

}  // namespace plumbline
