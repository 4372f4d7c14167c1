/*
 * Runs the panel around a level: title, start and skip buttons, progress bar, hint hands and the
 * bonus offer. Start does the wiring that is needed once, while OnEnable resets the view on each
 * show and launches timed routines. Button presses come in by index through OnClickBtn; events
 * from GameManager, GameData and GameBridge drive the bar, hands, texts and video results. A video
 * action is split in two: the click sets a callback type and asks for the video, and
 * HandleEventCallBackEvent finishes the job. Both video buttons share the flag isCanPlayVedio,
 * which polling routines refresh.
 */
#include "level/components/MainPanel.h"

#include "base/Log.h"
#include "core/GameData.h"
#include "core/LevelDataManager.h"
#include "core/LoadSceneManager.h"
#include "core/MyTool.h"
#include "core/PlayerConfigManager.h"
#include "core/PlayerPrefs.h"
#include "core/StringManager.h"
#include "core/UIManager.h"
#include "level/GameManager.h"
#include "meta/LevelProgressCal.h"
#include "level/components/DirectorControl.h"
#include "presentation/AniCollection.h"
#include "presentation/AudioManager.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "services/AdReady.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {

constexpr const char* kSetPanel = "SetPanel";
constexpr const char* kOverPanel = "OverPanel";
constexpr const char* kAwardPanel = "AwardPanel";

// Gives null both for a missing hand and for one without a DirectorControl, so callers need a
// single test.
DirectorControl* HandOf(pl::GameObject* hand) { return hand ? hand->GetComponent<DirectorControl>() : nullptr; }

// Accepts a null parent, so calls can be nested. Only the upper bound is tested; the index must
// not be negative.
pl::Transform* Child(pl::Transform* t, int index) {
    return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}

void SetActive(pl::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

}  // namespace

// Members are exposed under string names that repeat the C++ spelling, odd spellings included.
// Changing a string changes the name the reflection layer sees.
void MainPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("trans_dragCheck", trans_dragCheck);
    r.Field("levelNumText", levelNumText);
    r.Field("coinNumText", coinNumText);
    r.Field("tittleText", tittleText);
    r.Field("popUi_curve", popUi_curve);
    r.Field("trans_setBg", trans_setBg);
    r.Field("soundParentTrans", soundParentTrans);
    r.Field("ima_processBar", ima_processBar);
    r.Field("restarBtn", restarBtn);
    r.Field("homeBtnTrans", homeBtnTrans);
    r.Field("skinBtnTrans", skinBtnTrans);
    r.Field("skipBtnTrans", skipBtnTrans);
    r.Field("btn_receiveAwardBtn", btn_receiveAwardBtn);
    r.Field("btn_refuseAwardBtn", btn_refuseAwardBtn);
    r.Field("awardTittle", awardTittle);
    r.Field("trans_direct", trans_direct);
    r.Field("trans_direct_2", trans_direct_2);
    r.Field("trans_direct_3", trans_direct_3);
    r.Field("trans_direct_4", trans_direct_4);
    r.Field("trans_lastBtn", trans_lastBtn);
    r.Field("trans_nextBtn", trans_nextBtn);
    r.Field("isHideSomethingWithVideo", isHideSomethingWithVideo);
    r.Field("hideWhenVedioList", hideWhenVedioList);
    r.Field("isNeedHideTittle", isNeedHideTittle);
    r.Field("trans_sth", trans_sth);
    r.Field("awardLevelInterval", awardLevelInterval);
    r.Field("sthTapLeft", sthTapLeft);
    r.Field("sthTapCentre", sthTapCentre);
    r.Field("debugTapLeft", debugTapLeft);
    r.Field("debugTapCentre", debugTapCentre);
    r.Method("OnClickBtn", &MainPanel::OnClickBtn);
    r.Method("OnClickSTHBtn", &MainPanel::OnClickSTHBtn);
    r.Method("Complete_TittleDOScale", &MainPanel::Complete_TittleDOScale);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void MainPanel::Awake() {
    // These are the resting places of the buttons. They have to be read before OnEnable shifts the
    // buttons aside, because the later slides are computed from them and not from where a button
    // happens to be.
    if (homeBtnTrans) localPos_home_btn = homeBtnTrans->localPosition();
    if (skipBtnTrans) localPos_skip_btn = skipBtnTrans->localPosition();
    if (skinBtnTrans) localPos_skin_btn = skinBtnTrans->localPosition();
}

void MainPanel::Start() {
    UIBase::Start();
    GameData* gd = GameData::Instance();
    // 1.
    if (gd && awardLevelInterval) gd->SetLevelBonusInterValue(*awardLevelInterval);
    // 2. The settings strip stays folded: moved up by its height, the background square.
    if (soundParentTrans) {
        // Child 0 is the sound button and child 1 the shake button. RefreshToggleMarks relies on
        // both being found here.
        soundTrans.Reset(Child(soundParentTrans.Get(), 0));
        shakeTrans.Reset(Child(soundParentTrans.Get(), 1));
        auto& rt = pl::RectTransform::Of(soundParentTrans->gameObject());
        rt.SetAnchoredPosition(rt.anchoredPosition() + pl::Vec2(0, rt.rect().height));
    }
    if (trans_setBg) {
        auto& rt = pl::RectTransform::Of(trans_setBg->gameObject());
        const float w = rt.rect().width;
        rt.SetSize({w, w});
    }
    // A badge is the second child of the button's first child. A button built otherwise yields
    // null and simply has no badge.
    auto badgeOf = [](pl::Transform* btn) { return Child(Child(btn, 0), 1); };
    if (homeBtnTrans) {
        trans_homeIcon.Reset(badgeOf(homeBtnTrans.Get()));
        if (trans_homeIcon) im_homeIcon.Reset(trans_homeIcon->gameObject().GetComponent<pl::UiImage>());
    }
    if (skinBtnTrans) {
        trans_skinIcon.Reset(badgeOf(skinBtnTrans.Get()));
        if (trans_skinIcon) im_skinIcon.Reset(trans_skinIcon->gameObject().GetComponent<pl::UiImage>());
    }
    // 3.
    if (gd) gd->GameDataChangeEvent.Add(this, &MainPanel::HandleGameDataChangeEvent);
    // Called by hand to show the values already held. The Level call also runs RefreshBadges, so
    // it has to follow the icon lookup above.
    HandleGameDataChangeEvent(GameDataType::Level);
    HandleGameDataChangeEvent(GameDataType::Diamond);
    if (gd) {
        // Local copies of the two settings; OnClickBtn flips the copy and then writes it back to
        // GameData.
        isCanPlaySound = gd->IsCanPlaySounEffect();
        isCanPlayShake = gd->IsCanShake();
    }
    RefreshToggleMarks();
    // 4.
    if (isFirstShowPanel) {
        // On the first show OnEnable skips the subscription because isFirstShowPanel is still set,
        // and it is made here instead. Clearing the flag hands the task to OnEnable for the shows
        // that follow.
        SubscribeLevelController();
        isFirstShowPanel = false;
        StartRoutine("WaitShowCorss", WaitShowCorss());
    }
    // 5.
    if (gd && gd->isDebugVersion) {
        if (trans_lastBtn) trans_lastBtn->SetActive(true);
        if (trans_nextBtn) trans_nextBtn->SetActive(true);
    }
    // 6.
    if (isHideSomethingWithVideo)
        for (auto& t : hideWhenVedioList)
            if (t) t->SetLocalScale(pl::Vec3(0));
    // 7.
    GameBridge* bridge = GameBridge::Instance();
    if (bridge) bridge->CallBackEvent.Add(this, &MainPanel::HandleEventCallBackEvent);
    DirectWithScreen();
    if (bridge) bridge->OnClickShowBanner();
}

// Undoes the subscriptions of Start and SubscribeLevelController. Each source is looked up again
// and tested, as it may be gone before the panel.
void MainPanel::OnDestroy() {
    if (GameData* gd = GameData::Instance()) gd->GameDataChangeEvent.Remove(this, &MainPanel::HandleGameDataChangeEvent);
    if (GameBridge* bridge = GameBridge::Instance())
        bridge->CallBackEvent.Remove(this, &MainPanel::HandleEventCallBackEvent);
    if (GameManager* gm = GameManager::Instance()) {
        gm->CalProcessHandleEvent.Remove(this, &MainPanel::HandleCalProcessEvent);
        gm->GameStateChangeEvent.Remove(this, &MainPanel::HandGameStateTypeChangeEvent);
        gm->MyEvent.Remove(this, &MainPanel::HandleMyEvent);
    }
    UIBase::OnDestroy();
}

void MainPanel::OnEnable() {
    // 1.
    cl_l = cl_c = 0;
    // 2.
    if (!isFirstShowPanel) {
        // The level may have a new GameManager since the last show, so the subscription is checked
        // each time. RefreshLevelText then also moves the badge counters on by one show.
        SubscribeLevelController();
        RefreshLevelText();
        if (GameBridge* bridge = GameBridge::Instance()) bridge->ShowMERC();
    }
    // 3.
    if (trans_setBg) trans_setBg->SetLocalScale(pl::Vec3(1));
    if (restarBtn) restarBtn->transform().SetLocalScale(pl::Vec3(0));
    // 4.
    Init();
    // 5.
    if (homeBtnTrans) homeBtnTrans->SetLocalPosition(localPos_home_btn - pl::Vec3(kButtonSlideOffset, 0, 0));
    // Skin and skip are set off to the opposite side from home. WaitShowTittle brings home and
    // skin back, while skip waits for WaitShowSkipBtn after the start.
    if (skinBtnTrans) skinBtnTrans->SetLocalPosition(localPos_skin_btn + pl::Vec3(kButtonSlideOffset, 0, 0));
    if (skipBtnTrans) skipBtnTrans->SetLocalPosition(localPos_skip_btn + pl::Vec3(kButtonSlideOffset, 0, 0));
    // Scaled to nothing so that WaitShowTittle can pop it up from zero.
    if (pl::Transform* bg = TittleBg()) bg->SetLocalScale(pl::Vec3(0));
    StartRoutine("WaitShowTittle", WaitShowTittle());
}

// boundController remembers which GameManager holds the handlers. Showing the panel again in the
// same level therefore does not add them twice, while a new controller gets all three.
void MainPanel::SubscribeLevelController() {
    GameManager* gm = GameManager::Instance();
    if (!gm || boundController.Get() == gm) return;
    gm->CalProcessHandleEvent.Add(this, &MainPanel::HandleCalProcessEvent);
    gm->GameStateChangeEvent.Add(this, &MainPanel::HandGameStateTypeChangeEvent);
    gm->MyEvent.Add(this, &MainPanel::HandleMyEvent);
    boundController.Reset(gm);
}

void MainPanel::Init() {
    GameManager* gm = GameManager::Instance();
    GameData* gd = GameData::Instance();
    // 1.
    isNeedDirect = gm && gm->isNeedDirect;
    // Hands left on from an earlier show are put away first; the routines and event handlers turn
    // on the right one later.
    for (auto* hand : {trans_direct.Get(), trans_direct_2.Get(), trans_direct_3.Get(), trans_direct_4.Get()})
        ShowHand(hand, false);
    if (isNeedDirect && gm) {
        // The controller's hint holds its two points as a DirectorControl's point1 and point2, or
        // as the first two children of its object.
        auto pointsOf = [](pl::Component* c, pl::Transform*& a, pl::Transform*& b) {
            a = b = nullptr;
            if (!c) return false;
            auto* dc = dynamic_cast<DirectorControl*>(c);
            // The field may hold a different component of the hint object, so when the cast fails
            // the object itself is searched before falling back to its children.
            if (!dc) dc = c->gameObject().GetComponent<DirectorControl>();
            if (dc) {
                a = dc->point1.Get();
                b = dc->point2.Get();
            } else {
                a = Child(&c->transform(), 0);
                b = Child(&c->transform(), 1);
            }
            // Both points are required. With one missing, SetDir1_2_Pos is not called and the hand
            // keeps the points it had.
            return a && b;
        };
        pl::Transform *a = nullptr, *b = nullptr;
        if (DirectorControl* h = HandOf(trans_direct.Get()); h && pointsOf(gm->direct_1.Get(), a, b))
            h->SetDir1_2_Pos(a, b);
        if (DirectorControl* h = HandOf(trans_direct_2.Get()); h && pointsOf(gm->direct_2.Get(), a, b))
            h->SetDir1_2_Pos(a, b);
        // Set only when hints are wanted. The hint code that acts on this value runs only with
        // isNeedDirect set, so an older value left here has no effect.
        currentToolType = gm->levelType;
    }
    // 2.
    if (ima_processBar) {
        // The bar starts empty and its parent hidden; the OptionFloor state brings it into view.
        ima_processBar->fillAmount = 0;
        SetActive(ima_processBar->transform().parent(), false);
    }
    // 3.
    if (gd && (gd->CurentStartFromFailedPanel || gd->CurrentResartState)) gd->CurentStartFromFailedPanel = false;
    // 4.
    const bool bonus = IsBonus();
    // A bonus round puts up the receive and refuse buttons. A normal level turns on
    // trans_dragCheck instead, whose active flag later tells WaitShowTittle that the start has not
    // been pressed.
    if (bonus) {
        StartRoutine("WaitShowBonusBtns", WaitShowBonusBtns());
        if (awardTittle) awardTittle->SetActive(true);
    } else {
        StartRoutine("WaitShowAwardLevelBonusLevelShow", WaitShowAwardLevelBonusLevelShow());
        if (trans_dragCheck) trans_dragCheck->SetActive(true);
        if (awardTittle) awardTittle->SetActive(false);
    }
    if (levelNumText) levelNumText->gameObject().SetActive(!bonus);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void MainPanel::OnClickBtn(int btnIndex) {
    // Comes before the switch, so each press clicks, even one that then does nothing because no
    // video is ready.
    PlayClick();
    GameData* gd = GameData::Instance();
    switch (btnIndex) {
        case kBtnStart:
            OnClickStartBtn();
            HideAwardLevelInterval();
            break;
        case kBtnSettings:
            if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel(kSetPanel, true, UIManager::kTweenStateDefault);
            break;
        case kBtnSound:
            isCanPlaySound = !isCanPlaySound;
            if (gd) gd->SetIsCanPlaySounEffect(isCanPlaySound);
            RefreshToggleMarks();
            break;
        case kBtnShake:
            isCanPlayShake = !isCanPlayShake;
            if (gd) gd->SetIsCanShake(isCanPlayShake);
            RefreshToggleMarks();
            break;
        case kBtnLastLevel:
        case kBtnNextLevel:
            // The new id is stored before ChangeLevel asks LoadSceneManager for a scene name. The
            // two debug buttons share this case and differ only in the step of 1 or -1.
            if (gd) gd->SetLevelID(gd->LevelID() + (btnIndex == kBtnNextLevel ? 1 : -1));
            ChangeLevel();
            break;
        case kBtnRestart: Restart(); break;
        case kBtnReceiveBonus: OnClickBonusStart(); break;
        case kBtnRefuseBonus:
            // The bonus state is cleared first, so the scene name is asked for with the offer
            // already declined.
            if (gd) gd->SetCurrentIsInBonusState(false);
            HideBonusBtns();
            ChangeLevel();
            break;
        case kBtnHome:
            // Restarts the count that keeps the home badge hidden for a while after a press;
            // RefreshHomeBadge counts it up again.
            PlayerPrefs::SetInt(StringManager::Num_afterClickHome, kBadgeCounterPressed);
            MissionCustom(kMissionButton, CurrentLevel(), kPlaceHome);
            if (LoadSceneManager* lsm = LoadSceneManager::Instance()) lsm->LoadSceneDirect(kHomeScene);
            HideAwardLevelInterval();
            gameObject().SetActive(false);
            if (GameBridge* bridge = GameBridge::Instance()) bridge->HideMERC();
            break;
        case kBtnSkip: OnClickSkipBtn(); break;
        case kBtnSkin:
            if (GameBridge* bridge = GameBridge::Instance()) bridge->HideMERC();
            PlayerPrefs::SetInt(StringManager::Num_afterClickSkin, kBadgeCounterPressed);
            HideAwardLevelInterval();
            MissionCustom(kMissionButton, CurrentLevel(), kPlaceSkin);
            if (LoadSceneManager* lsm = LoadSceneManager::Instance()) lsm->LoadSceneDirect(kSkinScene);
            gameObject().SetActive(false);
            break;
        default: break;
    }
}

// Shared by the start button, the bonus variant without a video and the finished bonus video.
void MainPanel::OnClickStartBtn() {
    // 1.
    if (GameBridge* bridge = GameBridge::Instance()) bridge->HideMERC();
    // WaitShowTittle reads this active flag. If start is pressed while the title is still in its
    // shown time, isCanHideTittle is false here, and the routine shrinks the title itself once
    // that time is up.
    if (trans_dragCheck) trans_dragCheck->SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->TriggerStartBtn();
    // 2.
    if (trans_setBg) trans_setBg->SetLocalScale(pl::Vec3(0));
    // Restart takes over from the settings background. Both are switched by scale, and OnEnable
    // sets the reverse on the next show.
    if (restarBtn) restarBtn->transform().SetLocalScale(pl::Vec3(1));
    // 3.
    if (isNeedDirect) StartRoutine("WaitPlayDirect", WaitPlayDirect());
    // 4.
    if (isCanHideTittle) Complete_TittleDOScale();
    // 5.
    if (homeBtnTrans) {
        // WaitShowTittle may still be sliding the button in, so that tween is dropped before the
        // slide out. The target is built from the saved resting place, so an interrupted slide
        // still ends at the right spot.
        pl::Tweens::KillTweensOf(homeBtnTrans.Get());
        pl::Tweens::LocalMove(*homeBtnTrans, localPos_home_btn - pl::Vec3(kButtonSlideOffset, 0, 0), kButtonSlideTime);
    }
    if (skinBtnTrans) {
        pl::Tweens::KillTweensOf(skinBtnTrans.Get());
        pl::Tweens::LocalMove(*skinBtnTrans, localPos_skin_btn + pl::Vec3(kButtonSlideOffset, 0, 0), kButtonSlideTime);
    }
    // 6.
    StartRoutine("WaitShowSkipBtn", WaitShowSkipBtn());
}

void MainPanel::OnClickBonusStart() {
    // This variant gives the bonus round at once. In the others the round starts only when the
    // VedioBeforeBonus callback arrives.
    if (PlayerConfigManager* pc = PlayerConfigManager::Instance(); pc && pc->GetBonusIndex() == kBonusVariantNoVideo) {
        OnClickStartBtn();
        HideBonusBtns();
        return;
    }
    if (!isCanPlayVedio) return;
    GameBridge* bridge = GameBridge::Instance();
    if (!bridge) return;
    // Set before the video is requested, because HandleEventCallBackEvent chooses what to do by
    // the type it receives.
    bridge->SetVedioBackType(CallBackType::VedioBeforeBonus);
    MissionCustom(kMissionVideoClick, CurrentBonusLevel(), kPlaceBonusVideo);
    bridge->OnClickPlayVedio();
}

// Only asks for the video. The level is skipped in SkipLevel, once the VedioSkipMainPanel callback
// comes back; without a ready video the press has no further effect.
void MainPanel::OnClickSkipBtn() {
    if (!isCanPlayVedio) return;
    GameBridge* bridge = GameBridge::Instance();
    if (!bridge) return;
    bridge->SetVedioBackType(CallBackType::VedioSkipMainPanel);
    if (IsBonus())
        MissionCustom(kMissionVideoClick, CurrentBonusLevel(), kPlaceSkipBonusVideo);
    else
        MissionCustom(kMissionVideoClick, CurrentLevel(), kPlaceSkipVideo);
    bridge->OnClickPlayVedio();
}

void MainPanel::Restart() {
    GameData* gd = GameData::Instance();
    // 1.
    MissionCustom(kMissionRestart, CurrentLevel(), kPlaceRestart);
    // Init looks at this flag on a later show and then clears CurentStartFromFailedPanel.
    if (gd) gd->CurrentResartState = true;
    // 2., 3.
    if (IsBonus()) {
        MissionCustom(kMissionRestartBonus, CurrentBonusLevel(), kPlaceRestartScene);
        std::string scene;
        if (gd && gd->LevelManager() && gd->bonusLevelAllNum > 0) {
            // Bonus ids may run past the table and wrap round. With 10 rows, id 10 gives 9 % 10 +
            // 1 = 10 and id 11 gives 10 % 10 + 1 = 1. Taking one off before the remainder keeps
            // the rows counted from 1, and the count test above keeps the divisor from being zero.
            const int row = (CurrentBonusLevel() - 1) % gd->bonusLevelAllNum + 1;
            // The row is only a place in the order; the scene is named by the number stored in
            // that row. If the row or its number is missing, the name stays empty and no load is
            // requested.
            if (const LevelData* d = gd->LevelManager()->GetIDData_Bonus(row))
                if (auto n = d->Number()) scene = kBonusScenePrefix + std::to_string(*n);
        }
        if (!scene.empty())
            if (LoadSceneManager* lsm = LoadSceneManager::Instance()) lsm->LoadSceneDirect(scene);
        gameObject().SetActive(false);
    } else {
        MissionCustom(kMissionRestartLevel, CurrentLevel(), kPlaceRestartScene);
        ChangeLevel();
    }
    // 4.
    ShowHand(trans_direct.Get(), false);
}

// Loads the scene LoadSceneManager names for the current state, so callers must update the level
// id or bonus state beforehand. An empty name loads nothing, but the panel is hidden in either
// case.
void MainPanel::ChangeLevel() {
    if (LoadSceneManager* lsm = LoadSceneManager::Instance()) {
        const std::string scene = lsm->GetLevelId_SceneIndex();
        if (!scene.empty()) lsm->LoadSceneDirect(scene);
    }
    gameObject().SetActive(false);
}

void MainPanel::OnClickSTHBtn(int btnIndex) {
    if (btnIndex == kTapAreaLeft) {
        ++cl_l;
    } else if (btnIndex == kTapAreaCentre) {
        // Holds the centre count before this tap, so the match falls on the tap after the
        // configured number. If sthTapLeft were 2 and sthTapCentre 3, two left taps and then a
        // fourth centre tap would match.
        const int before = cl_c++;
        // The counts must be exactly equal; one left tap too many prevents a match until the
        // counters are cleared, here or in OnEnable. When both pairs are configured alike, this
        // branch wins.
        if (cl_l == sthTapLeft && before == sthTapCentre) {
            if (trans_sth) trans_sth->SetActive(true);
            cl_l = cl_c = 0;
        } else if (cl_l == debugTapLeft && before == debugTapCentre) {
            GameBridge* bridge = GameBridge::Instance();
            if (bridge && bridge->IsDebugForZarn) {
                if (trans_lastBtn) trans_lastBtn->SetActive(true);
                if (trans_nextBtn) trans_nextBtn->SetActive(true);
                pl::log::Info("MainPanel: ShowDebugger");
                if (AdReady* ads = AdReady::Instance()) ads->ShowDebugger();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void MainPanel::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    switch (type) {
        case CallBackType::VedioBeforeBonus:
            // The bonus video is done, so the same steps follow as in the variant without a video.
            OnClickStartBtn();
            HideBonusBtns();
            MissionCustom(kMissionVideoDone, CurrentBonusLevel(), kPlaceBonusVideo);
            break;
        case CallBackType::VedioPlayFailed:
        case CallBackType::VedioClosed: {
            GameManager* gm = GameManager::Instance();
            // A polling routine ends as soon as it finds a video ready, so after a failed or
            // closed one polling has to be started again. That is pointless once the level is
            // decided or the panel is hidden.
            if (gameObject().activeInHierarchy() && gm && gm->GameState() != StateType::Success &&
                gm->GameState() != StateType::Failed)
                RestartAdsLoops();
            break;
        }
        case CallBackType::VedioSkipMainPanel:
            // Reported before SkipLevel, which moves the level id on for a normal level.
            if (IsBonus())
                MissionCustom(kMissionVideoDone, CurrentBonusLevel(), kPlaceSkipBonusVideo);
            else
                MissionCustom(kMissionVideoDone, CurrentLevel(), kPlaceSkipVideo);
            SkipLevel();
            break;
        default: break;
    }
}

void MainPanel::SkipLevel() {
    // 1.
    if (GameManager* gm = GameManager::Instance()) {
        // GameManager is told of the skip before the state becomes Success, so it already knows of
        // the skip when the state changes.
        gm->OnClickSkip();
        gm->SetGameState(StateType::Success);
    }
    UIManager* ui = UIManager::Instance();
    // 2., 3.
    if (IsBonus()) {
        if (ui) ui->ShowHidePanel(kAwardPanel, true, UIManager::kTweenStateDefault);
        MissionCustom(kMissionSkipped, CurrentBonusLevel(), kPlaceNone);
    } else {
        if (GameData* gd = GameData::Instance()) gd->ChangeLevelID(1);
        // ChangeLevelID(1) has just moved the id on, so one is taken off to report the level that
        // was skipped: leaving level 7, the id is 8 and 7 is sent.
        MissionCustom(kMissionSkipped, CurrentLevel() - 1, kPlaceNone);
        if (ui) ui->ShowHidePanel(kOverPanel, true, UIManager::kTweenStateDefault);
    }
}

// Old copies are stopped first, so that repeated failures do not leave several loops polling for
// the same button.
void MainPanel::RestartAdsLoops() {
    StopRoutine("WaitCircleCheckAds");
    StopRoutine("WaitCircleCheckAds_skip");
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    StartRoutine("WaitCircleCheckAds_skip", WaitCircleCheckAds_skip());
}

void MainPanel::HandleGameDataChangeEvent(GameDataType type) {
    if (type == GameDataType::Diamond) RefreshCoinText();
    if (type == GameDataType::Level) RefreshLevelText();
}

void MainPanel::RefreshCoinText() {
    if (GameData* gd = GameData::Instance(); gd && coinNumText) coinNumText->SetText(std::to_string(gd->CoinAllNum()));
}

// Does more than set text: through RefreshBadges each call can also advance the stored badge
// counters, so extra calls bring the badges back sooner.
void MainPanel::RefreshLevelText() {
    if (levelNumText) levelNumText->SetText(kLevelTextPrefix + std::to_string(CurrentLevel()));
    RefreshBadges();
}

void MainPanel::RefreshBadges() {
    const bool firstLevel = CurrentLevel() == kBadgeLessLevel;
    for (pl::Transform* btn : {homeBtnTrans.Get(), skinBtnTrans.Get()}) {
        if (!btn) continue;
        // Only the image is disabled; the button object stays active. On this one level the badge
        // holders are scaled to zero as well.
        if (auto* img = btn->gameObject().GetComponent<pl::UiImage>()) img->SetEnabled(!firstLevel);
    }
    for (pl::Transform* badge : {trans_homeIcon.Get(), trans_skinIcon.Get()})
        if (badge && badge->parent()) badge->parent()->SetLocalScale(pl::Vec3(firstLevel ? 0.f : 1.f));
    // Leaves before the counters are touched, so refreshes on this level do not count toward
    // showing a badge.
    if (firstLevel) return;
    RefreshSkinBadge();
    RefreshHomeBadge();
}

void MainPanel::RefreshSkinBadge() {
    // A player who has never pressed the button has no stored value and gets the full count, so
    // the badge may show from the beginning.
    const int n = PlayerPrefs::GetInt(StringManager::Num_afterClickSkin, kBadgeCounterFull);
    GameData* gd = GameData::Instance();
    if (n >= kBadgeCounterFull) {
        // With the count full, the badge shows as long as some skin is still locked.
        SetBadge(im_skinIcon.Get(), !MyTool::IsSkinAllUnlocked());
    } else if (gd && gd->isUnLockSkinByWWJ) {
        // A skin unlocked this way cuts the wait short: the count is filled at once and the badge
        // shown without asking whether skins remain.
        PlayerPrefs::SetInt(StringManager::Num_afterClickSkin, kBadgeCounterFull);
        SetBadge(im_skinIcon.Get(), true);
    } else {
        // Each refresh adds one while the badge stays hidden. If the full count were 3 and a press
        // stored 0, three refreshes would store 1, 2 and 3 with no badge, and the fourth would
        // reach the check above.
        PlayerPrefs::SetInt(StringManager::Num_afterClickSkin, n + 1);
        SetBadge(im_skinIcon.Get(), false);
    }
}

// Counts like RefreshSkinBadge, with its own stored value and without the early way out.
void MainPanel::RefreshHomeBadge() {
    const int n = PlayerPrefs::GetInt(StringManager::Num_afterClickHome, kBadgeCounterFull);
    if (n < kBadgeCounterFull) {
        PlayerPrefs::SetInt(StringManager::Num_afterClickHome, n + 1);
        SetBadge(im_homeIcon.Get(), false);
    } else {
        SetBadge(im_homeIcon.Get(), !MyTool::IsHomeAllUnlocked());
    }
}

void MainPanel::SetBadge(pl::UiImage* badge, bool show) {
    if (badge) badge->gameObject().SetActive(show);
}

// The first child of each button is its off mark, so it is active exactly when the setting is off.
// Buttons not found in Start are passed over, since Child accepts null.
void MainPanel::RefreshToggleMarks() {
    if (pl::Transform* off = Child(soundTrans.Get(), 0)) off->gameObject().SetActive(!isCanPlaySound);
    if (pl::Transform* off = Child(shakeTrans.Get(), 0)) off->gameObject().SetActive(!isCanPlayShake);
}

void MainPanel::HandleCalProcessEvent(float process) {
    if (ima_processBar) ima_processBar->fillAmount = process;
}

void MainPanel::HandGameStateTypeChangeEvent(StateType type) {
    const ToolType tool = currentToolType;
    // Rope tools use the first hand and then the second. The put-down tools use the third and
    // fourth, with Plane also using the first before the option floor.
    const bool ropeTool = tool == ToolType::XiPan || tool == ToolType::GouZi;
    const bool putDownTool = tool == ToolType::KuangZi || tool == ToolType::JiaZi || tool == ToolType::Plane;
    switch (type) {
        case StateType::OptionFloor:
            if (ima_processBar) SetActive(ima_processBar->transform().parent(), true);
            // The bar above is handled before this test because it is needed in levels without
            // hints too.
            if (!isNeedDirect) break;
            if (ropeTool) {
                ShowHand(trans_direct.Get(), false);
                StartRoutine("WaitShowDirect_2", WaitShowDirect_2());
            } else if (tool == ToolType::KuangZi || tool == ToolType::JiaZi) {
                StartRoutine("WaitShowDirect_KuangziJiazi", WaitShowDirect_KuangziJiazi());
            } else if (tool == ToolType::Plane) {
                // Plane is the one put-down tool for which WaitPlayDirect shows the first hand, so
                // only here does that hand have to be removed before the third appears.
                ShowHand(trans_direct.Get(), false);
                StartRoutine("WaitShowDirect_KuangziJiazi", WaitShowDirect_KuangziJiazi());
            }
            break;
        case StateType::ReviveState:
            if (ima_processBar) SetActive(ima_processBar->transform().parent(), false);
            break;
        case StateType::Success:
        case StateType::Failed:
            if (!isNeedDirect) break;
            if (ropeTool) ShowHand(trans_direct_2.Get(), false);
            if (putDownTool) {
                ShowHand(trans_direct_3.Get(), false);
                ShowHand(trans_direct_4.Get(), false);
            }
            break;
        default: break;
    }
}

void MainPanel::HandleMyEvent(MyEventType type) {
    // Handled ahead of the isNeedDirect test, since the skip button has to leave whether or not
    // the level gives hints.
    if (type == MyEventType::SureOver) {
        isNeedShowSkipBtn = false;
        // A negative anchored x is taken to mean that the button has slid into view. It is then
        // sent back and the flag set again for the next start. If it has not come in yet, the flag
        // stays false, and WaitShowSkipBtn finds it so and keeps the button away.
        if (skipBtnTrans && pl::RectTransform::Of(skipBtnTrans->gameObject()).anchoredPosition().x < 0) {
            pl::Tweens::LocalMove(*skipBtnTrans, localPos_skip_btn + pl::Vec3(kButtonSlideOffset, 0, 0),
                                  kButtonSlideTime);
            isNeedShowSkipBtn = true;
        }
        return;
    }
    if (!isNeedDirect) return;
    switch (type) {
        case MyEventType::EnterBtnState:
            // Hands three and four take turns: entering the button state shows the fourth, leaving
            // it brings the third back. A right click removes the fourth and a wrong click the
            // third.
            ShowHand(trans_direct_3.Get(), false);
            ShowHand(trans_direct_4.Get(), true);
            break;
        case MyEventType::OutBtnState:
            ShowHand(trans_direct_3.Get(), true);
            ShowHand(trans_direct_4.Get(), false);
            break;
        case MyEventType::ClickRightBtn: ShowHand(trans_direct_4.Get(), false); break;
        case MyEventType::ClickWrongBtn: ShowHand(trans_direct_3.Get(), false); break;
        default: break;
    }
}

// Shrinks the title background instead of deactivating it, so the next show only has to scale it
// up again.
void MainPanel::Complete_TittleDOScale() {
    if (pl::Transform* bg = TittleBg()) pl::Tweens::Scale(*bg, 0.f, kTittleShrinkTime);
}

// ---------------------------------------------------------------------------------------------
// Routines

pl::Routine MainPanel::WaitShowCorss() {
    // Used on the first show only; later shows call ShowMERC directly from OnEnable.
    co_await pl::Wait(kShowCrossDelay);
    if (GameBridge* bridge = GameBridge::Instance()) bridge->ShowMERC();
}

// Brings in the title and returns the home and skin buttons shortly after the panel is shown. With
// isNeedHideTittle set it ends after the first wait, so those buttons stay aside and
// isCanHideTittle stays false.
pl::Routine MainPanel::WaitShowTittle() {
    // 1.
    isCanHideTittle = false;
    co_await pl::Wait(kTittleStartWait);
    // 2.
    if (isNeedHideTittle) co_return;
    GameManager* gm = GameManager::Instance();
    // Start may have been pressed during the wait, in which case OnClickStartBtn has already sent
    // the buttons away and they must not be called back.
    const bool playing = gm && (gm->GameState() == StateType::Game || gm->GameState() == StateType::OptionFloor);
    if (!playing) {
        if (homeBtnTrans) pl::Tweens::LocalMove(*homeBtnTrans, localPos_home_btn, kButtonReturnTime);
        if (skinBtnTrans) pl::Tweens::LocalMove(*skinBtnTrans, localPos_skin_btn, kButtonReturnTime);
    }
    // 3.
    SetTittle();
    // 4.
    if (pl::Transform* bg = TittleBg()) {
        auto tween = pl::Tweens::Scale(*bg, 1.f, kTittlePopTime).SetDelay(kTittlePopDelay);
        // Without a configured curve the tween keeps its default easing.
        if (!popUi_curve.empty()) tween.SetEase(popUi_curve);
    }
    co_await pl::Wait(kTittleShownWait);
    // 5.
    isCanHideTittle = true;
    // If the overlay or the receive button is still up, play has not begun, and the title stays
    // until OnClickStartBtn shrinks it, which isCanHideTittle now allows. If both are gone, the
    // start came too early to do so and the title is shrunk here.
    const bool overlayUp = trans_dragCheck && trans_dragCheck->activeSelf();
    const bool receiveUp = btn_receiveAwardBtn && btn_receiveAwardBtn->gameObject().activeSelf();
    if (!overlayUp && !receiveUp) Complete_TittleDOScale();
}

void MainPanel::SetTittle() {
    GameData* gd = GameData::Instance();
    if (!gd || !tittleText || !gd->LevelManager()) return;
    const bool bonus = IsBonus();
    const int level = bonus ? CurrentBonusLevel() : CurrentLevel();
    const int count = bonus ? gd->bonusLevelAllNum : gd->allNum();
    // Guards the remainder below against a zero divisor.
    if (count <= 0) return;
    // Finds the title in two steps: level to order row, then the row's number to the title row.
    // With 20 rows, level 23 gives 22 % 20 + 1 = 3; if row 3 holds number 8, the title for number
    // 8 is shown. The bonus tables work the same way with their own count.
    const int row = (level - 1) % count + 1;
    const LevelData* order = bonus ? gd->LevelManager()->GetIDData_Bonus(row) : gd->LevelManager()->GetIDData(row);
    auto number = order ? order->Number() : std::nullopt;
    if (!number) return;
    const LevelData* title = bonus ? gd->GetBonusLevelTittleData(*number) : gd->GetLevelTittleData(*number);
    if (title)
        tittleText->SetText(title->LevelStr);
    else  // `plumbline validate` names the table and line; the player sees the panel's own title
        pl::log::Error("level title: no {} title row for number {} (order row {})", bonus ? "bonus level" : "level",
                       *number, row);
}

pl::Routine MainPanel::WaitShowAwardLevelBonusLevelShow() {
    co_await pl::Wait(kAwardProgressDelay);
    if (awardLevelInterval) {
        // Appears only after a delay; the start, home and skin presses switch it off again through
        // HideAwardLevelInterval.
        awardLevelInterval->gameObject().SetActive(true);
        awardLevelInterval->ShowAwardProgressAndChangeLevel();
    }
}

pl::Routine MainPanel::WaitShowBonusBtns() {
    // 1.
    for (pl::Transform* b : {btn_receiveAwardBtn.Get(), btn_refuseAwardBtn.Get()}) {
        if (!b) continue;
        b->gameObject().SetActive(true);
        // Both buttons are active from the beginning but have no size. Receive grows right away,
        // whereas refuse grows only after kRefuseBtnDelay.
        b->SetLocalScale(pl::Vec3(0));
    }
    if (btn_receiveAwardBtn) {
        if (auto* ani = btn_receiveAwardBtn->gameObject().GetComponent<AniCollection>()) {
            ani->SetEnabled(true);
            ani->StartScaleAni(kReceiveScaleAniWait);
        }
        pl::Tweens::Scale(*btn_receiveAwardBtn, kReceiveBtnScale, kButtonSlideTime);
    }
    // 2.
    PlayerConfigManager* pc = PlayerConfigManager::Instance();
    if (pc && pc->GetBonusIndex() == kBonusVariantNoVideo) {
        // No video is involved in this variant, so both icons go. Leaving here also means that the
        // refuse button is never grown and stays at scale zero.
        SetActive(Child(btn_receiveAwardBtn.Get(), 0), false);
        SetActive(Child(btn_receiveAwardBtn.Get(), 1), false);
        co_return;
    }
    // 3.
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    co_await pl::Wait(kRefuseBtnDelay);
    if (btn_refuseAwardBtn) pl::Tweens::Scale(*btn_refuseAwardBtn, 1.f, kButtonSlideTime);
}

pl::Routine MainPanel::WaitPlayDirect() {
    co_await pl::Wait(kPlayDirectDelay);
    // Only these tools begin with the first hand; KuangZi and JiaZi get theirs when the
    // OptionFloor state arrives.
    if (currentToolType == ToolType::XiPan || currentToolType == ToolType::GouZi || currentToolType == ToolType::Plane)
        ShowHand(trans_direct.Get(), true);
}

pl::Routine MainPanel::WaitShowSkipBtn() {
    co_await pl::Wait(kShowSkipBtnDelay);
    // The flag is false when SureOver came during the wait. The button then stays away, and the
    // flag is set back to true so that a later start can show it.
    if (isNeedShowSkipBtn) {
        if (skipBtnTrans) pl::Tweens::LocalMove(*skipBtnTrans, localPos_skip_btn, kButtonSlideTime);
        StartRoutine("WaitCircleCheckAds_skip", WaitCircleCheckAds_skip());
    } else {
        isNeedShowSkipBtn = true;
    }
}

// Polls until a video is ready and then ends. The test comes before the wait, so the icons are
// right from the first pass, and a missing GameBridge counts as not ready.
pl::Routine MainPanel::WaitCircleCheckAds() {
    while (true) {
        GameBridge* bridge = GameBridge::Instance();
        isCanPlayVedio = bridge && bridge->SureIsCanPlayVedio();
        SetVideoIcons(btn_receiveAwardBtn.Get(), isCanPlayVedio);
        if (isCanPlayVedio) co_return;
        co_await pl::Wait(kAdsPollInterval);
    }
}

pl::Routine MainPanel::WaitCircleCheckAds_skip() {
    while (true) {
        GameBridge* bridge = GameBridge::Instance();
        // Writes the same flag as WaitCircleCheckAds, so the latest poll decides for both buttons;
        // only the icons are kept apart.
        isCanPlayVedio = bridge && bridge->SureIsCanPlayVedio();
        SetVideoIcons(skipBtnTrans.Get(), isCanPlayVedio);
        if (isCanPlayVedio) co_return;
        co_await pl::Wait(kAdsPollInterval);
    }
}

pl::Routine MainPanel::WaitShowDirect_2() {
    co_await pl::Wait(kDirect2Delay);
    ShowHand(trans_direct_2.Get(), true);
}

// Serves Plane as well as the two tools in its name.
pl::Routine MainPanel::WaitShowDirect_KuangziJiazi() {
    co_await pl::Wait(kDirectKuangziJiaziDelay);
    ShowHand(trans_direct_3.Get(), true);
}

// The shift grows in a straight line from zero at kRatio16x9 to kFull at kRatioSpan above it;
// halfway it is (-13.5, -42.5). It is not capped, so a still taller screen moves the hand further.
pl::Vec2 MainPanel::Direct3Shift(float ratio) {
    constexpr pl::Vec2 kFull{-27.f, -85.f};
    return ratio > kRatio16x9 ? kFull * ((ratio - kRatio16x9) / kRatioSpan) : pl::Vec2(0);
}

// Follows the same line as Direct3Shift with its own full shift, so halfway gives (14, -54.5).
pl::Vec2 MainPanel::Direct4Shift(float ratio) {
    constexpr pl::Vec2 kFull{28.f, -109.f};
    return ratio > kRatio16x9 ? kFull * ((ratio - kRatio16x9) / kRatioSpan) : pl::Vec2(0);
}

void MainPanel::DirectWithScreen() {
    if (pl::Screen::width() <= 0) return;
    // Height over width, converted to float first: 2400 by 1080 gives about 2.22, where integer
    // division would give 2.
    const float ratio = static_cast<float>(pl::Screen::height()) / static_cast<float>(pl::Screen::width());
    // Screens no taller than this keep the authored hand positions, and the reset calls are not
    // made at all.
    if (ratio <= kRatio16x9) return;
    if (DirectorControl* h = HandOf(trans_direct_3.Get())) {
        const pl::Vec2 s = Direct3Shift(ratio);
        h->ResetDirectPos_direct_3({s.x, s.y, 0});
    }
    if (DirectorControl* h = HandOf(trans_direct_4.Get())) {
        const pl::Vec2 s = Direct4Shift(ratio);
        h->ResetDirectPos_direct_4({s.x, s.y, 0});
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

void MainPanel::HideAwardLevelInterval() {
    if (awardLevelInterval) awardLevelInterval->gameObject().SetActive(false);
}

void MainPanel::HideBonusBtns() {
    SetActive(btn_receiveAwardBtn.Get(), false);
    SetActive(btn_refuseAwardBtn.Get(), false);
}

// Child 0 is the icon for no video yet and child 1 the one for a ready video, so one of the two
// shows at a time. A null button is passed over.
void MainPanel::SetVideoIcons(pl::Transform* btn, bool ready) {
    SetActive(Child(btn, 0), !ready);
    SetActive(Child(btn, 1), ready);
}

void MainPanel::ShowHand(pl::GameObject* hand, bool show) {
    if (hand) hand->SetActive(show);
}

// A report is dropped silently when the bridge or its SDK_Event is absent, so callers need not
// check.
void MainPanel::MissionCustom(int kind, int level, int place) {
    if (GameBridge* bridge = GameBridge::Instance())
        if (SDK_Event* e = bridge->sDK_Event.Get()) e->Mission_Custom(kind, level, place);
}

void MainPanel::PlayClick() {
    if (AudioManager* a = AudioManager::Instance()) a->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, kClickVolume);
}

// The title's background is the parent of its text, so scaling it scales both. Null when no text
// is set.
pl::Transform* MainPanel::TittleBg() const { return tittleText ? tittleText->transform().parent() : nullptr; }

bool MainPanel::IsBonus() const {
    GameData* gd = GameData::Instance();
    // Without GameData the panel behaves as in a normal level.
    return gd && gd->CurrentIsInBonusState();
}

int MainPanel::CurrentLevel() const {
    GameData* gd = GameData::Instance();
    // The fallback is 1 and not 0 because ids count from 1 and the row formula takes one off.
    return gd ? gd->LevelID() : 1;
}

int MainPanel::CurrentBonusLevel() const {
    GameData* gd = GameData::Instance();
    return gd ? gd->BonusLevelId() : 1;
}

}  // namespace plumbline
