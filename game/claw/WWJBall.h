#pragma once
// One prize ball of the claw machine: its kind, the highlight outline the zone under the claw
// switches, and for the gift box a floating tip that says what it holds.
//
// Object layout of the gift box: child 2 is the tip; the tip's child 0 holds the English (0) and
// the Chinese (1) sign, both inactive in data.
#include "base/Object.h"
#include "claw/BallType.h"
#include "time/Behaviour.h"

namespace pl { class Transform; }

namespace plumbline {

class WWJBall : public pl::Behaviour {
    PL_COMPONENT(WWJBall)
public:
    static constexpr float kOutlineShown = 2.88f;
    static constexpr float kOutlineHidden = 0.f;
    static constexpr float kPopDelay = 1.f;
    static constexpr float kPopScaleTime = 0.2f;
    static constexpr int kPopChild = 2;
    static constexpr int kPopSignsChild = 0;
    static constexpr int kEnglishSign = 0;
    static constexpr int kChineseSign = 1;
    static constexpr const char* kBallTag = "WWJ";

    BallType curentBallType = BallType::Common_blue;
    bool isNeedFollow = false;
    pl::Ref<pl::Transform> trans_pop;

    bool IsShowOutLine() const { return isShowOutLine; }
    void SetIsShowOutLine(bool show) { SetOutLine(show); }
    // Sets the outline width of the ball's material: shown or none.
    void SetOutLine(bool isShow);
    // Stops the tip following the ball and shrinks it away.
    void HidePop();

    void Start() override;
    void Update() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitShowPop();

    bool isShowOutLine = false;
};

}  // namespace plumbline
