/*
 * Runs the end-of-level panel as timed routines, one for a win and one for a loss, chosen in
 * OnEnable from the game state. A win plays the award bar, then the tool progress, then either the
 * new-tool offer or the coin multiplier directly. Button clicks start videos through GameBridge,
 * and the results return through HandleEventCallBackEvent, which may turn a loss into a win.
 * PollVideo keeps isCanPlayVedio up to date, and the video buttons do nothing while it is false.
 * On a win LevelID() has already advanced, so the level just passed is LevelID() - 1.
 */
#include "meta/OverPanel.h"

#include "core/GameData.h"
#include "core/LevelDataManager.h"
#include "core/LoadSceneManager.h"
#include "level/GameManager.h"
#include "meta/LevelProgressCal.h"
#include "meta/ResultsCalls.h"
#include "meta/SpecialMultiCoin.h"
#include "meta/ToolAwardSchedule.h"
#include "presentation/AniCollection.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "services/GameBridge.h"
#include "tween/Tweens.h"
#include "ui/SpriteLibrary.h"
#include "ui/Text.h"
#include "ui/UiImage.h"
#include "ui/UiTweens.h"

namespace plumbline {

namespace {
// This helper and the ones below accept null, so a reference left unset in the scene skips its
// step and the sequence carries on.
void SetScale(pl::Transform* t, float s) {
    if (t) t->SetLocalScale(pl::Vec3(s));
}
void ScaleTo(pl::Transform* t, float s, float time) {
    if (t) pl::Tweens::Scale(*t, s, time);
}
void SetActive(pl::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Lets component references such as images and texts go through the same null-tolerant helpers.
template <class C>
pl::Transform* TransformOf(const pl::Ref<C>& c) {
    return c ? &c->transform() : nullptr;
}
}  // namespace

void OverPanel::Describe(pl::Reflect& r) {
    // The base class describes its own fields first.
    UIBase::Describe(r);
    r.Field("atlas_tool", atlas_tool);
    r.Field("trans_failed", trans_failed);
    r.Field("trans_success", trans_success);
    r.Field("trans_failedTittle", trans_failedTittle);
    r.Field("trans_reviveBtn", trans_reviveBtn);
    r.Field("trans_nothanksBtn", trans_nothanksBtn);
    r.Field("trans_successTitle", trans_successTitle);
    r.Field("im_skin_bg", im_skin_bg);
    r.Field("im_skin_icon", im_skin_icon);
    r.Field("text_tooName", text_tooName);
    r.Field("text_SkinProgress", text_SkinProgress);
    r.Field("newSkinTrans", newSkinTrans);
    r.Field("getSkinBtn", getSkinBtn);
    r.Field("light_trans", light_trans);
    r.Field("nothanks_getSkin", nothanks_getSkin);
    r.Field("effect_success", effect_success);
    r.Field("trans_awardLevelProgress", trans_awardLevelProgress);
    r.Field("special_multicon", special_multicon);
    r.Field("isSuccess", isSuccess);
    r.Field("currentTooInex", currentTooInex);
    r.Field("isCanPlayVedio", isCanPlayVedio);
    r.Field("isGetNewSkin", isGetNewSkin);
    r.Field("isNeedUpdateProgressNum", isNeedUpdateProgressNum);
    r.Field("currentProgress", currentProgress);
    r.Field("levelNumToChangeTool_0", levelNumToChangeTool_0);
    r.Field("levelNumToPopBonusLevel_0", levelNumToPopBonusLevel_0);
    r.Field("level_enterStage_1", level_enterStage_1);
    r.Field("levelNumToChangeTool", levelNumToChangeTool);
    r.Field("levelNumToPopBonusLevel", levelNumToPopBonusLevel);
    r.Field("level_enterStage_2", level_enterStage_2);
    r.Field("levelNumToChangeTool_stage_2", levelNumToChangeTool_stage_2);
    r.Field("levelNumToPopBonusLevel_stage_2", levelNumToPopBonusLevel_stage_2);
    r.Field("isNeedEnterWWJScene", isNeedEnterWWJScene);
    r.Method("OnClickBtn", &OverPanel::OnClickBtn);
    r.Method("HidePanelAndChangeLevelScene", &OverPanel::HidePanelAndChangeLevelScene);
}

// Takes the same order as the setters of LevelProgressCal and SpecialMultiCoin, so one list of
// eight values can serve all three.
void OverPanel::SetSomeToolAwardSorderData(int a, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
    levelNumToChangeTool_0 = a;
    levelNumToPopBonusLevel_0 = a1;
    level_enterStage_1 = a2;
    levelNumToChangeTool = a3;
    levelNumToPopBonusLevel = a4;
    level_enterStage_2 = a5;
    levelNumToChangeTool_stage_2 = a6;
    levelNumToPopBonusLevel_stage_2 = a7;
}

// ---- lifecycle ----

void OverPanel::Start() {
    UIBase::Start();
    if (GameBridge* bridge = GameBridge::Instance()) {
        bridge->CallBackEvent.Add(this, &OverPanel::HandleEventCallBackEvent);
        // Remembered so that OnDestroy removes the handler only if it was added; the bridge may
        // not have existed here.
        subscribed_ = true;
    }
    // Has to come before the array below is filled, since the array copies the fields as they
    // stand and passes them on.
    if (GameData* data = GameData::Instance()) data->SetLevelBonusInterValue(*this);
    const int v[] = {levelNumToChangeTool_0, levelNumToPopBonusLevel_0, level_enterStage_1,
                     levelNumToChangeTool,   levelNumToPopBonusLevel,   level_enterStage_2,
                     levelNumToChangeTool_stage_2, levelNumToPopBonusLevel_stage_2};
    // The coin panel and the award bar get the same numbers as this panel, so all of them place a
    // level at the same point of the cycle.
    if (SpecialMultiCoin* coins = special_multicon.Get())
        coins->SetSomeToolAwardSorderData(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    if (trans_awardLevelProgress)
        if (auto* bar = trans_awardLevelProgress->gameObject().GetComponent<LevelProgressCal>())
            bar->SetSomeToolAwardSorderData(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

void OverPanel::OnEnable() {
    // Cleared on each showing. A loss never sets it again, so a replay is not diverted to the claw
    // machine.
    isNeedEnterWWJScene = false;
    GameManager* gm = GameManager::Instance();
    // The game state must be final before the panel is enabled. Without a GameManager the panel
    // shows a loss.
    isSuccess = gm && gm->GameState() == StateType::Success;
    if (isSuccess) {
        SetActive(trans_success.Get(), true);
        StartRoutine("WaitPlaySuccessShowProgress", WaitPlaySuccessShowProgress());
    } else {
        SetActive(trans_failed.Get(), true);
        StartRoutine("WaitPlayFailedShowProgress", WaitPlayFailedShowProgress());
    }
    // The success routine turns the bar on again after its first wait, so hiding it here does not
    // cut that short.
    SetActive(trans_awardLevelProgress.Get(), false);
    ResultsCalls::ShowBanner();
    // The scene the panel most likely opens is read while the panel shows.
    if (LoadSceneManager* loader = LoadSceneManager::Instance()) loader->PreloadLevelScene();
}

void OverPanel::OnDisable() {
    // isSuccess may have changed since OnEnable: a watched skip video sets it, and by then the
    // failure block has already been hidden.
    if (isSuccess) {
        SetActive(trans_success.Get(), false);
        // The offer's pieces were switched on only if a new tool was reached. They stay visible
        // behind the coin multiplier and are put away here.
        if (isGetNewSkin) {
            for (pl::Transform* t : {newSkinTrans.Get(), getSkinBtn.Get(), light_trans.Get(), nothanks_getSkin.Get(),
                                     effect_success.Get()})
                SetActive(t, false);
            isGetNewSkin = false;
        }
    } else {
        SetActive(trans_failed.Get(), false);
    }
}

void OverPanel::OnDestroy() {
    if (subscribed_)
        if (GameBridge* bridge = GameBridge::Instance())
            bridge->CallBackEvent.Remove(this, &OverPanel::HandleEventCallBackEvent);
    subscribed_ = false;
}

void OverPanel::Update() {
    // The tween changes just the number, so the text is rewritten every frame while the flag is
    // up.
    if (isNeedUpdateProgressNum && text_SkinProgress)
        text_SkinProgress->SetText(std::to_string(currentProgress) + kPercentSign);
}

// ---- success ----

pl::Routine OverPanel::WaitPlaySuccessShowProgress() {
    const float t = kSuccessPopTime;
    // Everything that pops in later starts at zero scale, or it would be visible during the
    // opening wait.
    SetScale(trans_successTitle.Get(), 0);
    SetScale(TransformOf(im_skin_bg), 0);
    SetScale(TransformOf(text_SkinProgress), 0);
    SetScale(TransformOf(text_tooName), 0);
    co_await pl::Wait(kSuccessStartWait);

    GameData* data = GameData::Instance();
    // With ID 8 the sequence is about level 7. Without GameData this gives 0.
    const int level = (data ? data->LevelID() : 1) - 1;
    const ToolAwardSchedule schedule =
        ToolAwardSchedule::Of(levelNumToChangeTool_0, levelNumToPopBonusLevel_0, level_enterStage_1,
                              levelNumToChangeTool, levelNumToPopBonusLevel, level_enterStage_2,
                              levelNumToChangeTool_stage_2, levelNumToPopBonusLevel_stage_2);
    currentTooInex = schedule.CurrUnlockSkinIndex(level);
    LevelProgressCal* bar = trans_awardLevelProgress
                                ? trans_awardLevelProgress->gameObject().GetComponent<LevelProgressCal>()
                                : nullptr;
    // Activation comes before the call because the bar's OnEnable clears its claw flag; the
    // routine started next may set it.
    SetActive(trans_awardLevelProgress.Get(), true);
    if (bar) bar->ShowAwardProgressAndChangeLevel();
    co_await pl::Wait(kAwardBarWait);

    // Read after the wait, as the bar sets its flag at the end of its slot animation. Reading it
    // sooner would find false and the claw machine would be passed over.
    if (bar) isNeedEnterWWJScene = bar->IsNeedEnterWWJScene();
    ScaleTo(trans_successTitle.Get(), kTitleScale, t);
    co_await pl::Wait(t);

    const int toolNum = data ? data->ToolNum() : 0;
    // The schedule's index is not tied to the number of tools, so it is wrapped before it is used
    // as a row of the tool order.
    currentTooInex = ToolAwardSchedule::WrapToolIndex(currentTooInex, toolNum);
    int toolId = 0;
    // A missing table, row or number leaves toolId at 0, and the sequence goes on with that
    // picture.
    if (data && data->LevelManager())
        if (const LevelData* row = data->LevelManager()->GetData(LevelDataManager::kToolOrder, currentTooInex))
            toolId = row->Number().value_or(0);
    SetToolPictures(toolId);
    if (text_tooName && data)
        if (const LevelData* title = data->GetToolTittleData(toolId)) text_tooName->SetText(title->LevelStr);
    ScaleTo(TransformOf(im_skin_bg), kToolBgScale, t);
    ScaleTo(TransformOf(text_tooName), 1.f, t);
    const ToolAwardSchedule::ProgressStep step = schedule.ProgressAt(level);
    currentProgress = step.startPercent;
    // Kept as a float because integer division would turn each percentage below full into a fill
    // of 0.
    const float full = static_cast<float>(ToolAwardSchedule::kFullPercent);
    if (im_skin_icon) im_skin_icon->fillAmount = static_cast<float>(step.startPercent) / full;
    if (text_SkinProgress) text_SkinProgress->SetText(std::to_string(step.startPercent) + kPercentSign);
    ScaleTo(TransformOf(text_SkinProgress), 1.f, t);
    co_await pl::Wait(t);

    // From here Update prints currentProgress while the tween below moves it from the start to the
    // end percentage.
    isNeedUpdateProgressNum = true;
    pl::Tweens::To(*this, [this] { return currentProgress; }, [this](int v) { currentProgress = v; },
                   step.endPercent, kProgressFillTime);
    if (im_skin_icon)
        pl::UiTweens::FillAmount(*im_skin_icon, static_cast<float>(step.endPercent) / full, kProgressFillTime);
    // Lasts 0.2 s longer than the tween, so the end value is on screen before Update stops
    // writing.
    co_await pl::Wait(kProgressFillWait);

    isNeedUpdateProgressNum = false;
    // A tool still in progress skips the offer and goes on to the coin multiplier.
    if (step.endPercent < ToolAwardSchedule::kFullPercent) {
        StartRoutine("WaitPlayFinalSuccessProcess", WaitPlayFinalSuccessProcess());
        co_return;
    }
    ResultsCalls::PlaySound(SoundEffects::PopSkin, kSoundVolume);
    PlayNewSkinStartOrStop(true);
    // Tells OnDisable that the offer's pieces need hiding.
    isGetNewSkin = true;
    SetScale(trans_successTitle.Get(), 0);
    for (pl::Transform* tr : {newSkinTrans.Get(), light_trans.Get(), getSkinBtn.Get(), nothanks_getSkin.Get()}) {
        SetActive(tr, true);
        // Scaled to zero in the same pass as they are activated, so none flashes up at full size.
        SetScale(tr, 0);
    }
    ScaleTo(newSkinTrans.Get(), 1.f, t);
    ScaleTo(light_trans.Get(), 1.f, t);
    ScaleTo(TransformOf(text_SkinProgress), 0.f, t);
    co_await pl::Wait(kNewToolPause);

    // Polling begins before the button pops in, so the button already shows whether a video is
    // ready.
    StartRoutine("WaitCircleCheckAds_GetSkin", WaitCircleCheckAds_GetSkin());
    ScaleTo(getSkinBtn.Get(), kButtonPopScale, t);
    // The delay equals the pop time, so the pulsing starts when the pop tween has finished and the
    // two do not fight over the scale.
    BtnScaleAniController(getSkinBtn.Get(), true, t);
    // The refusal appears 2.15 s after the video button starts to pop: 0.15 s of pop and 2 s of
    // delay.
    co_await pl::Wait(t + kRefusalDelay);

    ScaleTo(nothanks_getSkin.Get(), 1.f, t);
}

// Opening moves the light and the picture by -60 in y and enlarges them to 1.2; closing moves them
// by +60 and restores 0.85 for the picture and 1 for the light. The moves are relative, so each
// opening needs exactly one closing or the offset stays.
void OverPanel::PlayNewSkinStartOrStop(bool open) {
    pl::Transform* bg = TransformOf(im_skin_bg);
    const pl::Vec3 drop(0, open ? kPresentDrop : -kPresentDrop, 0);
    for (pl::Transform* tr : {light_trans.Get(), bg})
        if (tr) pl::Tweens::BlendableLocalMoveBy(*tr, drop, kPresentTime);
    if (open) {
        ScaleTo(light_trans.Get(), kPresentScale, kPresentTime);
        ScaleTo(bg, kPresentScale, kPresentTime);
    } else {
        ScaleTo(bg, kToolBgScale, kPresentTime);
        ScaleTo(light_trans.Get(), 1.f, kPresentTime);
    }
}

pl::Routine OverPanel::WaitPlayFinalSuccessProcess() {
    // Long enough for the 0.2 s closing move of the tool presentation to end before the coin panel
    // starts.
    co_await pl::Wait(kMultiplierDelay);
    if (SpecialMultiCoin* coins = special_multicon.Get()) coins->StartShowPanel();
}

// Shared ending of the offer, for a refusal and for a watched video alike. Callers first run
// PlayNewSkinStartOrStop(false), since this does not put the picture back.
void OverPanel::HandleClickGetSkinNothanksAndAfterGetSkin() {
    SetActive(nothanks_getSkin.Get(), false);
    SetActive(getSkinBtn.Get(), false);
    BtnScaleAniController(getSkinBtn.Get(), false, 0);
    StartRoutine("WaitPlayFinalSuccessProcess", WaitPlayFinalSuccessProcess());
}

// ---- failure ----

pl::Routine OverPanel::WaitPlayFailedShowProgress() {
    const float t = kFailedPopTime;
    // The loss sequence is staged like the win: title first, then the video button, and the
    // refusal 2.2 s after that button starts to pop.
    SetScale(trans_failedTittle.Get(), 0);
    SetScale(trans_nothanksBtn.Get(), 0);
    SetActive(trans_nothanksBtn.Get(), true);
    SetScale(trans_reviveBtn.Get(), 0);
    co_await pl::Wait(kFailedStartWait);

    ScaleTo(trans_failedTittle.Get(), 1.f, t);
    co_await pl::Wait(t);

    // Started ahead of the pop so that the button's look is right from its first frame.
    StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
    ScaleTo(trans_reviveBtn.Get(), kButtonPopScale, t);
    BtnScaleAniController(trans_reviveBtn.Get(), true, t);
    co_await pl::Wait(t + kRefusalDelay);

    ScaleTo(trans_nothanksBtn.Get(), 1.f, t);
}

// ---- adverts ----

pl::Routine OverPanel::WaitCircleCheckAds() { return PollVideo(trans_reviveBtn); }

// Both pollers share one body but run under separate names, which lets the callback handler stop
// and restart the one that belongs to the visible button.
pl::Routine OverPanel::WaitCircleCheckAds_GetSkin() { return PollVideo(getSkinBtn); }

// Sets the button's look at once, then asks again every second until a video is ready and updates
// the look. It ends at the first success and does not notice a video that becomes unavailable
// later, which is why the handler restarts it after a closed or failed video.
pl::Routine OverPanel::PollVideo(pl::Ref<pl::Transform> button) {
    isCanPlayVedio = ResultsCalls::CanPlayVideo();
    ResultsCalls::ShowVideoLook(button.Get(), isCanPlayVedio);
    while (!isCanPlayVedio) {
        co_await pl::Wait(kPollInterval);
        isCanPlayVedio = ResultsCalls::CanPlayVideo();
    }
    ResultsCalls::ShowVideoLook(button.Get(), isCanPlayVedio);
}

void OverPanel::BtnScaleAniController(pl::Transform* button, bool on, float delay) {
    if (!button) return;
    AniCollection* ani = button->gameObject().GetComponent<AniCollection>();
    if (!ani) return;
    // Switching off merely disables the component; the delay counts only when switching on.
    ani->SetEnabled(on);
    if (on) ani->StartScaleAni(delay);
}

void OverPanel::OnClickBtn(int btnIndex) {
    ResultsCalls::PlayClick();
    GameData* data = GameData::Instance();
    GameBridge* bridge = GameBridge::Instance();
    const int levelId = data ? data->LevelID() : 0;
    switch (btnIndex) {
    case kBtnSkipVideo:
        // The click sound has already played, but without a ready video or a bridge nothing else
        // happens.
        if (!isCanPlayVedio || !bridge) return;
        // The type is set before the video starts, because HandleEventCallBackEvent picks its
        // action by type.
        bridge->SetVedioBackType(CallBackType::VedioSkipFailedPanel);
        // A lost bonus level is reported under its own number and place, apart from the normal
        // levels.
        if (data && data->CurrentIsInBonusState())
            ResultsCalls::MissionCustom(kRVStart, data->BonusLevelId(), kPlaceSkipFailedBonus);
        else
            ResultsCalls::MissionCustom(kRVStart, levelId, kPlaceSkipFailed);
        bridge->OnClickPlayVedio();
        break;
    case kBtnFailedRefusal:
        // Set before leaving, so the mark is in place when the next scene loads.
        if (data) data->CurentStartFromFailedPanel = true;
        HidePanelAndChangeLevelScene();
        break;
    case kBtnGetTool:
        if (!isCanPlayVedio || !bridge) return;
        bridge->SetVedioBackType(CallBackType::VedioGetSkin);
        bridge->OnClickPlayVedio();
        // The offer belongs to a win, so the level reported is the one before the current ID. The
        // skip button above reports levelId unchanged because a lost level has not been passed.
        ResultsCalls::MissionCustom(kRVStart, levelId - 1, kPlaceNewSkin);
        break;
    case kBtnToolRefusal:
        // The presentation is closed first, and the shared ending then leads to the coin
        // multiplier.
        PlayNewSkinStartOrStop(false);
        HandleClickGetSkinNothanksAndAfterGetSkin();
        break;
    case kBtnMultiCoin:
        if (!isCanPlayVedio || !bridge) return;
        // The handler below has no case for this type, so this panel does not pay the coins
        // itself.
        bridge->SetVedioBackType(CallBackType::VedioGetCoinSuccess);
        bridge->OnClickPlayVedio();
        ResultsCalls::MissionCustom(kRVStart, levelId - 1, kPlaceMultiCoin);
        break;
    default:
        break;
    }
}

void OverPanel::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    GameData* data = GameData::Instance();
    switch (type) {
    case CallBackType::VedioPlayFailed:
    case CallBackType::VedioClosed:
        // The subscription lasts until OnDestroy, so events also arrive while the panel is hidden;
        // polling is not restarted then.
        if (!gameObject().activeInHierarchy()) return;
        if (isSuccess) {
            // The old poller is stopped first so that two never run side by side on the same
            // button.
            StopRoutine("WaitCircleCheckAds_GetSkin");
            StartRoutine("WaitCircleCheckAds_GetSkin", WaitCircleCheckAds_GetSkin());
        } else {
            StopRoutine("WaitCircleCheckAds");
            StartRoutine("WaitCircleCheckAds", WaitCircleCheckAds());
        }
        break;
    case CallBackType::VedioSkipFailedPanel:
        // A bonus level must not advance the normal level number, so it leaves before
        // ChangeLevelID.
        if (data && data->CurrentIsInBonusState()) {
            SkipFailedBonusLevel();
            break;
        }
        // Moves the level on before anything reads it: skipping level 7 makes the ID 8, and both
        // the report below and the success sequence take 8 - 1 = 7.
        if (data) data->ChangeLevelID(1);
        BtnScaleAniController(trans_reviveBtn.Get(), false, 0);
        ResultsCalls::MissionCustom(kRVComplete, (data ? data->LevelID() : 1) - 1, kPlaceSkipFailed);
        if (GameManager* gm = GameManager::Instance()) gm->OnClickSkip();
        // OnEnable does not run again for a panel that is already showing, so its success branch
        // is repeated here by hand. The flag also makes OnDisable hide the right block.
        isSuccess = true;
        SetActive(trans_failed.Get(), false);
        SetActive(trans_success.Get(), true);
        StartRoutine("WaitPlaySuccessShowProgress", WaitPlaySuccessShowProgress());
        break;
    case CallBackType::VedioGetSkin:
        PlayNewSkinStartOrStop(false);
        ResultsCalls::PlaySound(SoundEffects::SuccessDlower, kSoundVolume);
        // isGetNewSkin is still set from the offer, so OnDisable hides this effect later.
        SetActive(effect_success.Get(), true);
        ResultsCalls::MissionCustom(kRVComplete, (data ? data->LevelID() : 1) - 1, kPlaceNewSkin);
        HandleClickGetSkinNothanksAndAfterGetSkin();
        break;
    default:
        break;
    }
}

void OverPanel::SkipFailedBonusLevel() {
    // Ends as the in-level panel's skip ends a bonus level: as won, with the bonus reward, which
    // pays, leaves the bonus state and opens the level's own scene. The normal level number and
    // its result sequence are not the bonus level's to touch.
    GameData* data = GameData::Instance();
    BtnScaleAniController(trans_reviveBtn.Get(), false, 0);
    // The bonus level's number is read while the bonus state still holds, before the award panel
    // opens.
    ResultsCalls::MissionCustom(kRVComplete, data ? data->BonusLevelId() : 0, kPlaceSkipFailedBonus);
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnClickSkip();
        // Marks the level as won before the award panel is shown.
        gm->SetGameState(StateType::Success);
    }
    ResultsCalls::ShowHidePanel(kAwardPanelName, true);
    // isSuccess is still false here, so OnDisable hides the failure block.
    gameObject().SetActive(false);
}

void OverPanel::SetToolPictures(int toolId) {
    // Tool 7 uses the names tool_7_0 for the background and tool_7_1 for the icon.
    const std::string base = kToolSpritePrefix + std::to_string(toolId);
    auto apply = [&](pl::UiImage* image, const char* suffix) {
        if (!image) return;
        // An assigned atlas is searched alone; the general lookup is used only when there is none.
        std::shared_ptr<pl::Sprite> sprite = atlas_tool.ptr ? pl::SpriteLibrary::FindSprite(atlas_tool.ptr, base + suffix)
                                                            : pl::SpriteLibrary::FindSprite(base + suffix);
        // A missing picture is logged and the image keeps the sprite it had.
        if (!sprite) {
            pl::log::Warn("OverPanel: no tool picture '{}{}'", base, suffix);
            return;
        }
        image->SetSprite(sprite, base + suffix);
        // Tool pictures may differ in size, so the image is refitted after each change.
        image->SetNativeSize();
    };
    apply(im_skin_bg.Get(), kToolBgSuffix);
    apply(im_skin_icon.Get(), kToolIconSuffix);
}

// ---- leaving ----

void OverPanel::HidePanelAndChangeLevelScene() {
    ResultsCalls::ShowHidePanel(kMainPanelName, false);
    GameData* data = GameData::Instance();
    // The bonus state is tested first, so a pending bonus level takes precedence over a claw visit
    // the award bar asked for.
    if (data && data->CurrentIsInBonusState()) {
        // A row the bonus order cannot give is reported by the loader, and the player told.
        ResultsCalls::LoadScene(ResultsCalls::BonusSceneName());
    } else if (isNeedEnterWWJScene) {
        ResultsCalls::LoadScene(kClawSceneName);
    } else {
        ResultsCalls::LoadScene(ResultsCalls::LevelSceneName());
    }
    // Comes last, once the scene request is made; OnDisable then clears the blocks for the next
    // showing.
    gameObject().SetActive(false);
}

}  // namespace plumbline
