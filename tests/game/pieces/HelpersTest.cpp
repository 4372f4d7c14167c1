// The small scene helpers: moving a group onto a target, laying one crane over another,
// following a body, re-parenting at start and the step extension's object.
#include "PiecesTest.h"
#include "level/components/AdjustHangParent.h"
#include "level/components/FollowPhisical.h"
#include "level/components/MoveTransControl.h"
#include "level/components/StepExpand.h"

namespace plumbline::test {
namespace {

// All tests share this scene, so a change for one helper can upset another. Two objects are called
// Body: the one under New is only an extra level for the crane, while Follower uses the one at the
// root, at y 4. Arm sits at different depths in Old and New, so matching by path could not pair
// the two.
constexpr const char* kScene = R"(
objects:
  - name: Mover
    components:
      - MoveTransControl: {tarPos: "@Target", trans_willBeMovedList: ["@A", "@B"],
                           crane_old: "@Old", crane_new: "@New"}
  - {name: Target, position: [10, 0, 0]}
  - {name: A, position: [1, 2, 3]}
  - {name: B, position: [2, 2, 3]}
  - name: Old
    position: [5, 1, 0]
    rotation: [0, 45, 0]
    scale: [2, 2, 2]
    children:
      - name: Arm
        position: [0, 1, 0]
        rotation: [0, 0, 30]
  - name: New
    children:
      - name: Body
        children:
          - {name: Arm, position: [0, 7, 0]}
  - name: Follower
    components:
      - FollowPhisical: {transMe: "@Shown", follow: "@Body"}
  - {name: Shown}
  - {name: Body, position: [0, 4, 0], rotation: [0, 90, 0]}
  - name: Parent
    position: [0, 5, 0]
  - name: Hanger
    position: [1, 1, 1]
    components:
      - AdjustHangParent: {trans_targetParent: "@Parent"}
  - name: Step
    components:
      - StepExpand: {trans_active: "@Extra", isActive: true, playerControl_new: "@Guy:PlayerControl"}
  - {name: Extra, active: false}
  - name: Guy
    components:
      - PlayerControl: {}
)";

class HelpersTest : public PiecesTest {
protected:
    // The base fixture has to be ready before the scene loads. The step then lets the helpers that
    // act on their own, Hanger and Follower, do their first work before any test body runs.
    void SetUp() override {
        PiecesTest::SetUp();
        Load(kScene);
        Step();
    }
    pl::Vec3 Pos(const std::string& path) { return Obj(path)->transform().position(); }
};

TEST_F(HelpersTest, MoveTransPutsTheFirstOnTheTargetAndKeepsTheOthersAroundIt) {
    auto* mover = Comp<MoveTransControl>("Mover");
    mover->MoveTrans();
    EXPECT_NEAR(glm::distance(Pos("A"), pl::Vec3(10, 0, 0)), 0.f, 1e-5f);
    // A moves from (1,2,3) to the target, and B keeps its offset of (1,0,0) from A, so B lands at
    // x 11.
    EXPECT_NEAR(glm::distance(Pos("B"), pl::Vec3(11, 0, 0)), 0.f, 1e-5f);
    mover->trans_willBeMovedList.clear();
    // The target moves too, so that a group still being moved would show: A would leave x 10 for
    // -5.
    mover->tarPos->SetPosition({-5, 0, 0});
    mover->MoveTrans();  // empty list: nothing moves
    EXPECT_NEAR(glm::distance(Pos("A"), pl::Vec3(10, 0, 0)), 0.f, 1e-5f);
}

TEST_F(HelpersTest, AlignCranesCopiesPosesPartByName) {
    Comp<MoveTransControl>("Mover")->AlignCranes();
    pl::Transform& oldArm = Obj("Old/Arm")->transform();
    pl::Transform& newArm = Obj("New/Body/Arm")->transform();
    EXPECT_NEAR(glm::distance(Pos("New"), Pos("Old")), 0.f, 1e-4f);
    EXPECT_EQ(Obj("New")->transform().localScale(), pl::Vec3(2));
    // Compared in world space because the new arm has Body between it and its root. Old's scale of
    // 2 puts its arm at (5,3,0), and the new arm's own height of 7 has to be overwritten to match.
    EXPECT_NEAR(glm::distance(newArm.position(), oldArm.position()), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(Wrap180(newArm.eulerAngles()), Wrap180(oldArm.eulerAngles())), 0.f, 1e-2f);
}

TEST_F(HelpersTest, FollowerAppearsAfterItsDelayOnTheFollowedPose) {
    pl::Transform& shown = Obj("Shown")->transform();
    EXPECT_EQ(shown.localScale(), pl::Vec3(0));
    // The position already follows while the scale is still zero, so the object does not jump into
    // place when it appears.
    EXPECT_NEAR(glm::distance(shown.position(), pl::Vec3(0, 4, 0)), 0.f, 1e-5f);
    // Stops 0.05 s short of the delay, and the next 0.1 s crosses it. The step in SetUp has
    // already used a little of that margin.
    StepFor(FollowPhisical::kShowDelay - 0.05f);
    EXPECT_EQ(shown.localScale(), pl::Vec3(0));
    StepFor(0.1f);
    EXPECT_EQ(shown.localScale(), pl::Vec3(2.71f));
    Obj("Body")->transform().SetPosition({1, 2, 3});
    Step();
    EXPECT_NEAR(glm::distance(shown.position(), pl::Vec3(1, 2, 3)), 0.f, 1e-5f);
}

TEST_F(HelpersTest, HangerMovesUnderItsParentKeepingItsPlace) {
    // Finding the object by this path shows the new parent. Its world position stays (1,1,1), so
    // with Parent at y 5 the local y has become -4.
    pl::Transform& t = Obj("Parent/Hanger")->transform();
    EXPECT_NEAR(glm::distance(t.position(), pl::Vec3(1, 1, 1)), 0.f, 1e-5f);
}

TEST_F(HelpersTest, StepExpandShowsItsObjectOnlyWhenAsked) {
    auto* step = StepExpand::Instance();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->IsFirstPlayStep2);
    EXPECT_EQ(step->playerControl(), Comp<PlayerControl>("Guy"));
    // The scene sets the flag to true, so it is cleared first to test the refusal. Extra being
    // inactive afterwards also shows that loading alone did not reveal it.
    step->isActive = false;
    step->DoSth();
    EXPECT_FALSE(Obj("Extra")->activeSelf());
    step->isActive = true;
    step->DoSth();
    EXPECT_TRUE(Obj("Extra")->activeSelf());
}

}  // namespace
}  // namespace plumbline::test
