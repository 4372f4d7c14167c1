// The loads of the level scenes behave like things: a load shaken on its ropes comes to rest
// within a few seconds; a lever held long winds its rope in only so far that the load stays
// below the point it hangs from and the right way up; the rescued people stand where they are
// put down and where the success show walks them to; a hook load still hangs when the level is
// won. Played through the pointer with the level bot, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

// As the real start scene leaves it: sucker levels are judged with the target marker too.
inline const char* kStartSceneLasting = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: true}
)";

// At rest: slower than this (units per second, radians per second).
constexpr float kRestLinearSpeed = 0.05f;
constexpr float kRestAngularSpeed = 0.05f;
// A shaken load must be at rest this long after the shake, and stay at rest after it.
constexpr float kSettleSeconds = 3.f;
constexpr float kWatchAfterSettleSeconds = 2.f;
// How long the shake lasts: a lever or the crane stick held at full tilt.
constexpr int kShakeFrames = kFramesPerSecond;
// A lever held this long winds any rope of the levels in as far as it goes.
constexpr int kLongHoldFrames = 8 * kFramesPerSecond;
// A person counts as standing when its up axis is within this of the world's (cos 8 degrees).
constexpr float kUprightDot = 0.99f;

pl::Vec3 Up(const pl::Transform* t) { return t->rotation() * pl::Vec3(0, 1, 0); }

struct SettleCase {
    const char* scene;
    const char* load;
    // Rope ends and their targets; none in the crane levels that start on the console.
    std::vector<std::string> ends, targets;
    // The shake: a lever held (rope levels), or the crane stick turned (crane levels); hook
    // levels work both levers in turn, so that the load that stood on the ground hangs clear.
    float leverUp = 0.f, stickRight = 0.f;
    std::vector<int> levers = {0};
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.scene << " " << c.load; }

std::string Name(const ::testing::TestParamInfo<SettleCase>& info) {
    return std::string(info.param.scene) + "_" + std::to_string(info.index);
}

const SettleCase kSettleCases[] = {
    // The suckers on the car's right points; the lower end's rope paid out.
    {"Scene_1", "Car", {"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_0", "Car/Targets/Target_1"}, LevelBot::kLengthen},
    // A first-time player's choice: the one point seen face-on, over the mirror, off the car's
    // middle, so the car hangs twisted.
    {"Scene_1", "Car", {"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_3", "Car/Targets/Target_1"}, LevelBot::kLengthen},
    {"Scene_2", "Crate", {"Hook_1", "Hook_2"}, {"Crate/Targets/Target_0", "Crate/Targets/Target_1"}, LevelBot::kShorten, 0.f, {0, 1}},
    {"Scene_3", "Basket", {}, {}, 0.f, 1.f},
    {"Scene_4", "Clip", {}, {}, 0.f, 1.f},
    {"Scene_6", "MagnetPlate", {}, {}, 0.f, 1.f},
    {"Scene_7", "Sofa", {"Hook_1", "Hook_2"}, {"Sofa/Targets/Target_0", "Sofa/Targets/Target_1"}, LevelBot::kShorten, 0.f, {0, 1}},
    {"Bonus_1", "Chest", {"Sucker_1", "Sucker_2"}, {"Chest/Targets/Target_0", "Chest/Targets/Target_1"}, LevelBot::kLengthen},
    {"Bonus_2", "Piano", {"Hook_1", "Hook_2"}, {"Piano/Targets/Target_0", "Piano/Targets/Target_1"}, LevelBot::kShorten, 0.f, {0, 1}},
    {"Bonus_3", "GiftBox", {"Sucker_1", "Sucker_2", "Sucker_3"},
     {"GiftBox/Targets/Target_0", "GiftBox/Targets/Target_1", "GiftBox/Targets/Target_2"}, LevelBot::kLengthen},
};

class LoadSettleTest : public LevelPlayFixture, public ::testing::WithParamInterface<SettleCase> {};

// Once its ropes are fixed and it has been shaken, a load is at rest within a few seconds of the
// game clock and stays so.
TEST_P(LoadSettleTest, AShakenLoadComesToRest) {
    const SettleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenLevel(c.scene, kStartSceneLasting));
    if (c.ends.empty()) ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    else ASSERT_NO_FATAL_FAILURE(StartAndPlace(c.ends, c.targets));
    pl::GameObject* load = Find(c.load);
    ASSERT_NE(load, nullptr);
    auto* body = load->GetComponent<pl::Rigidbody>();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->isKinematic()) << "the load should hang under physics";

    for (int lever : c.levers) {
        bot().TiltLever(Levers()[lever], c.leverUp, kShakeFrames, c.stickRight);
        ASSERT_TRUE(PlayUntilIdle());
    }
    ASSERT_EQ(gm->GameState(), StateType::OptionFloor) << "the shake should neither win nor lose";

    const int total = static_cast<int>((kSettleSeconds + kWatchAfterSettleSeconds) * kFramesPerSecond);
    int lastMoving = 0;
    float fastest = 0, fastestTurn = 0;
    for (int f = 1; f <= total; ++f) {
        PlayFrame();
        const float v = glm::length(body->velocity()), w = glm::length(body->angularVelocity());
        if (v >= kRestLinearSpeed || w >= kRestAngularSpeed) {
            lastMoving = f;
            fastest = v;
            fastestTurn = w;
        }
    }
    EXPECT_LE(lastMoving, static_cast<int>(kSettleSeconds * kFramesPerSecond))
        << c.load << " still moving " << static_cast<float>(lastMoving) / kFramesPerSecond
        << " s after the shake: " << fastest << " units/s, " << fastestTurn << " rad/s";
}

INSTANTIATE_TEST_SUITE_P(HangingLoads, LoadSettleTest, ::testing::ValuesIn(kSettleCases), Name);

class LoadPhysicsTest : public LevelPlayFixture {
protected:
    // The highest point of a load's box collider in the world.
    static float TopOf(pl::GameObject& load) {
        auto* box = load.GetComponent<pl::BoxCollider>();
        const pl::Vec3 half = (box ? box->size() : pl::Vec3(0)) * 0.5f;
        const pl::Vec3 centre = box ? box->center() : pl::Vec3(0);
        float top = -1e9f;
        for (int k = 0; k < 8; ++k) {
            const pl::Vec3 corner = centre + pl::Vec3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                                      k & 4 ? half.z : -half.z);
            top = std::max(top, load.transform().TransformPoint(corner).y);
        }
        return top;
    }
    // Drawn rope points inside a body's box collider (shrunk by a hair for the rope's radius).
    static int RopePointsInside(const std::vector<pl::Ref<pl::PhysicsRope>>& ropes, pl::GameObject& body) {
        auto* box = body.GetComponent<pl::BoxCollider>();
        if (!box) return 0;
        const pl::Vec3 half = box->size() * 0.5f - pl::Vec3(0.02f);
        int inside = 0;
        for (const auto& rope : ropes)
            if (rope)
                for (const pl::Vec3& p : rope->points()) {
                    const pl::Vec3 q = body.transform().InverseTransformPoint(p) - box->center();
                    if (std::abs(q.x) < half.x && std::abs(q.y) < half.y && std::abs(q.z) < half.z) ++inside;
                }
        return inside;
    }
};

// Each lever held until its rope will go no shorter, one after the other: the car rises, but
// stops well below the point its ropes hang from, and is never turned over on the way. While it
// hangs steeply from one rope, the other runs over its cabin, never through it.
TEST_F(LoadPhysicsTest, LeversHeldLongStopTheCarBelowItsPulleyTheRightWayUp) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_1", kStartSceneLasting));
    ASSERT_NO_FATAL_FAILURE(StartAndPlace({"Sucker_1", "Sucker_2"}, {"Car/Targets/Target_0", "Car/Targets/Target_1"}));
    pl::GameObject* car = Find("Car");
    pl::Transform* root = T("RopeRoot");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(root, nullptr);
    pl::GameObject* cabin = Find("Car/Cabin");
    ASSERT_NE(cabin, nullptr);
    float highest = -1e9f, leastUp = 1.f;
    int throughCabin = 0;
    for (int lever : {0, 1}) {
        bot().TiltLever(Levers()[lever], LevelBot::kShorten, kLongHoldFrames);
        while (!bot().Idle()) {
            PlayFrame();
            highest = std::max(highest, TopOf(*car));
            leastUp = std::min(leastUp, Up(&car->transform()).y);
            throughCabin += RopePointsInside(gm->ropeList, *cabin);
        }
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
    }
    Seconds(kSettleSeconds);
    for (size_t i = 0; i < gm->ropeList.size(); ++i)
        EXPECT_GE(gm->ropeList[i]->restLength(), gm->minRopeLength - 1e-4f) << "rope " << i;
    // Clear of the pulley by at least the car's own height.
    EXPECT_LT(highest, root->position().y - 1.f) << "the car was pulled up to its pulley";
    EXPECT_GT(leastUp, 0.f) << "the car was turned over";
    EXPECT_EQ(throughCabin, 0) << "rope points drawn inside the cabin";
    // Both ropes as short as they go and of one length: the car hangs level again.
    EXPECT_GT(Up(&car->transform()).y, kUprightDot);
}

// The basket level: set down on the roof beside the waiting people, not on them; both then
// stand in the basket; put down on the pad, they walk out to the exit points and stand there on
// the ground, upright.
TEST_F(LoadPhysicsTest, BasketPeopleStandInTheBasketAndThenAtTheExit) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_3", kStartSceneLasting));
    ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Roof", "Basket"));
    // The basket reaches the roof before anyone moves.
    ASSERT_GE(PlayUntil([this] { return glm::distance(T("Basket")->position(), T("Target_Roof")->position()) < 0.01f; },
                        5 * kFramesPerSecond), 0);
    const float basketHalf = Find("Basket")->GetComponent<pl::BoxCollider>()->size().x * 0.5f;
    for (const char* name : {"Person_1", "Person_2"}) {
        pl::GameObject* p = Find(name);
        ASSERT_NE(p, nullptr);
        const float reach = basketHalf + p->GetComponent<pl::CapsuleCollider>()->radius() - 0.01f;
        const pl::Vec3 d = p->transform().position() - T("Basket")->position();
        EXPECT_GE(std::max(std::abs(d.x), std::abs(d.z)), reach) << name << " stands where the basket came down";
    }
    ASSERT_NO_FATAL_FAILURE(WaitForSecondStep());
    pl::Transform* basket = T("Basket");
    const std::vector<pl::Transform*> people = {T("Person_1"), T("Person_2")};
    for (pl::Transform* p : people) {
        ASSERT_NE(p, nullptr);
        const pl::Vec3 local = basket->InverseTransformPoint(p->position());
        EXPECT_LT(std::max(std::abs(local.x), std::abs(local.z)), 0.6f) << p->gameObject().name() << " is not in the basket";
        EXPECT_GT(Up(p).y, kUprightDot) << p->gameObject().name();
    }
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pad", "Basket"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 15 * kFramesPerSecond));
    Seconds(kSettleSeconds);
    pl::Transform* out = T("ExitPath/Out_2");
    const pl::Vec3 expected[] = {out->position(), out->TransformPoint(pl::Vec3(GameManager::kExitOffsetSecond2, 0, 0))};
    for (size_t k = 0; k < people.size(); ++k) {
        SCOPED_TRACE(people[k]->gameObject().name());
        EXPECT_LT(glm::distance(people[k]->position(), expected[k]), 0.15f);
        EXPECT_GT(Up(people[k]).y, kUprightDot);
    }
}

// The clip level: once the person is let go on the pier, the person walks along it to the exit
// point and stands there, on the deck and not in the lake, also well after "Level Complete!".
TEST_F(LoadPhysicsTest, TheClipsPersonStandsOnThePierAfterTheWin) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_4", kStartSceneLasting));
    ASSERT_NO_FATAL_FAILURE(StartCraneLevel());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Rock", "Clip"));
    ASSERT_NO_FATAL_FAILURE(WaitForSecondStep());
    ASSERT_NO_FATAL_FAILURE(PutDownOn("Target_Pier", "Clip"));
    ASSERT_TRUE(PlayUntilState(StateType::Success, 15 * kFramesPerSecond));
    pl::Transform* person = T("Person_1");
    pl::Transform* deck = T("Pier/Deck");
    pl::Transform* out = T("ExitPath/Out_2");
    ASSERT_NE(person, nullptr);
    ASSERT_NE(deck, nullptr);
    ASSERT_NE(out, nullptr);
    auto* deckBox = deck->gameObject().GetComponent<pl::BoxCollider>();
    ASSERT_NE(deckBox, nullptr);
    const float deckTop = deck->position().y + deckBox->size().y * 0.5f;
    for (float after : {0.5f, 3.f}) {
        Seconds(after);
        SCOPED_TRACE(after);
        const pl::Vec3 onDeck = deck->InverseTransformPoint(person->position());
        EXPECT_LT(std::abs(onDeck.x), deckBox->size().x * 0.5f) << "off the pier";
        EXPECT_LT(std::abs(onDeck.z), deckBox->size().z * 0.5f) << "off the pier";
        EXPECT_NEAR(person->position().y, deckTop, 0.1f) << "not standing on the deck";
        EXPECT_LT(glm::distance(person->position(), out->position()), 0.3f) << "not at the exit point";
        EXPECT_GT(Up(person).y, kUprightDot) << "fallen over";
    }
}

// A hook level won by lifting: the crate still hangs at its ring while the success show starts;
// only the success sequence's own step lets the hooks go.
TEST_F(LoadPhysicsTest, TheHookLoadStillHangsWhenTheLevelIsWon) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel("Scene_2", kStartSceneLasting));
    ASSERT_NO_FATAL_FAILURE(StartAndPlace({"Hook_1", "Hook_2"}, {"Crate/Targets/Target_0", "Crate/Targets/Target_1"}));
    player.Lift(T("Crate"), T("MoveTarget"), Ts({"Hook_1", "Hook_2"}), Levers());
    ASSERT_TRUE(PlayUntilState(StateType::Success, 40 * kFramesPerSecond));
    player.StopBalancing();
    bot().Cancel();
    const pl::Vec3 atWin = T("Crate")->position();
    Seconds(GameManager::kSuccessPutDownDelay * 0.9f);
    EXPECT_LT(glm::distance(T("Crate")->position(), atWin), 0.1f) << "the crate fell when the level was won";
    EXPECT_LE(gm->HookDistance(), gm->moveToTarPosOffsetPara + 0.1f);
}

}  // namespace
}  // namespace plumbline::test
