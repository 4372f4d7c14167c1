#pragma once
// The control console that rises when a level enters its option phase: levers that set rope
// speeds, a push button for the put-down levels, its own camera through which the levers are
// picked, a right/wrong mark and a success effect. It holds no rules; the level controller says
// when it moves and what to show.
//
// Object layout:
//   OptionFloor (this)
//     0 floor, moved up and down; holds transParent_180, transParent_360 and the mark
//     1 option camera; its child 0 is the success effect
// A console kind's child 0 is the base; the three-lever kind's children 1..3 are the red,
// yellow and blue lever holders, the single-stick kind's child 1 the stick holder. The button's
// parent holds the button's two model parts. Each holder's children 0 and 1 are model parts
// with a MeshRenderer; a skin template "Console/..." has two such parts as its first children.
#include <functional>
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "core/Singleton.h"
#include "render/Camera.h"
#include "scene/Transform.h"
#include "time/Routine.h"

namespace plumbline {

class OptionFloor : public Singleton<OptionFloor> {
    PL_COMPONENT(OptionFloor)
public:
    static constexpr float kFloorTweenTime = 1.f;
    // A tweened lowering moves this far down; an instant one this far.
    static constexpr float kFloorTweenDrop = 3.f;
    static constexpr float kFloorInstantDrop = 5.f;
    static constexpr float kBtnPressDepth = 0.06f;
    static constexpr float kBtnTweenTime = 0.1f;
    static constexpr float kSuccessVolume = 1.f;
    static constexpr float kFailureVolume = 0.6f;
    static constexpr float kMarkPeakScale = 1.2f;
    static constexpr float kMarkGrowTime = 0.3f;
    static constexpr float kMarkSettleTime = 0.15f;
    static constexpr float kMarkHoldTime = 0.3f;
    static constexpr float kMarkShrinkTime = 0.3f;
    static constexpr int kWrongMarkChild = 0;
    static constexpr int kRightMarkChild = 1;
    static constexpr int kFloorChild = 0;
    static constexpr int kCameraChild = 1;
    static constexpr int kEffectChild = 0;
    static constexpr int kBaseChild = 0;
    static constexpr int kStickChild = 1;
    static constexpr int kFirstLeverChild = 1;
    static constexpr int kModelParts = 2;
    static constexpr const char* kTemplateFolder = "Console/";
    static constexpr const char* kBaseTemplate = "GZT_";
    static constexpr const char* kLeverTemplate = "CZG_";
    static constexpr const char* kStickTemplate = "CZG_360_";
    static constexpr const char* kButtonTemplate = "Button_";
    // Lever suffixes in the order of the three-lever console's children 1..3.
    static constexpr const char* kLeverSuffixes[3] = {"_R", "_Y", "_B"};

    pl::Ref<pl::Transform> trans_wrong_right;
    std::vector<pl::Ref<pl::Transform>> optionSelectTransList;
    pl::Ref<pl::Transform> transParent_180;
    pl::Ref<pl::Transform> transParent_360;
    pl::Ref<pl::Transform> buttonTrans;

    // Dresses the console in the look of the worn skin.
    void ChangeSkinBaseId();
    // Replaces the console's models with those of look `id`; 0 leaves it unchanged.
    void ChangeSkin(int id);
    // Raises the floor (1 s tween) or lowers it (3 units over 1 s, or 5 units at once), and
    // hides or shows the banner advert.
    void UpDownOptionFloor(bool isUp, bool isNeedTween);
    // Presses the push button down, or lets it back up to where it started.
    void PlayBtnUpDown(bool isUp);
    // The success sound and effect.
    void PlaySucceddEffect();
    // A haptic, the mark pulse and, when wrong, the failure sound.
    void PlayRightWrongAni(bool isRight);
    // Hands the option camera to touch input.
    void SetCamera();
    // The lever's place in optionSelectTransList, or -1.
    int GetOptionIndex(pl::Transform* trans_optionSelect) const;

    // The option camera (child 1's camera), or nullptr.
    pl::Camera* OptionCamera() const;
    // The floor that moves (child 0), or nullptr.
    pl::Transform* Floor() const;

    // Who receives the option camera on SetCamera (touch input installs itself here).
    using CameraReceiver = std::function<void(pl::Camera*)>;
    static void SetCameraReceiver(CameraReceiver receiver);

    void Start() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitPlayWrong_RightAni(bool isRight);
    void ReplaceBase(pl::Transform& kind, const std::string& templateName);
    void ReplaceParts(pl::Transform& holder, const std::string& templateName);

    pl::Vec3 ori_btn_pos{0.f};
};

}  // namespace plumbline
