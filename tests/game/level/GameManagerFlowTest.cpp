// The controller's state machine, rope bookkeeping and wrong-lever timing on small scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "LevelFixture.h"
#include "core/GameData.h"
#include "level/LevelPieceCalls.h"
#include "physics/FixedJoint.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

// One rope from Root to End0 (rest 3, end 2.5 below the root), one target Pos0 (a wrong one,
// whose rope never fails by length), a load tilted 30 degrees (tilt 15, so judging never wins
// here) that floats without gravity, and a console with two levers.
constexpr const char* kWrongTarget = R"(
          wrong_index_list: [0]
          trans__wrongList: ["@Car/Piece"]
          failedRopeLengthList: [0.0]
)";

std::string SuckerScene(const std::string& levelType = "XiPan", const std::string& gmExtra = kWrongTarget,
                        const std::string& objects = "") {
    return R"(
objects:
  - name: Root
    position: [0, 5, 0]
  - name: Car
    position: [0, 2, 0]
    rotation: [30, 0, 0]
    components:
      - Rigidbody: {mass: 10, isKinematic: true, useGravity: false}
      - BoxCollider: {size: [1, 1, 1]}
    children:
      - name: Piece
        position: [0, 0.5, 0]
  - name: End0
    position: [0, 2.5, 0]
    components:
      - Rigidbody: {mass: 1, isKinematic: true, useGravity: false}
      - SphereCollider: {radius: 0.1}
      - RopeBodyLink: {}
  - name: Rope0
    components:
      - PhysicsRope: {hangingPoint: "@Root", end: "@End0", restLength: 3}
      - RopeCursor: {}
  - name: Targets
    children:
      - name: Pos0
        position: [0, 2.5, 0]
  - name: Console
    components:
      - OptionFloor: {optionSelectTransList: ["@Console/Lever0", "@Console/Lever1"]}
    children:
      - name: Floor
      - name: Lever0
      - name: Lever1
  - name: GM
    components:
      - GameManager:
          levelType: )" + levelType + R"(
          car_rigi: "@Car"
          ropeList: ["@Rope0"]
          suckerTransList: ["@End0"]
          ropeRootPointTrans: "@Root"
          suckerPosTransList: ["@Targets/Pos0"])" + gmExtra + objects;
}

class GameManagerFlow : public LevelFixture {
protected:
    // Hidden objects are not found by name, so the target is reached through the controller.
    pl::Transform* Pos0() { return gm_->suckerPosTransList[0].Get(); }
    // Start, grab the end, drop it on the target: the option floor rises.
    void PlaceEnd() {
        gm_->TriggerStartBtn();
        gm_->SetCurrentRopeAndSucker(true, T("End0"), false);
        gm_->AttachRopeSuckerToTargetPos(Pos0());
        gm_->SetCurrentRopeAndSucker(false, T("End0"), false);
        Frame();
    }
};

TEST_F(GameManagerFlow, SuckerLevelGoesFromStartThroughPlacingToTheOptionFloor) {
    LoadText(SuckerScene());
    EXPECT_EQ(gm_->GameState(), StateType::BeforeStart);
    // Targets are hidden until play starts.
    EXPECT_FALSE(Pos0()->parent()->gameObject().activeSelf());

    gm_->TriggerStartBtn();
    ASSERT_EQ(states_, std::vector<StateType>{StateType::Game});
    EXPECT_TRUE(Pos0()->parent()->gameObject().activeSelf());

    gm_->SetCurrentRopeAndSucker(true, T("End0"), false);
    gm_->AttachRopeSuckerToTargetPos(Pos0());
    EXPECT_EQ(states_, (std::vector<StateType>{StateType::Game, StateType::OptionFloor}));
    // Touch input lets go of the end right after fixing it; the rope stops following.
    gm_->SetCurrentRopeAndSucker(false, T("End0"), false);
    EXPECT_FALSE(gm_->isNeedUpdateRopeLength);
    EXPECT_EQ(gm_->currentFinishRopeNum, 1);
    EXPECT_FALSE(Pos0()->gameObject().activeSelf());
    EXPECT_EQ(gm_->wrongSuckPosIndex_SuckDic, (std::map<int, int>{{0, 0}}));
    EXPECT_TRUE(gm_->wrongSuckPosIndex_SuckDic_other.empty());
    // Judging starts from progress 0 with the tilt measured now: (15 - 8).
    ASSERT_FALSE(progress_.empty());
    EXPECT_FLOAT_EQ(progress_.back(), 0.f);
    EXPECT_NEAR(gm_->offset_init_angle, 7.f, 1e-3f);
    ASSERT_NE(T("End0")->gameObject().GetComponent<pl::FixedJoint>(), nullptr);
    // Fixing keeps the slack (3 - 2.5) and adds the adjustment.
    Frame();
    EXPECT_NEAR(gm_->ropeList[0]->restLength(), 0.5f + 2.5f + gm_->ropeLegnthAdjust, 1e-3f);

    // Judging by tilt alone: progress is 1 - (tilt - 8) / 7, and the level is won once the tilt
    // (half the turn about x here) is within 8 degrees.
    Seconds(1.f);
    gm_->car_rigi->SetIsKinematic(true);
    gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
    gm_->CalculateOptionRopeChangePara(0.f);
    struct Case { float turnX; float progress; };
    const Case cases[] = {
        {17.f, 1.f - 0.5f / 7.f},   // 8.5 degrees
        {16.4f, 1.f - 0.2f / 7.f},  // 8.2 degrees: just outside
    };
    for (const Case& c : cases) {
        T("Car")->SetPositionAndRotation({0, 2, 0}, pl::EulerToQuat({c.turnX, 0, 0}));
        Frame();
        EXPECT_NEAR(progress_.back(), c.progress, 1e-3f) << c.turnX;
        EXPECT_EQ(gm_->GameState(), StateType::OptionFloor) << c.turnX;
    }
    T("Car")->SetPositionAndRotation({0, 2, 0}, pl::EulerToQuat({15.6f, 0, 0}));  // 7.8 degrees: just inside
    Frame();
    EXPECT_EQ(gm_->GameState(), StateType::Success);
    EXPECT_FLOAT_EQ(progress_.back(), 1.f);
}

TEST_F(GameManagerFlow, PullingAFixedEndOffUndoesItsCountAndWrongRecord) {
    LoadText(SuckerScene());
    gm_->TriggerStartBtn();
    gm_->SetCurrentRopeAndSucker(true, T("End0"), false);
    // Fix the end on the wrong target, then grab it again off the load.
    gm_->AttachRopeSuckerToTargetPos(Pos0());
    gm_->SetCurrentRopeAndSucker(true, T("End0"), false);
    EXPECT_EQ(gm_->currentFinishRopeNum, 0);
    EXPECT_TRUE(gm_->wrongSuckPosIndex_SuckDic.empty());
    // The target stays hidden.
    EXPECT_FALSE(Pos0()->gameObject().activeSelf());
}

TEST_F(GameManagerFlow, BasketLevelStartRaisesGameThenOptionFloorInOneCall) {
    LoadText(R"(
objects:
  - name: Car
    position: [4, 1, 0]
    components:
      - Rigidbody: {isKinematic: true, useGravity: false}
  - name: Tip1
    position: [0, 0, 0]
  - name: GM
    components:
      - GameManager: {levelType: KuangZi, car_rigi: "@Car", tarPos_1: "@Tip1"}
)");
    EXPECT_FALSE(gm_->tarPos_1.Get()->gameObject().activeSelf());
    gm_->TriggerStartBtn();
    EXPECT_EQ(states_, (std::vector<StateType>{StateType::Game, StateType::OptionFloor}));
    // (|4 - 0| + |0 - 0|) / 2 - 1
    EXPECT_FLOAT_EQ(gm_->offset_init_angle, 1.f);
    EXPECT_TRUE(gm_->tarPos_1.Get()->gameObject().activeSelf());
}

constexpr const char* kBasketScene = R"(
objects:
  - name: Car
    position: [4, 3, 0]
    components:
      - Rigidbody: {isKinematic: true, useGravity: false}
  - name: Tip1
    position: [0, 0, 0]
    components:
      - SuckerPos: {}
  - name: GM
    components:
      - GameManager: {levelType: KuangZi, car_rigi: "@Car", tarPos_1: "@Tip1"}
)";

class BasketFlow : public GameManagerFlow {
protected:
    void SetUp() override {
        GameManagerFlow::SetUp();
        LoadText(kBasketScene);
        gm_->MyEvent.Add(this, [this](MyEventType e) { events_.push_back(e); });
        gm_->TriggerStartBtn();
        Seconds(1.f);  // released to physics by now; hold it where the test puts it
        gm_->car_rigi->SetIsKinematic(true);
        states_.clear();
    }
    int Count(MyEventType e) const { return static_cast<int>(std::count(events_.begin(), events_.end(), e)); }
    std::vector<MyEventType> events_;
};

TEST_F(BasketFlow, SteeringOverTheTargetRaisesEnterOnceAndLeavingRaisesOutOnce) {
    // (|4 - 0| + 0) / 2 - tolerance 1
    EXPECT_FLOAT_EQ(gm_->offset_init_angle, 1.f);
    gm_->SetCurrentOptionSelectState(true, nullptr);
    EXPECT_TRUE(gm_->isUpdateHandRotateOrLength);
    EXPECT_FALSE(gm_->isNeedUpdateRopeLengthByOptionSelect);  // no rope length changes here

    T("Car")->SetPosition({1, 3, 0});  // d = 0.5: within tolerance, progress 1.5
    Frames(3);
    EXPECT_EQ(Count(MyEventType::EnterBtnState), 1);
    EXPECT_TRUE(gm_->isCurrProgressSuccess);
    EXPECT_FLOAT_EQ(progress_.back(), 1.5f);

    T("Car")->SetPosition({4, 3, 0});
    Frames(3);
    EXPECT_EQ(Count(MyEventType::OutBtnState), 1);
    EXPECT_EQ(Count(MyEventType::EnterBtnState), 1);
    EXPECT_FALSE(gm_->isCurrProgressSuccess);
    EXPECT_FLOAT_EQ(progress_.back(), 0.f);
}

TEST_F(BasketFlow, PutDownOffTargetLowersToTheTargetHeightAndReturns) {
    gm_->OnClickBtn();
    EXPECT_EQ(gm_->GameState(), StateType::PutDown);
    Seconds(0.1f + 1.5f + 0.02f);
    EXPECT_EQ(Count(MyEventType::ClickWrongBtn), 1);
    EXPECT_NEAR(T("Car")->position().y, 0.f, 0.05f);  // Tip1's height
    EXPECT_NEAR(T("Car")->position().x, 4.f, 0.05f);  // straight down
    Seconds(1.6f);
    EXPECT_NEAR(glm::distance(T("Car")->position(), pl::Vec3(4, 3, 0)), 0.f, 0.05f);
    EXPECT_EQ(states_, (std::vector<StateType>{StateType::PutDown, StateType::OptionFloor}));
}

// A load that starts within the tolerance of its target (initial offset 0 or below) is still
// judged by the distance alone: over the target is on it, away from it is off, and the progress
// stays a number.
TEST_F(GameManagerFlow, PutDownStartedWithinToleranceIsJudgedByTheDistance) {
    struct Case { float startX; float initOffset; };
    for (const Case c : {Case{2.f, 0.f}, Case{1.5f, -0.25f}}) {  // (|x - 0| + 0) / 2 - tolerance 1
        SCOPED_TRACE(c.startX);
        std::string scene = kBasketScene;
        scene.replace(scene.find("[4, 3, 0]"), 9, "[" + std::to_string(c.startX) + ", 3, 0]");
        LoadText(scene);
        std::vector<MyEventType> events;
        gm_->MyEvent.Add(this, [&events](MyEventType e) { events.push_back(e); });
        auto count = [&events](MyEventType e) { return std::count(events.begin(), events.end(), e); };
        gm_->TriggerStartBtn();
        EXPECT_FLOAT_EQ(gm_->offset_init_angle, c.initOffset);
        Seconds(1.f);
        gm_->car_rigi->SetIsKinematic(true);
        gm_->SetCurrentOptionSelectState(true, nullptr);

        T("Car")->SetPosition({0.5f, 3, 0});  // d = 0.25, inside the tolerance
        Frames(3);
        EXPECT_TRUE(gm_->isCurrProgressSuccess);
        EXPECT_EQ(count(MyEventType::EnterBtnState), 1);
        ASSERT_TRUE(std::isfinite(progress_.back()));
        EXPECT_GE(progress_.back(), 1.f);

        T("Car")->SetPosition({8.f, 3, 0});  // d = 4, three units beyond it
        Frames(3);
        EXPECT_FALSE(gm_->isCurrProgressSuccess);
        EXPECT_EQ(count(MyEventType::OutBtnState), 1);
        ASSERT_TRUE(std::isfinite(progress_.back()));
        EXPECT_LT(progress_.back(), 1.f);
        gm_->MyEvent.RemoveAll(this);
    }
}

// A basket level with a step extension: Tip1 and Tip2 in the first pass, Tip3 and Tip4 in the
// second. No persons, so boarding and getting off are only their waits.
constexpr const char* kTwoPassScene = R"(
objects:
  - name: Car
    position: [4, 3, 0]
    components:
      - Rigidbody: {isKinematic: true, useGravity: false}
  - {name: Tip1, position: [0, 0, 0], components: [SuckerPos: {}]}
  - {name: Tip2, position: [8, 0, 0], components: [SuckerPos: {}]}
  - {name: Tip3, position: [0, 0, 8], components: [SuckerPos: {}]}
  - {name: Tip4, position: [8, 0, 8], components: [SuckerPos: {}]}
  - name: Extension
    components:
      - StepExpand: {tar_1: "@Tip3", tar_2: "@Tip4"}
  - name: GM
    components:
      - GameManager: {levelType: KuangZi, car_rigi: "@Car", tarPos_1: "@Tip1", tarPos_2: "@Tip2"}
)";

class TwoPassFlow : public GameManagerFlow {
protected:
    void SetUp() override {
        GameManagerFlow::SetUp();
        LoadText(kTwoPassScene);
        gm_->MyEvent.Add(this, [this](MyEventType e) { events_.push_back(e); });
        gm_->TriggerStartBtn();
        Seconds(1.f);
    }
    int Count(MyEventType e) const { return static_cast<int>(std::count(events_.begin(), events_.end(), e)); }
    // Puts the load over the current step's target, then takes the crane handle for a moment.
    void SteerOverTarget() {
        pl::Transform* tip = gm_->isInState_Step_2 ? gm_->tarPos_2.Get() : gm_->tarPos_1.Get();
        gm_->car_rigi->SetIsKinematic(true);
        T("Car")->SetPosition(tip->position() + pl::Vec3(0.25f, 3, 0));  // d = 0.125, within tolerance 1
        gm_->SetCurrentOptionSelectState(true, nullptr);
        Frames(3);
        gm_->SetCurrentOptionSelectState(false, nullptr);
    }
    bool WaitForConsole(bool step2) {
        return RunUntil([&] { return gm_->GameState() == StateType::OptionFloor && gm_->isInState_Step_2 == step2; },
                        10 * kLevelFps) >= 0;
    }
    std::vector<MyEventType> events_;
};

TEST_F(TwoPassFlow, BothStepsArePlayedTwiceAndOnlyTheSecondPassWins) {
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        for (bool step2 : {false, true}) {
            SCOPED_TRACE(step2 ? "step 2" : "step 1");
            const int entered = Count(MyEventType::EnterBtnState);
            ASSERT_NO_FATAL_FAILURE(SteerOverTarget());
            EXPECT_TRUE(gm_->isCurrProgressSuccess) << "the load over this step's target is on it";
            EXPECT_EQ(Count(MyEventType::EnterBtnState), entered + 1);
            gm_->OnClickBtn();
            if (!step2) {
                ASSERT_TRUE(WaitForConsole(true));
            } else if (pass == 1) {
                ASSERT_TRUE(WaitForConsole(false));
                EXPECT_EQ(gm_->tarPos_1.Get(), T("Tip3"));
            }
        }
    }
    ASSERT_GE(RunUntil([this] { return gm_->GameState() == StateType::Success; }, 10 * kLevelFps), 0);
    EXPECT_EQ(std::count(states_.begin(), states_.end(), StateType::Success), 1);
    EXPECT_EQ(Count(MyEventType::OutBtnState), 0) << "the load never left a green target";
    EXPECT_EQ(Count(MyEventType::ClickWrongBtn), 0);
}

// A failure while a step-1 put-down on target plays out (a countdown, say) ends the level there:
// it does not go on into step 2.
TEST_F(TwoPassFlow, AFailureDuringTheOnTargetPutDownIsNotOverwritten) {
    struct Case { const char* when; StateType stateThen; float after; };
    const Case cases[] = {
        // 0.1 s start, 1.5 s lowering, 0.05 s, then the 1 s boarding.
        {"boarding", StateType::PutDown, 0.1f + 1.5f + 0.05f + 0.5f},
        // Step 1 done; the 1 s camera move into step 2.
        {"entering step 2", StateType::JustCompetePutDown_1, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        LoadText(kTwoPassScene);
        gm_->TriggerStartBtn();
        Seconds(1.f);
        ASSERT_NO_FATAL_FAILURE(SteerOverTarget());
        ASSERT_TRUE(gm_->isCurrProgressSuccess);
        gm_->OnClickBtn();
        ASSERT_GE(RunUntil([&] { return gm_->GameState() == c.stateThen; }, 6 * kLevelFps), 0);
        Seconds(c.after);
        ASSERT_EQ(gm_->GameState(), c.stateThen);
        states_.clear();
        gm_->OnFail_KuangziOrJiaZi();
        Seconds(6.f);
        EXPECT_EQ(states_, std::vector<StateType>{StateType::Failed});
        EXPECT_EQ(gm_->GameState(), StateType::Failed);
    }
}

TEST_F(GameManagerFlow, LeversMapToRopesByTheirPlaceOnTheConsole) {
    LoadText(SuckerScene());
    pl::Component* floor = LevelPieceCalls::OptionFloor();
    ASSERT_NE(floor, nullptr);
    struct Case { const char* path; int index; };
    const Case cases[] = {{"Console/Lever0", 0}, {"Console/Lever1", 1}, {"Console/Floor", -1}, {"Car", -1}};
    for (const Case& c : cases) EXPECT_EQ(LevelPieceCalls::GetOptionIndex(floor, T(c.path)), c.index) << c.path;
    EXPECT_EQ(LevelPieceCalls::GetOptionIndex(floor, nullptr), -1);

    // A lever past the ropes, or no lever, starts no judging.
    PlaceEnd();
    gm_->SetCurrentOptionSelectState(true, T("Console/Floor"));
    EXPECT_FALSE(gm_->isStartSuccessOrFailCheck);
    EXPECT_FALSE(gm_->isNeedUpdateRopeLengthByOptionSelect);
    gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
    EXPECT_TRUE(gm_->isStartSuccessOrFailCheck);
    EXPECT_TRUE(gm_->isNeedUpdateRopeLengthByOptionSelect);
}

TEST_F(GameManagerFlow, FullLeverShortensTheHeldRopeAtPlugSpeedAndStopsOnRelease) {
    LoadText(SuckerScene());
    PlaceEnd();
    gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
    gm_->CalculateOptionRopeChangePara(-1.f);
    Frame();
    const float before = gm_->ropeList[0]->restLength();
    Seconds(1.f);
    EXPECT_NEAR(before - gm_->ropeList[0]->restLength(), gm_->plugSpeed, 0.02f);
    gm_->SetCurrentOptionSelectState(false, nullptr);
    Frame();
    const float after = gm_->ropeList[0]->restLength();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(gm_->ropeList[0]->restLength(), after);
}

TEST_F(GameManagerFlow, WrongLeverFailsOnlyWhenHeldForTheWholeTime) {
    struct Case { float holdSeconds; bool fails; };
    // 4.9 s and let go: no failure by time; 5 s (one frame past, for frame rounding): failed.
    const Case cases[] = {{4.9f, false}, {5.f + kLevelFrameTime, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdSeconds);
        states_.clear();
        LoadText(SuckerScene());
        PlaceEnd();
        gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
        gm_->CalculateOptionRopeChangePara(0.f);
        EXPECT_TRUE(gm_->isCurrentOptionWrongRope);
        EXPECT_TRUE(gm_->isGoOnFailedOption);
        Seconds(c.holdSeconds);
        if (!c.fails) {
            EXPECT_NE(gm_->GameState(), StateType::Failed);
            gm_->SetCurrentOptionSelectState(false, nullptr);
            EXPECT_FALSE(gm_->isCurrentOptionWrongRope);
            Seconds(2.f);
            EXPECT_NE(gm_->GameState(), StateType::Failed);
        } else {
            EXPECT_EQ(gm_->GameState(), StateType::Failed);
            EXPECT_FALSE(gm_->isStartSuccessOrFailCheck);
            // The tear-off: the end lets go of the load and carries the wrong piece away.
            Frame();
            auto* joint = T("End0")->gameObject().GetComponent<pl::FixedJoint>();
            ASSERT_NE(joint, nullptr);
            ASSERT_NE(joint->connectedBody(), nullptr);
            EXPECT_EQ(&joint->connectedBody()->transform(), T("Piece"));
            EXPECT_EQ(T("Piece")->parent(), nullptr);
        }
        app_.world().Clear();
    }
}

TEST_F(GameManagerFlow, SkipStopsProgressAtOnce) {
    LoadText(SuckerScene());
    PlaceEnd();
    gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
    Frames(3);
    const size_t raised = progress_.size();
    EXPECT_GT(raised, 1u);
    gm_->OnClickSkip();
    Frames(10);
    EXPECT_EQ(progress_.size(), raised);
}

TEST_F(GameManagerFlow, BridgeCallbacksOtherThanTheLevelInterstitialChangeNothing) {
    LoadText(SuckerScene());
    gm_->HandleEventCallBackEvent(CallBackType::InserCallBack, "");
    Seconds(1.f);
    EXPECT_TRUE(states_.empty());
    EXPECT_FALSE(gm_->IsRoutineRunning("WaitShowSuccessPanel"));
}

TEST_F(GameManagerFlow, ReviveAfterATearOffPutsThePieceBackAndReturnsToPlacing) {
    LoadText(SuckerScene());
    PlaceEnd();
    const pl::Vec3 pieceAt = T("Car/Piece")->position();
    gm_->ForceFailed(true);
    Seconds(0.5f);
    ASSERT_EQ(T("Piece")->parent(), nullptr);  // torn off by the end on the wrong target

    states_.clear();
    gm_->Revive();
    EXPECT_EQ(states_, std::vector<StateType>{StateType::ReviveState});
    EXPECT_EQ(gm_->currentFinishRopeNum, 0);
    EXPECT_TRUE(gm_->wrongSuckPosIndex_SuckDic.empty());
    EXPECT_EQ(T("Car/Piece")->parent(), T("Car"));
    Seconds(1.1f);
    EXPECT_EQ(states_, (std::vector<StateType>{StateType::ReviveState, StateType::Game}));
    EXPECT_TRUE(Pos0()->gameObject().activeInHierarchy());
    EXPECT_NEAR(glm::distance(T("Car/Piece")->position(), pieceAt), 0.f, 1e-2f);
    // The piece's borrowed body is gone again, so it moves with the load.
    EXPECT_EQ(T("Car/Piece")->gameObject().GetComponent<pl::Rigidbody>(), nullptr);
    // Placing again works: the option floor rises once more.
    PlaceEnd();
    EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);
}

TEST_F(GameManagerFlow, NewerSuckerJudgementNeedsBothLevelAndLowEnough) {
    // Marker at the origin allowing 0.5: the load starts 2 up, so the height offset is 1.5;
    // the tilt offset is 15 - 8 = 7.
    LoadText(SuckerScene("XiPan", kWrongTarget, R"(
  - name: State
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: true}
  - name: Marker
    components:
      - TargetXiPanPos: {offsetHeight: 0.5}
)"));
    EXPECT_TRUE(gm_->isXiPanNewSuccessJudge);
    EXPECT_NEAR(gm_->offset_init_height, 1.5f, 1e-4f);
    EXPECT_FALSE(gm_->trans_xiPan_pos->gameObject().activeSelf());  // hidden until balancing
    PlaceEnd();
    EXPECT_TRUE(gm_->trans_xiPan_pos->gameObject().activeSelf());
    Seconds(1.f);
    gm_->car_rigi->SetIsKinematic(true);
    gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
    gm_->CalculateOptionRopeChangePara(0.f);

    struct Case { float tiltX; float y; float progress; };
    const Case cases[] = {
        {30, 2.f, 0.f},       // as placed
        {0, 2.f, 0.5f},       // level, but still as high as at the start
        {30, 1.25f, 0.25f},   // tilted, half way down: (0 + 0.5) / 2
        {0, 1.25f, 0.75f},
    };
    for (const Case& c : cases) {
        T("Car")->SetPositionAndRotation({0, c.y, 0}, pl::EulerToQuat({c.tiltX, 0, 0}));
        Frame();
        EXPECT_NEAR(progress_.back(), c.progress, 1e-3f) << c.tiltX << " " << c.y;
        EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);
    }
    EXPECT_FALSE(gm_->isAleadyNotHide);  // the marker stopped pulsing once progress passed 0.1
    T("Car")->SetPositionAndRotation({0, 0.5f, 0}, pl::EulerToQuat({4, 0, 0}));
    Frame();
    EXPECT_EQ(gm_->GameState(), StateType::Success);
    EXPECT_FLOAT_EQ(progress_.back(), 1.f);
}

TEST_F(GameManagerFlow, PlaneLevelEntersItsSecondStepOnceTheEndIsPlaced) {
    LoadText(SuckerScene("Plane", R"(
          tarPos_2: "@Tip2"
)", R"(
  - name: Tip2
    position: [4, 0, 0]
)"));
    EXPECT_FALSE(gm_->tarPos_2->gameObject().activeSelf());
    PlaceEnd();
    EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);
    EXPECT_FALSE(gm_->isInState_Step_2);
    // 0.2 s after the floor rises step 2 begins, and its camera move takes 1 s.
    Seconds(0.2f + gm_->time_changeCamera_step2 + 0.05f);
    EXPECT_TRUE(gm_->isInState_Step_2);
    EXPECT_TRUE(gm_->tarPos_2->gameObject().activeSelf());
    // Offset measured for step 2: (|0 - 4| + |0 - 0|) / 2 - 1.
    EXPECT_NEAR(gm_->offset_init_angle, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(progress_.back(), 0.f);
    EXPECT_EQ(states_.back(), StateType::OptionFloor);
    EXPECT_EQ(std::count(states_.begin(), states_.end(), StateType::OptionFloor), 2);
}

TEST_F(GameManagerFlow, ReviewPromptComesOnlyWithAFreshLevelTwo) {
    struct Case { int level; bool restart, fromFailed, bonus; bool prompt; };
    const Case cases[] = {
        {2, false, false, false, true},
        {2, true, false, false, false},
        {2, false, true, false, false},
        {2, false, false, true, false},
        {3, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 1000 + c.restart * 100 + c.fromFailed * 10 + c.bonus);
        // The state store survives scene loads, so it is set up before the level loads.
        auto e = app_.world().LoadSceneFromText("objects:\n  - name: State\n    components:\n      - GameData: {}\n",
                                                "State.yaml", "State");
        ASSERT_FALSE(e) << *e;
        Frame();
        GameData* data = GameData::Instance();
        ASSERT_NE(data, nullptr);
        data->SetLevelID(c.level);
        data->CurrentResartState = c.restart;
        data->CurentStartFromFailedPanel = c.fromFailed;
        data->SetCurrentIsInBonusState(c.bonus);
        LoadText(SuckerScene());
        EXPECT_EQ(app_.world().Find("APPReview") != nullptr, c.prompt);
        app_.world().Clear();
    }
}

TEST_F(GameManagerFlow, HookLevelIsJudgedByDistanceAndShowsTheResultAfterItsWaits) {
    // The load starts 12 from its target: initial offset 12 - 2 = 10.
    LoadText(SuckerScene("GouZi", R"(
          moveTarPosTrans: "@HookTarget"
)", R"(
  - name: HookTarget
    position: [0, 2, 12]
  - name: State
    components:
      - GameData: {}
  - name: Panels
    components:
      - UIManager: {}
    children:
      - name: OverPanel
        active: false
)"));
    GameData* data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    data->SetLevelID(1);
    PlaceEnd();
    EXPECT_NEAR(gm_->offset_init_angle, 10.f, 1e-3f);
    Seconds(1.f);  // the load is released; hold it still from here
    gm_->car_rigi->SetIsKinematic(true);
    gm_->SetCurrentOptionSelectState(true, T("Console/Lever0"));
    gm_->CalculateOptionRopeChangePara(0.f);

    struct Case { float z; float progress; };
    const Case cases[] = {{12, 0.f}, {5, 0.7f}, {7, 0.5f}};  // at distances 12, 5 and 7
    for (const Case& c : cases) {
        T("Car")->SetPosition({0, 2, 12 - c.z});
        Frame();
        EXPECT_NEAR(progress_.back(), c.progress, 1e-3f) << c.z;
        EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);
    }
    T("Car")->SetPosition({0, 2, 10.5f});
    Frame();
    EXPECT_EQ(gm_->GameState(), StateType::Success);
    EXPECT_FLOAT_EQ(progress_.back(), 1.f);
    EXPECT_FALSE(gm_->isStartSuccessOrFailCheck);

    // Level 1 requests no interstitial: 1 s, then 2 s in two halves, then 0.1 s.
    pl::GameObject* panel = &T("Panels")->GetChild(0)->gameObject();
    Seconds(3.f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(data->LevelID(), 1);
    Seconds(0.15f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(data->LevelID(), 2);
}

}  // namespace
}  // namespace plumbline::test
