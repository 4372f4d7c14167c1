// The level-interval arithmetic, checked against the worked examples of the design: the two
// value sets give known tool orders, progress steps, bar layouts and bonus levels.
#include <gtest/gtest.h>

#include <vector>

#include "meta/SpecialMultiCoin.h"
#include "meta/ToolAwardSchedule.h"

namespace plumbline {
namespace {

const ToolAwardSchedule kVariant1 = ToolAwardSchedule::Of(4, 2, 4, 4, 2, 16, 4, 2);
const ToolAwardSchedule kDefault = ToolAwardSchedule::Of(2, 1, 2, 3, 1, 14, 4, 2);

TEST(ToolAwardScheduleTest, UnlockOrderFollowsTheStages) {
    struct Case { const ToolAwardSchedule* s; int level; int index; };
    const std::vector<Case> cases = {
        {&kVariant1, 1, 2}, {&kVariant1, 4, 2}, {&kVariant1, 5, 3}, {&kVariant1, 8, 3},
        {&kVariant1, 9, 4}, {&kVariant1, 12, 4}, {&kVariant1, 13, 5}, {&kVariant1, 17, 6},
        {&kDefault, 1, 2},  {&kDefault, 2, 2},  {&kDefault, 3, 3},  {&kDefault, 5, 3},
        {&kDefault, 6, 4},  {&kDefault, 8, 4},  {&kDefault, 14, 6}, {&kDefault, 15, 7},
        {&kDefault, 18, 7}, {&kDefault, 19, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.s->CurrUnlockSkinIndex(c.level), c.index) << "level " << c.level;
}

TEST(ToolAwardScheduleTest, ProgressStepsNeverPassOneHundred) {
    struct Case { const ToolAwardSchedule* s; int level; int start; int end; };
    const std::vector<Case> cases = {
        // step 4: quarters
        {&kVariant1, 1, 0, 25}, {&kVariant1, 2, 25, 50}, {&kVariant1, 3, 50, 75}, {&kVariant1, 4, 75, 100},
        {&kVariant1, 5, 0, 25},
        // step 2 in the first stage, then step 3 (34 per level, the last clipped to 100)
        {&kDefault, 1, 0, 50}, {&kDefault, 2, 50, 100},
        {&kDefault, 3, 0, 34}, {&kDefault, 4, 34, 68}, {&kDefault, 5, 68, 100}, {&kDefault, 6, 0, 34},
        // the third stage, step 4 again
        {&kDefault, 15, 0, 25}, {&kDefault, 18, 75, 100},
    };
    for (const Case& c : cases) {
        const auto step = c.s->ProgressAt(c.level);
        EXPECT_EQ(step.startPercent, c.start) << "level " << c.level;
        EXPECT_EQ(step.endPercent, c.end) << "level " << c.level;
    }
}

TEST(ToolAwardScheduleTest, AwardBarSlots) {
    struct Case { const ToolAwardSchedule* s; int variant; int level; int p; int n; };
    const std::vector<Case> cases = {
        // variant 1: one bar of 6 for levels 1..6, then bars of 4
        {&kVariant1, 1, 1, 1, 6}, {&kVariant1, 1, 5, 5, 6}, {&kVariant1, 1, 6, 6, 6},
        {&kVariant1, 1, 7, 1, 4}, {&kVariant1, 1, 10, 4, 4}, {&kVariant1, 1, 11, 1, 4},
        {&kVariant1, 1, 14, 4, 4}, {&kVariant1, 1, 19, 1, 4}, {&kVariant1, 1, 23, 1, 4},
        // default set, plain variant: 6 slots to 6, 3 slots to 15, 5 slots to 20, then 4
        {&kDefault, 0, 1, 1, 6}, {&kDefault, 0, 6, 6, 6}, {&kDefault, 0, 7, 1, 3},
        {&kDefault, 0, 15, 3, 3}, {&kDefault, 0, 16, 1, 5}, {&kDefault, 0, 20, 5, 5},
        {&kDefault, 0, 21, 1, 4}, {&kDefault, 0, 24, 4, 4},
    };
    for (const Case& c : cases) {
        const auto slot = c.s->SlotAt(c.level, c.variant);
        EXPECT_EQ(slot.index, c.p) << "level " << c.level;
        EXPECT_EQ(slot.count, c.n) << "level " << c.level;
    }
}

TEST(ToolAwardScheduleTest, BonusLevelsFollowTheBlocks) {
    // Variant 1: bonus 1, 2, 3 ... after levels 6, 10, 14, 18, 22, 26.
    std::vector<int> after;
    for (int level = 1; level <= 26; ++level) {
        const auto d = kVariant1.BonusAfter(level, 1);
        if (d.changes) {
            EXPECT_TRUE(d.enterBonus);
            EXPECT_EQ(d.bonusLevelId, static_cast<int>(after.size()) + 1) << "after level " << level;
            after.push_back(level);
        }
    }
    EXPECT_EQ(after, (std::vector<int>{6, 10, 14, 18, 22, 26}));

    // Default set, plain variant: bonus 2..5 after 6, 9, 12, 15, then 6, 7 after 20, 24.
    struct Case { int level; int id; };
    for (const Case& c : std::vector<Case>{{6, 2}, {9, 3}, {12, 4}, {15, 5}, {20, 6}, {24, 7}}) {
        const auto d = kDefault.BonusAfter(c.level, 0);
        EXPECT_TRUE(d.changes && d.enterBonus) << "level " << c.level;
        EXPECT_EQ(d.bonusLevelId, c.id) << "level " << c.level;
    }
    for (int level : {7, 8, 16, 19, 21})
        EXPECT_FALSE(kDefault.BonusAfter(level, 0).changes) << "level " << level;
    // In the first stage of the plain variant the number advances but no bonus level is entered.
    const auto first = kDefault.BonusAfter(3, 0);
    EXPECT_TRUE(first.changes);
    EXPECT_EQ(first.bonusLevelId, 1);
    EXPECT_FALSE(first.enterBonus);
}

TEST(ToolAwardScheduleTest, ToolOrderWrapsPastTheTable) {
    EXPECT_EQ(ToolAwardSchedule::WrapToolIndex(10, 10), 10);
    EXPECT_EQ(ToolAwardSchedule::WrapToolIndex(11, 10), 1);
    EXPECT_EQ(ToolAwardSchedule::WrapToolIndex(23, 10), 3);
}

TEST(SpecialMultiCoinAngleTest, BoundsBelongToTheHigherMultiplier) {
    struct Case { float z; int multi; };
    const std::vector<Case> cases = {
        {0, 5},   {6.6f, 5}, {6.7f, 4}, {10, 4},  {20, 4},   {20.5f, 3}, {32, 3},  {32.5f, 2},
        {-10, 4}, {350, 4},  {327, 2}, {328, 3},  {-33, 2}, {354, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(SpecialMultiCoin::MultiplierForAngle(c.z), c.multi) << "z " << c.z;
}

}  // namespace
}  // namespace plumbline
