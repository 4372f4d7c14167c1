#pragma once
// One looping animation for a screen element, chosen by aniType when the component is enabled:
// a spinning icon, a blinking image, a pointer sliding or swinging across a bar, a row of dots
// with a travelling highlight, or a breathing pulse that reward buttons start with
// StartScaleAni. An endless conveyor of items runs beside any of them while isCircleAppendMove.
#include <vector>

#include "scene/Enum.h"
#include "time/Behaviour.h"
#include "tween/SequenceHandle.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace ani_collection {
PL_ENUM(AniType, Rotate = 0, Fade = 1, ShakeBar = 2, RotateBar = 3, SkeleFadeAni = 4, AppendCircle = 5,
        ScaleAni = 6, FadeListAni = 7, AutoScaleAni = 8)
}  // namespace ani_collection

class AniCollection : public pl::Behaviour {
    PL_COMPONENT(AniCollection)
public:
    using AniType = ani_collection::AniType;

    static constexpr float kDefaultAniSpeed = 240.f;  // degrees per second
    static constexpr float kDefaultFadeAniTime = 0.5f;
    static constexpr float kDefaultBarAniAllTime = 2.f;
    static constexpr float kDefaultInterval = 14.81f;
    static constexpr float kDefaultTarPosX = -14.81f;
    static constexpr float kDefaultScaleTime = 0.5f;
    static constexpr float kPulseLow = 0.95f;
    static constexpr float kPulseHigh = 1.05f;
    static constexpr float kAutoScaleWait = 0.1f;
    // barMoveSpeed is the bar width per sweep time over this divisor ...
    static constexpr float kBarSpeedDivisor = 200.f;
    // ... and one unit of it moves the pointer this many of its parent's units, so a sweep takes
    // barAniAllTime.
    static constexpr float kBarUnitLength = 200.f;
    static constexpr float kRotateBarStartAngle = 45.f;
    static constexpr float kRotateBarSweep = 90.f;
    // The swing turns back when the pointer's z angle (0..360) enters one of these bands.
    static constexpr float kRotateBarLowBandStart = 180.f;
    static constexpr float kRotateBarLowBandEnd = 315.f;
    static constexpr float kRotateBarHighBandStart = 45.f;
    static constexpr int kFadeListDots = 4;
    static constexpr float kFadeListStep = 0.2f;       // seconds between highlight steps
    static constexpr float kFadeListFadeTime = 0.05f;  // seconds of each dot's fade
    static constexpr float kFadeListFalloff = 0.2f;    // alpha lost per dot from the highlight

    AniType aniType = AniType::Rotate;
    float aniSpeed = kDefaultAniSpeed;
    bool isCanPlayAni = false;
    pl::Ref<pl::UiImage> fade_image;
    pl::SequenceHandle se;
    float fadeAniTime = kDefaultFadeAniTime;
    pl::Ref<pl::RectTransform> barTrans;
    float barAniAllTime = kDefaultBarAniAllTime;
    bool isCanPlayShakeBarAni = false;
    float barMoveSpeed = 0;
    float barParentWidth = 0;
    pl::Ref<pl::Transform> rotatePointTrans;
    float rotateSpeed = 0;
    bool isCircleAppendMove = false;
    bool isCircleAppendMove_toRight = false;
    float circleMoveSpeed = 0;
    std::vector<pl::Ref<pl::Transform>> circleTransList;
    float interval = kDefaultInterval;
    float tarPosX = kDefaultTarPosX;
    float scaleTime = kDefaultScaleTime;
    pl::SequenceHandle sequence_scale;
    std::vector<pl::Ref<pl::UiImage>> progressPointList;
    bool isNeedPlayFadeListAni = false;

    // Enables the component and starts the pulse waitTime seconds later.
    void StartScaleAni(float waitTime);
    // Scales the object to 1.05 over waitTime seconds, then starts the pulse.
    void StartScaleAni_Auto(float waitTime);
    // Stops the pointer and returns its place: ShakeBar the share of the bar's width (0 left,
    // 1 right), otherwise the pointer's z angle in degrees (0..360).
    float GetPercent();
    // The pulse: scale 0.95 and 1.05 in turn, scaleTime each, forever.
    void ScaleAni();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Describe(pl::Reflect& r) override;

private:
    void StartFade();
    void StartShakeBar();
    void StartRotateBar();
    void StartFadeList();
    void StepShakeBar(float dt);
    void StepRotateBar(float dt);
    void StepConveyor(float dt);
    void TurnPointerAroundPivot(float degrees);
    pl::Routine WaitStartScaleAni(float waitTime);
    pl::Routine FadeListAni();
};

}  // namespace plumbline
