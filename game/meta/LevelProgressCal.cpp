/*
 * Draws a cycle of levels as a row of slots and, outside the main panel, animates the slot of the
 * level just won. ShowAwardProgressAndChangeLevel starts WaitPlayAwardProgress, which pops the
 * frame in and starts InitProgressItems for layout and animation. The eight interval values feed a
 * ToolAwardSchedule, which turns the level into a slot position p, counted from 1, and a slot
 * count n. The values therefore have to be set before the bar is shown. The outcome is left in
 * isNeedEnterWWJScene, which OverPanel reads after a fixed wait.
 */
#include "meta/LevelProgressCal.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/PlayerConfigManager.h"
#include "meta/ResultsCalls.h"
#include "meta/ToolAwardSchedule.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "ui/UiImage.h"
#include "ui/UiTweens.h"

namespace plumbline {

void LevelProgressCal::Describe(pl::Reflect& r) {
    r.Field("levelNumToChangeTool_0", levelNumToChangeTool_0);
    r.Field("levelNumToPopBonusLevel_0", levelNumToPopBonusLevel_0);
    r.Field("level_enterStage_1", level_enterStage_1);
    r.Field("levelNumToChangeTool", levelNumToChangeTool);
    r.Field("levelNumToPopBonusLevel", levelNumToPopBonusLevel);
    r.Field("level_enterStage_2", level_enterStage_2);
    r.Field("levelNumToChangeTool_stage_2", levelNumToChangeTool_stage_2);
    r.Field("levelNumToPopBonusLevel_stage_2", levelNumToPopBonusLevel_stage_2);
    r.Field("trans_awardLevelProgress", trans_awardLevelProgress);
    r.Field("isNeedEnterWWJScene", isNeedEnterWWJScene);
    r.Field("isInMainPanel", isInMainPanel);
    r.Field("num_need_show_final", num_need_show_final);
    r.Method("ShowAwardProgressAndChangeLevel", &LevelProgressCal::ShowAwardProgressAndChangeLevel);
}

// The arguments come in the same order as ToolAwardSchedule::Of takes them, so a swapped pair
// compiles but shifts the whole cycle.
void LevelProgressCal::SetSomeToolAwardSorderData(int a, int a1, int a2, int a3, int a4, int a5, int a6,
                                                  int a7) {
    levelNumToChangeTool_0 = a;
    levelNumToPopBonusLevel_0 = a1;
    level_enterStage_1 = a2;
    levelNumToChangeTool = a3;
    levelNumToPopBonusLevel = a4;
    level_enterStage_2 = a5;
    levelNumToChangeTool_stage_2 = a6;
    levelNumToPopBonusLevel_stage_2 = a7;
}

// InitProgressItems sets this flag but never clears it, so a claw visit requested earlier is
// dropped here.
void LevelProgressCal::OnEnable() { isNeedEnterWWJScene = false; }

int LevelProgressCal::LevelOfInterest() const {
    // The level ID has already moved on when the result panel shows, so with ID 8 the bar is about
    // level 7. Without GameData the result is 1 in the main panel and 0 on the result panel.
    const int id = GameData::Instance() ? GameData::Instance()->LevelID() : 1;
    return isInMainPanel ? id : id - 1;
}

void LevelProgressCal::ShowAwardProgressAndChangeLevel() {
    StartRoutine("WaitPlayAwardProgress", WaitPlayAwardProgress());
}

pl::Routine LevelProgressCal::WaitPlayAwardProgress() {
    pl::Transform* bar = trans_awardLevelProgress.Get();
    if (!bar) co_return;
    pl::Transform* frame = bar->parent();
    if (frame) {
        frame->gameObject().SetActive(true);
        // The frame starts at zero so that the tween below has something to pop up from.
        frame->SetLocalScale(pl::Vec3(0));
    }
    // Its layout steps run before this routine goes on.
    StartRoutine("InitProgressItems", InitProgressItems());
    // Relies on num_need_show_final, which InitProgressItems has just refreshed: 4 slots give
    // scale 1.35, 5 give 1.
    bar->SetLocalScale(pl::Vec3(num_need_show_final < kLargeBarSlots ? kSmallBarScale : kLargeBarScale));
    if (frame) pl::Tweens::Scale(*frame, 1.f, kFramePopTime);
    co_await pl::Wait(kAwardHoldTime);
}

pl::Routine LevelProgressCal::InitProgressItems() {
    pl::Transform* bar = trans_awardLevelProgress.Get();
    if (!bar) co_return;
    const ToolAwardSchedule schedule =
        ToolAwardSchedule::Of(levelNumToChangeTool_0, levelNumToPopBonusLevel_0, level_enterStage_1,
                              levelNumToChangeTool, levelNumToPopBonusLevel, level_enterStage_2,
                              levelNumToChangeTool_stage_2, levelNumToPopBonusLevel_stage_2);
    const auto [p, n] = schedule.SlotAt(LevelOfInterest(), ResultsCalls::LevelVariant());
    num_need_show_final = n;

    const int c = bar->childCount();
    // Layout needs n children to show and also reads child 2 as the anchor of short bars, hence
    // the minimum of three. On failure slots_ keeps its former content and the claw flag is
    // untouched.
    if (c < n || c <= kShortBarAnchor) {
        pl::log::Warn("LevelProgressCal: the bar '{}' has {} slots, {} needed (and at least {})", bar->gameObject().name(), c, n,
                     kShortBarAnchor + 1);
        co_return;
    }
    slots_.clear();
    for (int i = 0; i < c; ++i) {
        pl::Transform* child = bar->GetChild(i);
        // The last n children are used: with 6 children and n = 4, children 2 to 5 are shown and
        // slots_[0] is child 2.
        const bool shown = i >= c - n;
        child->gameObject().SetActive(shown);
        if (shown) slots_.emplace_back(child);
    }
    // Spacing is measured between the first two children before the loop below moves any slot.
    const float d = bar->GetChild(1)->localPosition().x - bar->GetChild(0)->localPosition().x;
    pl::Transform* anchor = nullptr;
    if (n >= kLargeBarSlots) {
        anchor = bar->GetChild(std::max(kMaxSlots - n, 0));
    } else if (n == kFourSlots) {
        anchor = bar->GetChild(kFourSlotAnchor);
    } else {
        anchor = bar->GetChild(kShortBarAnchor);
        // With child 1 at x = 100 and a spacing of 50, a bar of three slots starts at 150.
        anchor->SetLocalPosition(bar->GetChild(kFourSlotAnchor)->localPosition() + pl::Vec3(d, 0, 0));
    }
    // Copied by value, because the anchor can itself be one of the slots the loop moves.
    const pl::Vec3 anchorPos = anchor->localPosition();

    for (int i = 0; i < n; ++i) {
        pl::Transform& slot = *slots_[i];
        pl::UiImage* fill = SlotFill(slot);
        // With p = 3 and n = 5, slot 0 is done and filled, slot 1 is done with an empty fill, slot
        // 2 carries the current mark, slot 3 is bare and slot 4 shows the pending mark at 0.75.
        if (i < p - 2) {
            SetChildActive(slot, kCurrentMarkChild, false);
            SetChildActive(slot, kDoneMarkChild, true);
            if (fill) fill->fillAmount = 1.f;
        } else if (i == p - 2) {
            // Left empty so that the animation further down can fill it on the way to the current
            // slot.
            if (fill) fill->fillAmount = 0.f;
            SetChildActive(slot, kDoneMarkChild, true);
            SetChildActive(slot, kCurrentMarkChild, false);
        } else if (i == p - 1) {
            if (fill) fill->fillAmount = 0.f;
            if (p == n) {
                SetChildActive(slot, kCurrentMarkChild, false);
                SetChildActive(slot, kDoneMarkChild, true, kPendingMarkScale);
            } else {
                // The explicit scale undoes the shrink to 0 that an earlier animation leaves on
                // this mark.
                SetChildActive(slot, kCurrentMarkChild, true, 1.f);
                SetChildActive(slot, kDoneMarkChild, false);
            }
        } else {
            if (fill) fill->fillAmount = 0.f;
            SetChildActive(slot, kCurrentMarkChild, false);
            if (i == n - 1)
                SetChildActive(slot, kDoneMarkChild, true, kPendingMarkScale);
            else
                SetChildActive(slot, kDoneMarkChild, false);
        }
        slot.SetLocalPosition(anchorPos + pl::Vec3(d * static_cast<float>(i), 0, 0));
    }
    pl::Transform& last = *slots_[n - 1];
    // Sets the final slot apart: with n = 5 and a spacing of 100 it lands 430 from the anchor
    // instead of 400. This needs n to be at least 1.
    last.SetLocalPosition(last.localPosition() + pl::Vec3(kLastSlotExtraSpacing * d, 0, 0));
    co_await pl::Wait(kLayoutPause);
    // The main panel keeps the static picture, so neither the animation nor the claw flag applies
    // there.
    if (isInMainPanel) co_return;

    // The first slot has no predecessor to fill, and slots_[p - 2] would be out of range.
    if (p >= 2) {
        if (pl::UiImage* fill = SlotFill(*slots_[p - 2])) pl::UiTweens::FillAmount(*fill, 1.f, kFillTime);
        co_await pl::Wait(kFillTime);
    }
    ResultsCalls::PlaySound(SoundEffects::AddProgress, kSoundVolume);
    pl::Transform* slot = slots_[p - 1].Get();
    if (!slot) co_return;
    pl::Transform* mark = slot->GetChild(kDoneMarkChild);
    if (p == n) {
        // The final mark is already visible at 0.75, so it grows from there to 1 and settles at
        // 0.9.
        pl::Tweens::Scale(*mark, 1.f, kMarkPopTime);
        co_await pl::Wait(kMarkPopTime);
        pl::Tweens::Scale(*mark, kFinalMarkSettleScale, kMarkSettleTime);
        co_await pl::Wait(kMarkSettleTime);
    } else {
        // Elsewhere the current mark shrinks away while the done mark grows from 0 past its size
        // to 1.05, then settles at 1.
        pl::Tweens::Scale(*slot->GetChild(kCurrentMarkChild), 0.f, kMarkPopTime);
        mark->SetLocalScale(pl::Vec3(0));
        mark->gameObject().SetActive(true);
        pl::Tweens::Scale(*mark, kMarkOvershootScale, kMarkPopTime);
        co_await pl::Wait(kMarkPopTime);
        pl::Tweens::Scale(*mark, 1.f, kMarkSettleTime);
        co_await pl::Wait(kMarkSettleTime);
    }
    // With n = 5 this holds at p = 4. It is reached after at most 0.3 + 0.5 + 0.15 + 0.1 = 1.05 s
    // of waits, inside the 1.2 s OverPanel allows before reading the flag; longer timings here
    // need a longer kAwardBarWait there.
    if (p == n - 1) isNeedEnterWWJScene = true;
}

// The image sits on the first child of the fill holder. A null result means the slot has no fill,
// and callers skip it.
pl::UiImage* LevelProgressCal::SlotFill(pl::Transform& slot) {
    pl::Transform* holder = slot.GetChild(kFillChild);
    pl::Transform* image = holder ? holder->GetChild(0) : nullptr;
    return image ? image->gameObject().GetComponent<pl::UiImage>() : nullptr;
}

void LevelProgressCal::SetChildActive(pl::Transform& slot, int child, bool on, float scale) {
    pl::Transform* t = slot.GetChild(child);
    if (!t) return;
    t->gameObject().SetActive(on);
    // A negative scale, the default, leaves the child's scale alone; 0 is a real value.
    if (scale >= 0) t->SetLocalScale(pl::Vec3(scale));
}

}  // namespace plumbline
