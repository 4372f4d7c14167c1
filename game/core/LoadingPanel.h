#pragma once
// The start scene's loading screen: fills a bar at currentAddSpeed per second and opens the
// current level's scene once the bar is full and the data is loaded, or at the latest after
// kMaxLoadingTime seconds, when it forces the data load itself. In an A/B test build it first
// shows the variant chooser and holds the bar until the tester confirms.
#include <string>

#include "core/UIBase.h"
#include "scene/Resources.h"

namespace pl { class GameObject; }

namespace plumbline {

class LoadingPanel : public UIBase {
    PL_COMPONENT(LoadingPanel)
public:
    static constexpr float kDefaultAddSpeed = 0.3f;  // progress per second
    static constexpr float kMaxLoadingTime = 5.f;    // seconds the bar waits for the data at most
    static constexpr float kFullProgress = 1.f;
    // Frames the loading screen shows before the level is prepared behind it.
    static constexpr int kFramesBeforePrepare = 1;
    // The A/B panel's buttons; any other index confirms.
    static constexpr int kSwitchLevelVariantBtn = 1;
    static constexpr int kSwitchBonusVariantBtn = 2;

    // The panel created last, or nullptr.
    static LoadingPanel* Instance();

    pl::Ref<pl::UiImage> barImage;
    float currentProgressValue = 0;
    float currentAddSpeed = kDefaultAddSpeed;
    bool isNeedUpdateProgress = true;
    bool isCanChangeScene = false;
    float timer = 0;
    bool isArriveMaxTime = false;
    bool isDebugForZarn = false;
    pl::Ref<pl::Text> text_show;
    pl::Ref<pl::Text> text_show_bonus;
    pl::Ref<pl::GameObject> abTrans;
    int currentABValue = 0;
    int currentABValue_bonus = 0;
    // A notice screen shown at start in the publisher's test build.
    pl::TemplateRef transHealthPanel;

    // Called once the state and tables are loaded; after the time cap it opens the level at once.
    void SetIsCanChangeScene(bool flag);
    // The A/B panel's buttons: 1 switches the level variant, 2 the bonus variant, others confirm.
    void OnClickBtn(int btnIndex);
    // Opens the current level's scene.
    void ChangeLevel();
    // "Bonus_N" in the bonus state, else the normal level's scene.
    void ChangeLevelScene();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(pl::Reflect& r) override;

private:
    // The scene ChangeLevelScene will open, as far as known now.
    std::string LevelSceneAhead() const;
    // Read ahead and waiting to be prepared at the next frame.
    std::string levelAhead_;
    void ShowABValues();
    void ShowFill();
};

}  // namespace plumbline
