// Tweens on transforms: move, local move, blendable moves, rotation modes, scale, punch, shake.
#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"

namespace pl::test {
namespace {

class TransformTweenTest : public TweenFixture {
protected:
    // Puts `tr` under a parent at x = 10 with scale 2 and keeps its local pose. Until a test turns
    // the parent, world position is (10, 0, 0) + 2 * local position, and the expected numbers
    // below follow from that.
    void SetUp() override {
        TweenFixture::SetUp();
        parent = Make("Parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalScale(Vec3(2));
        tr->SetParent(&parent->transform(), false);
    }
    GameObject* parent = nullptr;
};

void ExpectVec(const Vec3& v, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, want.x, tol);
    EXPECT_NEAR(v.y, want.y, tol);
    EXPECT_NEAR(v.z, want.z, tol);
}

TEST_F(TransformTweenTest, MoveIsInWorldSpaceLocalMoveInParentSpace) {
    Tweens::Move(*tr, {14, 0, 0}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectVec(tr->position(), {12, 0, 0});
    ExpectVec(tr->localPosition(), {1, 0, 0});  // the parent scales by 2
    Step(0.5f);
    Tweens::LocalMove(*tr, {0, 3, 0}, 1).SetEase(Ease::Linear);
    Step(1);
    // The local target y = 3 is doubled by the parent to 6, and local x goes back to 0, which is
    // world x = 10.
    ExpectVec(tr->position(), {10, 6, 0});
}

TEST_F(TransformTweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    tr->SetPosition({10, 0, 0});
    Tweens::MoveY(*tr, 4, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveX(*tr, 1, 1).SetEase(Ease::Linear);
    Step(1);
    // Both tweens write the same transform in the same frames. Local x = 1 gives world x = 12, and
    // y = 4 is still there because neither tween writes the other's axis.
    ExpectVec(tr->position(), {12, 4, 0});
}

TEST_F(TransformTweenTest, BlendableMovesAddUp) {
    tr->SetPosition({10, 0, 0});
    Tweens::BlendableMoveBy(*tr, {2, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::BlendableMoveBy(*tr, {0, 4, 0}, 2).SetEase(Ease::Linear);
    Step(0.5f);
    // Each tween adds only its own progress: half of 2 on x, and a quarter of 4 on y because that
    // one lasts 2 s.
    ExpectVec(tr->position(), {11, 1, 0});
    tr->Translate({0, 0, 5});  // other code moving it meanwhile is kept
    Step(1.5f);
    ExpectVec(tr->position(), {12, 4, 5});
    // A plain move would have overwritten the others; relative blendable local moves too add.
    Tweens::BlendableLocalMoveBy(*tr, {1, 0, 0}, 1).SetEase(Ease::OutBack);
    // The two curves overshoot on the way but both end at 1, so each adds one local unit in total.
    // That is 4 world units together, from 12 to 16.
    Tweens::BlendableLocalMoveBy(*tr, {1, 0, 0}, 1).SetEase(Ease::InBack);
    Step(1);
    ExpectVec(tr->position(), {16, 4, 5});
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortWay) {
    Tweens::LocalRotate(*tr, {0, 0, 270}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(tr->localEulerAngles().z, 315, 1e-3f);  // -45: turning back by 90 in all
    Step(0.5f);
    EXPECT_NEAR(tr->localEulerAngles().z, 270, 1e-3f);
}

TEST_F(TransformTweenTest, BeyondFullTurnSpinsAsGiven) {
    const Vec3 ahead = tr->forward();
    // 720 degrees is the same orientation as the start, so turning the short way would not move at
    // all. This mode runs through the angles themselves: 90 after an eighth of the time, 180 after
    // a quarter.
    Tweens::LocalRotate(*tr, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(0.125f);
    EXPECT_NEAR(tr->localEulerAngles().y, 90, 1e-3f);
    Step(0.125f);
    // Compares directions rather than Euler angles, since a half turn can be written as more than
    // one set of angles.
    EXPECT_NEAR(glm::dot(tr->forward(), ahead), -1, 1e-4f);
    Step(0.5f);  // 540 degrees
    EXPECT_NEAR(glm::dot(tr->forward(), ahead), -1, 1e-4f);
    Step(0.25f);
    EXPECT_NEAR(glm::dot(tr->forward(), ahead), 1, 1e-4f);
}

TEST_F(TransformTweenTest, WorldRotationUnderATurnedParent) {
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    Tweens::Rotate(*tr, {0, 180, 0}, 1).SetEase(Ease::Linear);
    Step(1);
    EXPECT_NEAR(tr->eulerAngles().y, 180, 1e-3f);
    // The parent already supplies 90 of the 180 degrees, so the local rotation holds the other 90.
    EXPECT_NEAR(tr->localEulerAngles().y, 90, 1e-3f);
}

TEST_F(TransformTweenTest, IncrementalRotationKeepsTurning) {
    Tweens::LocalRotate(*tr, {0, 0, 90}, 1).SetRelative().SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Step(1.5f);
    // One full pass of 90 plus half of the next. Each pass starts where the one before it ended,
    // up to 270 after three.
    EXPECT_NEAR(tr->localEulerAngles().z, 135, 1e-3f);
    Step(1.5f);
    EXPECT_NEAR(tr->localEulerAngles().z, 270, 1e-3f);
}

TEST_F(TransformTweenTest, RotationFrom) {
    tr->SetLocalEulerAngles({0, 0, 10});
    // From swaps the ends: the rotation jumps to 90 at once, before any step, and then runs back
    // to the 10 it had, passing 50 halfway.
    Tweens::LocalRotate(*tr, {0, 0, 90}, 1).SetEase(Ease::Linear).From();
    EXPECT_NEAR(tr->localEulerAngles().z, 90, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(tr->localEulerAngles().z, 50, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(tr->localEulerAngles().z, 10, 1e-3f);
}

TEST_F(TransformTweenTest, ScaleIsLocal) {
    Tweens::Scale(*tr, 3, 1).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectVec(tr->localScale(), Vec3(2));
    // Halfway from 1 to 3 the local scale is 2, and the parent's 2 doubles it.
    ExpectVec(tr->lossyScale(), Vec3(4));
}

TEST_F(TransformTweenTest, PunchAndShakeComeBackToTheStart) {
    tr->SetLocalPosition({1, 2, 3});
    GameObject* shaken = Make("Shaken");
    Transform& s = shaken->transform();
    Tweens::PunchPosition(*tr, {0, 1, 0}, 1, 2, 0.5f);
    Tweens::ShakePosition(s, 1, Vec3(0.5f));
    // Two swings in 1 s take 0.5 s each, so this is the first peak: 1 * (1 - 0.125) = 0.875 above
    // y = 2.
    Step(0.125f);  // a quarter swing: full height, less a linear eighth of fade
    ExpectVec(tr->localPosition(), {1, 2.875f, 3});
    Step(0.25f);  // three quarters of a swing: back past the start, scaled by the elasticity
    // At 0.375 s the fade leaves 0.625 and the elasticity halves it, so y is 2 - 0.3125 = 1.6875.
    ExpectVec(tr->localPosition(), {1, 2 - 0.5f * 0.625f, 3});
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        Step(0.1f);
        const Vec3 p = s.localPosition();
        // The shake's exact path is not checked, only that it leaves the start in at least one of
        // these frames and stays within its strength on x and y.
        moved |= p != Vec3(0);
        EXPECT_LE(glm::abs(p.x), 0.5f);
        EXPECT_LE(glm::abs(p.y), 0.5f);
    }
    EXPECT_TRUE(moved);
    // 0.375 + 0.5 + 0.2 is 1.075 s, past the end of both tweens, so each transform must be back
    // where it started.
    Step(0.2f);
    ExpectVec(tr->localPosition(), {1, 2, 3});
    ExpectVec(s.localPosition(), Vec3(0));
}

}  // namespace
}  // namespace pl::test
