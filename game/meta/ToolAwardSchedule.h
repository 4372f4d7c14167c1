#pragma once
// The eight level-interval numbers and what follows from them: which tool a won level works
// towards, how far its progress bar moves, where the level sits on the award bar, and whether a
// bonus level comes next. Pure arithmetic, shared by the result panel, the award bar and the
// coin multiplier.
namespace plumbline {

class ToolAwardSchedule {
public:
    // The set the panels start with (the game state store replaces it at start).
    static constexpr int kDefaultA0 = 2, kDefaultB0 = 1, kDefaultS1 = 2, kDefaultA1 = 3, kDefaultB1 = 1,
                         kDefaultS2 = 14, kDefaultA2 = 4, kDefaultB2 = 2;
    static constexpr int kFullPercent = 100;
    // The first tool a player works towards is the second of the order table.
    static constexpr int kFirstUnlockIndex = 2;
    // The level variant whose first stage pops no bonus level and draws one long bar.
    static constexpr int kPlainVariant = 0;

    int A0 = kDefaultA0;  // levelNumToChangeTool_0
    int B0 = kDefaultB0;  // levelNumToPopBonusLevel_0
    int S1 = kDefaultS1;  // level_enterStage_1
    int A1 = kDefaultA1;  // levelNumToChangeTool
    int B1 = kDefaultB1;  // levelNumToPopBonusLevel
    int S2 = kDefaultS2;  // level_enterStage_2
    int A2 = kDefaultA2;  // levelNumToChangeTool_stage_2
    int B2 = kDefaultB2;  // levelNumToPopBonusLevel_stage_2

    static ToolAwardSchedule Of(int a0, int b0, int s1, int a1, int b1, int s2, int a2, int b2);

    // Order number (1-based row of the tool order table, before wrapping) of the tool level L works towards.
    int CurrUnlockSkinIndex(int level) const;

    struct ProgressStep {
        int startPercent = 0;
        int endPercent = 0;
    };
    // How far the tool progress moves when level L is won.
    ProgressStep ProgressAt(int level) const;

    struct Slot {
        int index = 1;  // p, 1-based
        int count = 1;  // n
    };
    // Where level L sits on the award bar under level variant v.
    Slot SlotAt(int level, int variant) const;

    struct BonusDecision {
        bool changes = false;    // BonusLevelId is set
        int bonusLevelId = 0;
        bool enterBonus = false; // CurrentIsInBonusState is set true
    };
    // Whether a bonus level follows the ordinary level L just won.
    BonusDecision BonusAfter(int level, int variant) const;

    // A tool order number beyond the table wraps to its start.
    static int WrapToolIndex(int index, int toolNum);
};

}  // namespace plumbline
