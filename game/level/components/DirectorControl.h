#pragma once
// A hint hand on the in-level panel: it demonstrates a drag from point1 to point2 in a loop
// (open hand at point1, press, move, pause), or in 8-shape mode only presses at point1 and leaves
// the motion to the pressing image's animator.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "time/Behaviour.h"
#include "time/Routine.h"
#include "tween/TweenHandle.h"

namespace pl {
class Transform;
class UiImage;
class Animator;
}  // namespace pl

namespace plumbline {

class DirectorControl : public pl::Behaviour {
    PL_COMPONENT(DirectorControl)
public:
    static constexpr float kDefaultMoveTime = 1.5f;
    static constexpr float kPressWait = 0.3f;      // open hand at point1 -> press
    static constexpr float kPressedWait = 0.2f;    // press -> drag
    static constexpr float kLoopPause = 0.5f;      // drag end -> next loop
    static constexpr int kBtnShow = 2;
    static constexpr int kBtnHide = 1;

    pl::Ref<pl::UiImage> ima_1;  // the open hand; its transform moves
    pl::Ref<pl::UiImage> ima_2;  // the pressing hand (a child of the open hand's transform)
    pl::Ref<pl::Transform> point1, point2;
    float moveTime = kDefaultMoveTime;
    bool isDirect_8Shape = false;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // point1 and point2 take the local positions of the given transforms.
    void SetDir1_2_Pos(pl::Transform* trans1, pl::Transform* trans2);
    // Adds offset to the local position of ima_2's parent.
    void ResetDirectPos_direct_3(pl::Vec3 offset);
    // Adds offset to the local positions of point1 and point2.
    void ResetDirectPos_direct_4(pl::Vec3 offset);
    // 2 shows the hand and restarts the loop; 1 hides it and stops everything.
    void OnClickDirect(int btnIndex);

private:
    pl::Routine WaitPlayCircle();
    void SetImagesScale(float s);
    void SetAnimatorEnabled(bool on);
    void KillMove();

    pl::Ref<pl::Animator> animator_;
    pl::TweenHandle move_;
};

}  // namespace plumbline
