#pragma once
// The award progress bar: a row of item slots, one per level of the current cycle, the last one
// marked in advance. On the in-level panel it shows where the current level stands; on the
// result panel it animates the slot of the level just won and decides whether the claw machine
// comes next (the won level filled the last slot but one).
#include <vector>

#include "base/Object.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace pl { class Transform; class UiImage; }

namespace plumbline {

class LevelProgressCal : public pl::Behaviour {
    PL_COMPONENT(LevelProgressCal)
public:
    // Interval values before the store hands its own over.
    static constexpr int kInitA0 = 2, kInitB0 = 1, kInitS1 = 15, kInitA1 = 3, kInitB1 = 1, kInitS2 = 15,
                         kInitA2 = 4, kInitB2 = 2;
    static constexpr int kInitSlotCount = 4;
    static constexpr int kLargeBarSlots = 5;
    // Anchor slot: bars of 5 or more start at child (kMaxSlots - n), a 4-slot bar at child 1,
    // shorter ones at child 2 moved one spacing past child 1.
    static constexpr int kMaxSlots = 6;
    static constexpr int kFourSlots = 4;
    static constexpr int kFourSlotAnchor = 1, kShortBarAnchor = 2;      // bars of this many slots or more are drawn at scale 1
    static constexpr float kSmallBarScale = 1.35f;
    static constexpr float kLargeBarScale = 1.f;
    static constexpr float kFramePopTime = 0.2f;
    static constexpr float kAwardHoldTime = 2.7f;
    static constexpr float kLayoutPause = 0.3f;
    static constexpr float kLastSlotExtraSpacing = 0.3f;  // times the slot spacing
    static constexpr float kPendingMarkScale = 0.75f;     // the last slot's mark before it is reached
    static constexpr float kFillTime = 0.5f;
    static constexpr float kMarkPopTime = 0.15f;
    static constexpr float kMarkSettleTime = 0.1f;
    static constexpr float kFinalMarkSettleScale = 0.9f;
    static constexpr float kMarkOvershootScale = 1.05f;
    static constexpr float kSoundVolume = 1.f;
    // Slot children.
    static constexpr int kFillChild = 0, kCurrentMarkChild = 1, kDoneMarkChild = 2;

    int levelNumToChangeTool_0 = kInitA0;
    int levelNumToPopBonusLevel_0 = kInitB0;
    int level_enterStage_1 = kInitS1;
    int levelNumToChangeTool = kInitA1;
    int levelNumToPopBonusLevel = kInitB1;
    int level_enterStage_2 = kInitS2;
    int levelNumToChangeTool_stage_2 = kInitA2;
    int levelNumToPopBonusLevel_stage_2 = kInitB2;

    pl::Ref<pl::Transform> trans_awardLevelProgress;
    bool isNeedEnterWWJScene = false;
    bool isInMainPanel = false;
    int num_need_show_final = kInitSlotCount;

    void SetSomeToolAwardSorderData(int a, int a1, int a2, int a3, int a4, int a5, int a6, int a7);
    // Redraws the bar and, on the result panel, animates the won level's slot.
    void ShowAwardProgressAndChangeLevel();
    bool IsNeedEnterWWJScene() const { return isNeedEnterWWJScene; }

    // The level the bar is about: the one being played, or on the result panel the one just won.
    int LevelOfInterest() const;

    void OnEnable() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitPlayAwardProgress();
    pl::Routine InitProgressItems();

    static pl::UiImage* SlotFill(pl::Transform& slot);
    static void SetChildActive(pl::Transform& slot, int child, bool on, float scale = -1);

    std::vector<pl::Ref<pl::Transform>> slots_;
};

}  // namespace plumbline
