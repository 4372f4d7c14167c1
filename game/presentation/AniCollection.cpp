/*
 * Enabling the component picks one animation by aniType and hands it to one of three drivers:
 * endless tween sequences for the blink and the pulse, Update steps for the spin and the two bar
 * pointers, and a routine for the row of dots. The bar starters measure the bar, put the pointer
 * at its starting place and raise a flag that Update tests each frame; GetPercent lowers that flag
 * and reads where the pointer stopped. The conveyor has its own flag, so it runs whatever aniType
 * says. Missing references make a step do nothing.
 */
#include "presentation/AniCollection.h"

#include <algorithm>
#include <cmath>

#include "base/MathUtil.h"
#include "scene/Reflect.h"
#include "time/Time.h"
#include "tween/Tweens.h"

namespace plumbline {

namespace {
constexpr pl::Vec3 kForward{0.f, 0.f, 1.f};

// Wrapping into one turn matters to the swing's band tests and to GetPercent: a tilt of -10
// degrees reads as 350.
float LocalZAngle(const pl::Transform& t) { return pl::WrapAngle360(t.localEulerAngles().z); }

// Tweens an image's alpha, keeping its colour.
pl::TweenHandle FadeTo(pl::UiImage& image, float alpha, float duration) {
    // The lambdas hold this plain pointer, so the image has to outlive the tween.
    pl::UiImage* img = &image;
    return pl::Tweens::To(
        image, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, alpha, duration);
}
}  // namespace

// ---- public operations ----

void AniCollection::StartScaleAni(float waitTime) {
    // OnDisable stops the routines, so the component has to be enabled for the delayed pulse to
    // get through its wait.
    SetEnabled(true);
    StartRoutine("WaitStartScaleAni", WaitStartScaleAni(waitTime));
}

void AniCollection::StartScaleAni_Auto(float waitTime) {
    // The tween and the routine's wait share waitTime, so the object is near 1.05 when ScaleAni
    // takes over, and the pulse begins by shrinking from there.
    pl::Tweens::Scale(transform(), kPulseHigh, waitTime);
    StartRoutine("WaitStartScaleAni", WaitStartScaleAni(waitTime));
}

float AniCollection::GetPercent() {
    // Cleared before the null check, so the pointer stops even when there is no bar to read.
    // Enabling the component again restarts it from its starting place.
    isCanPlayShakeBarAni = false;
    pl::RectTransform* bar = barTrans.Get();
    if (!bar) return 0.f;
    if (aniType == AniType::ShakeBar) {
        // A pointer at x 100 on a bar 400 wide gives 0.25; a width of zero gives 0 instead of a
        // division by zero.
        return barParentWidth != 0.f ? bar->transform().localPosition().x / barParentWidth : 0.f;
    }
    return LocalZAngle(bar->transform());
}

void AniCollection::ScaleAni() {
    // The sequence below is targeted at this transform, so a second call ends the earlier pulse
    // here instead of stacking on it. Other tweens targeted at the transform end too.
    pl::Tweens::KillTweensOf(&transform());
    sequence_scale = pl::Tweens::Sequence()
                         .Append(pl::Tweens::Scale(transform(), kPulseLow, scaleTime))
                         .Append(pl::Tweens::Scale(transform(), kPulseHigh, scaleTime))
                         .SetTarget(transform())
                         .SetLoops(pl::Tween::kInfiniteLoops);
}

// ---- lifecycle ----

void AniCollection::OnEnable() {
    switch (aniType) {
        case AniType::Rotate: isCanPlayAni = true; break;
        case AniType::Fade: StartFade(); break;
        case AniType::ShakeBar: StartShakeBar(); break;
        case AniType::RotateBar: StartRotateBar(); break;
        case AniType::FadeListAni: StartFadeList(); break;
        case AniType::AutoScaleAni: StartScaleAni_Auto(kAutoScaleWait); break;
        case AniType::SkeleFadeAni:
        case AniType::AppendCircle:
        case AniType::ScaleAni: break;
    }
}

void AniCollection::Update() {
    const float dt = pl::Time::deltaTime();
    // At the default 240 degrees per second a full turn takes 1.5 seconds.
    if (isCanPlayAni) transform().Rotate({0.f, 0.f, aniSpeed * dt});
    if (isCanPlayShakeBarAni) {
        if (aniType == AniType::ShakeBar) StepShakeBar(dt);
        if (aniType == AniType::RotateBar) StepRotateBar(dt);
    }
    if (isCircleAppendMove) StepConveyor(dt);
}

void AniCollection::OnDisable() {
    // The blink sequence is left running on purpose; only the pulse ends with the component.
    StopAllRoutines();
    // A pulse still waiting out its delay has no sequence yet; stopping the routines above is what
    // cancels that one.
    sequence_scale.Kill();
}

// ---- animations started on enabling ----

void AniCollection::StartFade() {
    pl::UiImage* image = GetComponent<pl::UiImage>();
    fade_image.Reset(image);
    if (!image) return;
    se = pl::Tweens::Sequence()
             .Append(FadeTo(*image, 0.f, fadeAniTime))
             .Append(FadeTo(*image, 1.f, fadeAniTime))
             .SetTarget(*image)
             .SetLoops(pl::Tween::kInfiniteLoops);
}

void AniCollection::StartShakeBar() {
    pl::RectTransform* bar = barTrans.Get();
    if (!bar) return;
    barParentWidth = bar->parentRect().width;
    // With a width of 400 and a sweep time of 2 the speed is 400 / 2 / 200 = 1, which StepShakeBar
    // turns back into 200 units per second. The sweep time must be above zero.
    barMoveSpeed = barParentWidth / barAniAllTime / kBarSpeedDivisor;
    pl::Transform& t = bar->transform();
    pl::Vec3 p = t.localPosition();
    p.x = 0.f;
    t.SetLocalPosition(p);
    isCanPlayShakeBarAni = true;
}

void AniCollection::StartRotateBar() {
    pl::RectTransform* bar = barTrans.Get();
    if (!bar) return;
    pl::Transform& t = bar->transform();
    // TurnPointerAroundPivot adds to the current pose, so position and rotation are reset first;
    // otherwise each enabling would add another 45 degrees.
    t.SetLocalPosition(pl::Vec3(0.f));
    t.SetLocalRotation(pl::Quat(1.f, 0.f, 0.f, 0.f));
    TurnPointerAroundPivot(kRotateBarStartAngle);
    // Negative because the pointer starts at +45 and swings down first: 90 degrees in 2 seconds is
    // -45 per second.
    rotateSpeed = -kRotateBarSweep / barAniAllTime;
    isCanPlayShakeBarAni = true;
}

void AniCollection::StartFadeList() {
    isNeedPlayFadeListAni = true;
    // The list is rebuilt from the direct children on each enabling; without the clear the same
    // dots would be added again.
    progressPointList.clear();
    for (pl::Transform* child : transform().children())
        if (auto* image = child->gameObject().GetComponent<pl::UiImage>()) progressPointList.emplace_back(image);
    StartRoutine("FadeListAni", FadeListAni());
}

// ---- per-frame steps ----

void AniCollection::StepShakeBar(float dt) {
    pl::RectTransform* bar = barTrans.Get();
    if (!bar) return;
    pl::Transform& t = bar->transform();
    // Along the pointer's own x axis, as its parent sees it.
    const pl::Vec3 axis = t.localRotation() * pl::Vec3(1.f, 0.f, 0.f);
    pl::Vec3 p = t.localPosition() + axis * (barMoveSpeed * kBarUnitLength * dt);
    // Clamping goes with the flip: a pointer left beyond the edge could still be outside after a
    // shorter next frame and flip back again.
    if (p.x > barParentWidth) {
        p.x = barParentWidth;
        barMoveSpeed = -barMoveSpeed;
    } else if (p.x < 0.f) {
        p.x = 0.f;
        barMoveSpeed = -barMoveSpeed;
    }
    t.SetLocalPosition(p);
}

// Turns first and then tests the new angle. From 316 degrees, a 0.05 second frame at -45 per
// second gives 313.75, inside the low band, so the speed becomes +45 and the next frame climbs
// back.
void AniCollection::StepRotateBar(float dt) {
    pl::RectTransform* bar = barTrans.Get();
    if (!bar) return;
    TurnPointerAroundPivot(rotateSpeed * dt);
    const float z = LocalZAngle(bar->transform());
    // Past -45 the swing turns back up, past +45 back down. Turning by direction rather than
    // flipping the sign keeps an uneven frame time from trapping the pointer at an edge.
    if (z > kRotateBarLowBandStart && z <= kRotateBarLowBandEnd) rotateSpeed = std::abs(rotateSpeed);
    if (z > kRotateBarHighBandStart && z < kRotateBarLowBandStart) rotateSpeed = -std::abs(rotateSpeed);
}

void AniCollection::StepConveyor(float dt) {
    const size_t n = circleTransList.size();
    for (const pl::Ref<pl::Transform>& ref : circleTransList) {
        if (pl::Transform* t = ref.Get()) {
            // The direction of travel comes from the item's rotation and the sign of
            // circleMoveSpeed; isCircleAppendMove_toRight only chooses which side of tarPosX
            // counts as past the end.
            const pl::Vec3 left = t->localRotation() * pl::Vec3(-1.f, 0.f, 0.f);
            t->SetLocalPosition(t->localPosition() + left * (circleMoveSpeed * dt));
        }
    }
    // Recycling waits until all items have moved, so a recycled item is spaced from its
    // neighbour's position in this same frame.
    for (size_t k = 0; k < n; ++k) {
        pl::Transform* item = circleTransList[k].Get();
        // The list is a ring in which each item's successor must be the one at the tail when that
        // item leaves. Moving left with items 0, 2, 1 at -14.81, 0 and 14.81, item 0 goes behind
        // item 1, to 29.62.
        pl::Transform* next = circleTransList[(k + 1) % n].Get();
        if (!item || !next) continue;
        const float x = item->localPosition().x;
        if (isCircleAppendMove_toRight && x >= tarPosX) {
            item->SetLocalPosition(next->localPosition() - pl::Vec3(interval, 0.f, 0.f));
        } else if (!isCircleAppendMove_toRight && x <= tarPosX) {
            item->SetLocalPosition(next->localPosition() + pl::Vec3(interval, 0.f, 0.f));
        }
    }
}

// Works in world space: the offset from the pivot is rotated and the same turn is applied to the
// pointer's rotation. Without rotatePointTrans the pointer turns on the spot.
void AniCollection::TurnPointerAroundPivot(float degrees) {
    pl::RectTransform* bar = barTrans.Get();
    if (!bar) return;
    pl::Transform& t = bar->transform();
    const pl::Vec3 pivot = rotatePointTrans ? rotatePointTrans->position() : t.position();
    const pl::Quat turn = glm::angleAxis(glm::radians(degrees), kForward);
    t.SetPositionAndRotation(pivot + turn * (t.position() - pivot), turn * t.rotation());
}

// ---- routines ----

pl::Routine AniCollection::WaitStartScaleAni(float waitTime) {
    co_await pl::Wait(waitTime);
    ScaleAni();
}

pl::Routine AniCollection::FadeListAni() {
    int m = 0;
    while (isNeedPlayFadeListAni) {
        // Fewer than four images are fine, but the highlight still steps through four places.
        const int dots = std::min(kFadeListDots, static_cast<int>(progressPointList.size()));
        for (int i = 0; i < dots; ++i) {
            pl::UiImage* dot = progressPointList[static_cast<size_t>(i)].Get();
            if (!dot) continue;
            // The alpha falls by 0.2 for each dot away from the highlight m. With m = 2 the raw
            // values are 1.4, 1.2, 1.0 and 0.8, and mirroring those above 1 gives 0.6, 0.8, 1.0
            // and 0.8.
            float v = 1.f - kFadeListFalloff * static_cast<float>(i) + kFadeListFalloff * static_cast<float>(m);
            if (v > 1.f) v = 2.f - v;
            FadeTo(*dot, v, kFadeListFadeTime);
        }
        m = (m + 1) % kFadeListDots;
        // The step is longer than the 0.05 second fade, so a dot settles before its next fade
        // starts.
        co_await pl::Wait(kFadeListStep);
    }
}

void AniCollection::Describe(pl::Reflect& r) {
    r.Field("aniType", aniType);
    r.Field("aniSpeed", aniSpeed);
    r.Field("isCanPlayAni", isCanPlayAni);
    r.Field("fade_image", fade_image);
    r.Field("fadeAniTime", fadeAniTime);
    r.Field("barTrans", barTrans);
    r.Field("barAniAllTime", barAniAllTime);
    r.Field("isCanPlayShakeBarAni", isCanPlayShakeBarAni);
    r.Field("barMoveSpeed", barMoveSpeed);
    r.Field("barParentWidth", barParentWidth);
    r.Field("rotatePointTrans", rotatePointTrans);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("isCircleAppendMove", isCircleAppendMove);
    r.Field("isCircleAppendMove_toRight", isCircleAppendMove_toRight);
    r.Field("circleMoveSpeed", circleMoveSpeed);
    r.Field("circleTransList", circleTransList);
    r.Field("interval", interval);
    r.Field("tarPosX", tarPosX);
    r.Field("scaleTime", scaleTime);
    r.Field("progressPointList", progressPointList);
    r.Field("isNeedPlayFadeListAni", isNeedPlayFadeListAni);
    r.Method("StartScaleAni", &AniCollection::StartScaleAni);
    r.Method("StartScaleAni_Auto", &AniCollection::StartScaleAni_Auto);
    r.Method("ScaleAni", &AniCollection::ScaleAni);
}

}  // namespace plumbline
