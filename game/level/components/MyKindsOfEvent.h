#pragma once
// A UI strip wider than the screen that pans sideways: it drifts slowly to and fro on its own,
// follows a horizontal drag within its limits, and glides back to the centre when let go.
#include "base/MathUtil.h"
#include "base/Object.h"
#include "scene/Component.h"
#include "time/Behaviour.h"
#include "time/Routine.h"
#include "ui/PointerHandlers.h"

namespace pl {
class RectTransform;
class UiImage;
}  // namespace pl

namespace plumbline {

class MyKindsOfEvent : public pl::Behaviour,
                       public pl::IBeginDragHandler,
                       public pl::IDragHandler,
                       public pl::IEndDragHandler {
    PL_COMPONENT(MyKindsOfEvent)
public:
    static constexpr float kReferenceAspect = 1.7777778f;  // 16:9, height over width
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kDefaultMoveSpeed = 500.f;
    static constexpr float kDefaultSelfMoveSpeed = 0.2f;
    static constexpr float kSelfLimitFraction = 0.9f;
    static constexpr float kDriftStopDelay = 2.f;
    static constexpr float kJumpTime = 0.4f;

    pl::Ref<pl::RectTransform> m_RT;
    pl::Vec3 lastPos{0};
    float xLimit = 0;
    float moveSpeed = kDefaultMoveSpeed;
    bool isNeedMoveShow = false;
    float selfMoveSpeed = kDefaultSelfMoveSpeed;
    float xLimt_self = 0;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(pl::PointerEventData& e) override;
    void OnDrag(pl::PointerEventData& e) override;
    void OnEndDrag(pl::PointerEventData& e) override;

    // Glides so that `tarImage` comes to the centre, within the limits; stops the drift.
    void SetPosToSomeImagePos(pl::UiImage* tarImage);
    // Restarts the drift and glides back to the centre.
    void ResetToZeroPos();

    // The screen width the strip is laid out against, in canvas units, for a screen shape.
    static float VisibleWidth(float screenWidth, float screenHeight);

private:
    pl::Routine WaitStopDrift();
    pl::RectTransform* Rect();
    float LocalX();
    void SetLocalX(float x);
    void GlideToZero();
};

}  // namespace plumbline
