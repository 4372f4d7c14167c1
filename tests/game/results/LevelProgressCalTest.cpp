// The award bar on the result panel and in a level: which slots show, how the won slot
// animates, its scale, and when it sends the player to the claw machine.
#include <vector>

#include "ResultsFixture.h"
#include "core/UIManager.h"
#include "meta/LevelProgressCal.h"
#include "meta/OverPanel.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

class LevelProgressCalTest : public ResultsFixture {
protected:
    static constexpr const char* kBar = "Canvas/OverPanel/AwardFrame/AwardBar";

    // Draws the result panel's bar for `levelId` (the level after the one won) and lets it run.
    LevelProgressCal* Draw(int levelId, bool inMainPanel) {
        LoadScene(PanelScene("      - template: UI/OverPanel\n        active: true\n"));
        GameData::Instance()->SetLevelID(levelId);
        // Found through the panel: the panel hid the bar when it opened.
        pl::Transform* barTrans = Find<OverPanel>("Canvas/OverPanel")->trans_awardLevelProgress.Get();
        barTrans->gameObject().SetActive(true);
        LevelProgressCal* bar = barTrans->gameObject().GetComponent<LevelProgressCal>();
        bar->SetSomeToolAwardSorderData(4, 2, 4, 4, 2, 16, 4, 2);
        bar->isInMainPanel = inMainPanel;
        bar->ShowAwardProgressAndChangeLevel();
        return bar;
    }
    std::string Slot(int i, const std::string& rel = "") const {
        return std::string(kBar) + "/Slot" + std::to_string(i + 1) + (rel.empty() ? "" : "/" + rel);
    }
    float Fill(int i) { return Find<pl::UiImage>(Slot(i, "Segment/Fill"))->fillAmount; }
};

TEST_F(LevelProgressCalTest, WinningTheLastSlotButOneSendsToTheClawMachine) {
    struct Case { int won; bool claw; };
    for (const Case& c : std::vector<Case>{{5, true}, {6, false}, {9, true}, {13, true}, {8, false}, {7, false}}) {
        SCOPED_TRACE(c.won);
        LevelProgressCal* bar = Draw(c.won + 1, false);
        RunFor(1.f);
        EXPECT_FALSE(bar->IsNeedEnterWWJScene()) << "not before the mark has popped";
        RunFor(0.2f);
        EXPECT_EQ(bar->IsNeedEnterWWJScene(), c.claw);
    }
}

TEST_F(LevelProgressCalTest, SixSlotBarFillsTheWonSlot) {
    Draw(6, false);  // level 5 won: slot 5 of 6
    RunFor(0.01f);
    EXPECT_FLOAT_EQ(Scale(kBar), 1.f);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Active(Slot(i))) << i;
    EXPECT_FLOAT_EQ(Fill(2), 1.f);
    EXPECT_FLOAT_EQ(Fill(3), 0.f) << "the segment into the won slot fills after the layout pause";
    EXPECT_TRUE(Active(Slot(4, "Current")));
    EXPECT_FLOAT_EQ(Scale(Slot(5, "Done")), 0.75f) << "the last slot's mark waits at three quarters";
    RunFor(1.2f);
    EXPECT_FLOAT_EQ(Fill(3), 1.f);
    EXPECT_TRUE(Active(Slot(4, "Done")));
    EXPECT_FLOAT_EQ(Scale(Slot(4, "Done")), 1.f);
    EXPECT_FLOAT_EQ(Scale(Slot(4, "Current")), 0.f);
    // Equal spacing from the anchor, the last slot set a little further off.
    const float d = Go(Slot(1))->transform().localPosition().x - Go(Slot(0))->transform().localPosition().x;
    const float last = Go(Slot(5))->transform().localPosition().x - Go(Slot(4))->transform().localPosition().x;
    EXPECT_FLOAT_EQ(last, d * 1.3f);
}

TEST_F(LevelProgressCalTest, LastSlotSettlesAtNinetyPercent) {
    Draw(7, false);  // level 6 won: slot 6 of 6
    RunFor(1.5f);
    // Popped from 0.75 to 1, then settled.
    EXPECT_FLOAT_EQ(Scale(Slot(5, "Done")), 0.9f);
    EXPECT_FALSE(Active(Slot(5, "Current")));
}

TEST_F(LevelProgressCalTest, FourSlotBarHidesTheFirstSlotsAndDrawsLarger) {
    Draw(8, false);  // level 7 won: slot 1 of 4
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(Scale(kBar), 1.35f) << "bars of three or four slots draw larger";
    EXPECT_FALSE(Active(Slot(0)));
    EXPECT_FALSE(Active(Slot(1)));
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(Active(Slot(i))) << i;
    for (int i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(Fill(i), 0.f) << "the first slot of a cycle fills nothing";
    EXPECT_TRUE(Active(Slot(2, "Done")));
    EXPECT_FLOAT_EQ(Scale(Slot(2, "Current")), 0.f);
}

TEST_F(LevelProgressCalTest, InLevelBarMarksTheCurrentLevelAndStops) {
    LevelProgressCal* bar = Draw(5, true);  // level 5 being played: slot 5 of 6
    RunFor(1.5f);
    EXPECT_TRUE(Active(Slot(4, "Current")));
    EXPECT_FLOAT_EQ(Scale(Slot(4, "Current")), 1.f);
    EXPECT_FALSE(Active(Slot(4, "Done")));
    EXPECT_FLOAT_EQ(Fill(3), 0.f);
    EXPECT_FALSE(bar->IsNeedEnterWWJScene());
}

}  // namespace
}  // namespace plumbline::test
