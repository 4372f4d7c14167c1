/*
 * Pans the strip by changing one number, its horizontal position, which the drift in Update, the
 * drag handlers and the glide tweens all write. Start must run first, since it derives the limits
 * that clamp or turn back the other movements. The flag isNeedMoveShow decides whether Update
 * drifts, and a drag clears it and kills running tweens so that the finger alone moves the strip.
 */
#include "level/components/MyKindsOfEvent.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "time/Time.h"
#include "tween/Tweens.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiTweens.h"

namespace plumbline {

void MyKindsOfEvent::Describe(pl::Reflect& r) {
    r.Field("m_RT", m_RT);
    r.Field("lastPos", lastPos);
    r.Field("xLimit", xLimit);
    r.Field("moveSpeed", moveSpeed);
    r.Field("isNeedMoveShow", isNeedMoveShow);
    r.Field("selfMoveSpeed", selfMoveSpeed);
    r.Field("xLimt_self", xLimt_self);
    r.Method("ResetToZeroPos", &MyKindsOfEvent::ResetToZeroPos);
}

// Screens no taller than the reference shape get a wider layout: 1536 by 2048 has ratio 1.333,
// giving 1.778 / 1.333 * 1080 = 1440. Taller ones stay at 1080.
float MyKindsOfEvent::VisibleWidth(float screenWidth, float screenHeight) {
    const float ratio = screenHeight / screenWidth;
    return ratio <= kReferenceAspect ? kReferenceAspect / ratio * kReferenceWidth : kReferenceWidth;
}

pl::RectTransform* MyKindsOfEvent::Rect() {
    if (!m_RT) m_RT.Reset(GetComponent<pl::RectTransform>());
    return m_RT.Get();
}

float MyKindsOfEvent::LocalX() {
    pl::RectTransform* rt = Rect();
    return rt ? rt->anchoredPosition().x : transform().localPosition().x;
}

// Besides setting x, this zeroes y, and z too on a plain transform, so the strip cannot keep an
// offset on those axes.
void MyKindsOfEvent::SetLocalX(float x) {
    if (pl::RectTransform* rt = Rect()) rt->SetAnchoredPosition({x, 0});
    else transform().SetLocalPosition({x, 0, 0});
}

void MyKindsOfEvent::Start() {
    pl::RectTransform* rt = Rect();
    const float stripWidth = rt ? rt->rect().width : 0.f;
    const float visible = VisibleWidth(static_cast<float>(pl::Screen::width()), static_cast<float>(pl::Screen::height()));
    // Half the overhang on either side: a strip 2000 wide on a visible 1080 may move 460 each way,
    // and its own drift turns at 414.
    xLimit = (stripWidth - visible) * 0.5f;
    if (pl::Random::Range(0, 2) == 0) selfMoveSpeed = -selfMoveSpeed;
    xLimt_self = kSelfLimitFraction * xLimit;
    StartRoutine("WaitStopDrift", WaitStopDrift());
}

pl::Routine MyKindsOfEvent::WaitStopDrift() {
    co_await pl::Wait(kDriftStopDelay);
    isNeedMoveShow = false;
}

void MyKindsOfEvent::Update() {
    if (!isNeedMoveShow) return;
    const pl::Transform* parent = transform().parent();
    const float scale = parent ? parent->lossyScale().x : 1.f;
    // Dividing by the parent's scale turns the speed into local units, so 0.2 under a scale of 0.5
    // becomes 0.4 per second. A zero scale counts as 1 to avoid dividing by zero.
    const float x = LocalX() + selfMoveSpeed * pl::Time::deltaTime() / (scale != 0 ? scale : 1.f);
    if (x >= xLimt_self) {
        SetLocalX(xLimt_self);
        selfMoveSpeed = -selfMoveSpeed;
    } else if (x <= -xLimt_self) {
        SetLocalX(-xLimt_self);
        selfMoveSpeed = -selfMoveSpeed;
    } else {
        SetLocalX(x);
    }
}

void MyKindsOfEvent::OnBeginDrag(pl::PointerEventData& e) {
    isNeedMoveShow = false;
    // Without this, a drag begun in the first two seconds could have its later drift switched off
    // by the old timer.
    StopRoutine("WaitStopDrift");
    if (Rect()) pl::Tweens::KillTweensOf(Rect());
    pl::Tweens::KillTweensOf(&transform());
    lastPos = {e.position.x, e.position.y, 0};
}

void MyKindsOfEvent::OnDrag(pl::PointerEventData& e) {
    const pl::Transform* parent = transform().parent();
    const float scale = parent ? parent->lossyScale().x : 1.f;
    // Only the movement since the last event counts, so the strip does not jump to the finger; 50
    // pixels under a scale of 0.5 move it 100 units.
    const float dx = (e.position.x - lastPos.x) / (scale != 0 ? scale : 1.f);
    SetLocalX(std::clamp(LocalX() + dx, -xLimit, xLimit));
    lastPos = {e.position.x, e.position.y, 0};
}

void MyKindsOfEvent::OnEndDrag(pl::PointerEventData&) {
    isNeedMoveShow = true;
    GlideToZero();
}

void MyKindsOfEvent::GlideToZero() {
    pl::RectTransform* rt = Rect();
    const float x = LocalX();
    // Constant speed rather than constant time: 250 units at 500 per second take half a second. A
    // speed of zero or less gives a zero-length tween.
    const float time = moveSpeed > 0 ? std::abs(x) / moveSpeed : 0.f;
    if (rt) pl::UiTweens::AnchorPosX(*rt, 0.f, time);
    else pl::Tweens::LocalMoveX(transform(), 0.f, time);
}

void MyKindsOfEvent::SetPosToSomeImagePos(pl::UiImage* tarImage) {
    if (!tarImage) return;
    isNeedMoveShow = false;
    auto* imageRt = tarImage->gameObject().GetComponent<pl::RectTransform>();
    const float imageX = imageRt ? imageRt->anchoredPosition().x : tarImage->transform().localPosition().x;
    // The strip moves opposite to the image's own offset: an image at 600 asks for -600, which a
    // limit of 460 holds at -460.
    const float x = std::clamp(-imageX, -xLimit, xLimit);
    if (pl::RectTransform* rt = Rect()) pl::UiTweens::AnchorPosX(*rt, x, kJumpTime);
    else pl::Tweens::LocalMoveX(transform(), x, kJumpTime);
}

void MyKindsOfEvent::ResetToZeroPos() {
    isNeedMoveShow = true;
    GlideToZero();
}

}  // namespace plumbline
