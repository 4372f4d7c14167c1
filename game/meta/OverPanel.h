#pragma once
// The panel shown when a level ends. Success: the title pops in, the award bar advances, the
// progress towards the next tool fills by one step and, when it reaches 100 %, the new tool is
// offered for a video with a late refusal button; then the coin multiplier pays and calls
// HidePanelAndChangeLevelScene. Failure: a video button skips the level, a late refusal replays it.
#include <string>

#include "base/Object.h"
#include "core/UIBase.h"
#include "render/SpriteAtlas.h"
#include "scene/Resources.h"
#include "services/CallBackType.h"
#include "time/Routine.h"

namespace pl { class Transform; class Text; class UiImage; }

namespace plumbline {

class SpecialMultiCoin;

class OverPanel : public UIBase {
    PL_COMPONENT(OverPanel)
public:
    static constexpr const char* kToolSpritePrefix = "tool_";
    static constexpr const char* kToolBgSuffix = "_0";
    static constexpr const char* kToolIconSuffix = "_1";
    static constexpr const char* kPercentSign = "%";
    static constexpr const char* kMainPanelName = "MainPanel";
    static constexpr const char* kAwardPanelName = "AwardPanel";
    static constexpr const char* kClawSceneName = "Game_wwj";
    static constexpr const char* kBonusScenePrefix = "Bonus_";
    // Success sequence.
    static constexpr float kSuccessPopTime = 0.15f;
    static constexpr float kSuccessStartWait = 0.2f;
    static constexpr float kAwardBarWait = 1.2f;
    static constexpr float kProgressFillTime = 1.f;
    static constexpr float kProgressFillWait = 1.2f;
    static constexpr float kTitleScale = 0.9f;
    static constexpr float kToolBgScale = 0.85f;
    static constexpr float kNewToolPause = 0.1f;
    static constexpr float kButtonPopScale = 1.05f;
    static constexpr float kRefusalDelay = 2.f;
    static constexpr float kMultiplierDelay = 0.6f;
    // New-tool presentation.
    static constexpr float kPresentTime = 0.2f;
    static constexpr float kPresentDrop = -60.f;
    static constexpr float kPresentScale = 1.2f;
    // Failure sequence.
    static constexpr float kFailedPopTime = 0.2f;
    static constexpr float kFailedStartWait = 0.2f;
    static constexpr float kPollInterval = 1.f;
    static constexpr float kSoundVolume = 1.f;
    // Buttons.
    static constexpr int kBtnSkipVideo = 1, kBtnFailedRefusal = 3, kBtnGetTool = 4, kBtnToolRefusal = 5,
                         kBtnMultiCoin = 6;
    // Analytics.
    static constexpr int kRVStart = 0, kRVComplete = 1;
    static constexpr int kPlaceMultiCoin = 2, kPlaceNewSkin = 3, kPlaceSkipFailed = 8, kPlaceSkipFailedBonus = 12;

    pl::Asset<pl::SpriteAtlas> atlas_tool;
    pl::Ref<pl::Transform> trans_failed, trans_success;
    pl::Ref<pl::Transform> trans_failedTittle;
    pl::Ref<pl::Transform> trans_reviveBtn;
    pl::Ref<pl::Transform> trans_nothanksBtn;
    pl::Ref<pl::Transform> trans_successTitle;
    pl::Ref<pl::UiImage> im_skin_bg, im_skin_icon;
    pl::Ref<pl::Text> text_tooName;
    pl::Ref<pl::Text> text_SkinProgress;
    pl::Ref<pl::Transform> newSkinTrans;
    pl::Ref<pl::Transform> getSkinBtn;
    pl::Ref<pl::Transform> light_trans;
    pl::Ref<pl::Transform> nothanks_getSkin;
    pl::Ref<pl::Transform> effect_success;
    pl::Ref<pl::Transform> trans_awardLevelProgress;
    pl::Ref<SpecialMultiCoin> special_multicon;
    bool isSuccess = false;
    int currentTooInex = 0;
    bool isCanPlayVedio = false;
    bool isGetNewSkin = false;
    bool isNeedUpdateProgressNum = false;
    int currentProgress = 0;
    int levelNumToChangeTool_0 = 2;
    int levelNumToPopBonusLevel_0 = 1;
    int level_enterStage_1 = 2;
    int levelNumToChangeTool = 3;
    int levelNumToPopBonusLevel = 1;
    int level_enterStage_2 = 14;
    int levelNumToChangeTool_stage_2 = 4;
    int levelNumToPopBonusLevel_stage_2 = 2;
    bool isNeedEnterWWJScene = false;

    void SetSomeToolAwardSorderData(int a, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
    // Leaves the panel and loads the next scene: a pending bonus level, else the claw machine
    // when the award bar asked for it, else the current level's scene.
    void HidePanelAndChangeLevelScene();
    void PlayNewSkinStartOrStop(bool open);
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    void OnClickBtn(int btnIndex);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitPlaySuccessShowProgress();
    pl::Routine WaitPlayFinalSuccessProcess();
    pl::Routine WaitPlayFailedShowProgress();
    pl::Routine WaitCircleCheckAds();
    pl::Routine WaitCircleCheckAds_GetSkin();
    pl::Routine PollVideo(pl::Ref<pl::Transform> button);
    void HandleClickGetSkinNothanksAndAfterGetSkin();
    void BtnScaleAniController(pl::Transform* button, bool on, float delay);
    void SetToolPictures(int toolId);
    // The skip video of a lost bonus level was watched.
    void SkipFailedBonusLevel();

    bool subscribed_ = false;
};

}  // namespace plumbline
