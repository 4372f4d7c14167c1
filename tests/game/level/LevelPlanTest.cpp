// The bot's level plans: each kind read from data, and malformed entries refused with the file,
// line and field named.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelPlan.h"

namespace plumbline::test {
namespace {

// Parse receives the plan text itself; this name serves as the file part of its messages, which is
// why the cases below expect text such as "Plans.yaml:2:".
constexpr const char* kFile = "Plans.yaml";

TEST(LevelPlanTest, ReadsEachKindOfPlan) {
    const std::string text = R"(
Rope:
  play: Balance
  ends: [A, B]
  targets: [Car/T0, Car/T1]
  lose: {targets: [Car/T2, Car/T1], lever: 1}
Crane:
  play: PutDown
  load: Basket
  steps: [Roof, Pad]
  lose: {atStep: 2}
)";
    // One text holds both plans and the third argument picks the entry, so this also shows that a
    // neighbouring entry of another kind does no harm.
    std::string error;
    auto rope = LevelPlan::Parse(text, kFile, "Rope", error);
    ASSERT_TRUE(rope) << error;
    EXPECT_EQ(rope->play, LevelPlan::Play::Balance);
    EXPECT_EQ(rope->targets, (std::vector<std::string>{"Car/T0", "Car/T1"}));
    EXPECT_EQ(rope->loseTargets, (std::vector<std::string>{"Car/T2", "Car/T1"}));
    EXPECT_EQ(rope->loseLever, 1);
    auto crane = LevelPlan::Parse(text, kFile, "Crane", error);
    ASSERT_TRUE(crane) << error;
    EXPECT_EQ(crane->play, LevelPlan::Play::PutDown);
    EXPECT_EQ(crane->steps.size(), 2u);
    // Step 2 of two is accepted here, while the malformed table has the same number refused for a
    // single step, so the highest valid number equals the step count.
    EXPECT_EQ(crane->loseAtStep, 2);
}

TEST(LevelPlanTest, MalformedEntriesNameTheFileLineAndField) {
    struct Case {
        const char* text;
        const char* expected;  // part of the error
    };
    const Case cases[] = {
        {"S:\n  play: Swing\n  ends: [A]\n  targets: [T]\n", "Plans.yaml:2: field 'S.play'"},
        {"S:\n  play: Balance\n  ends: [A, B]\n  targets: [T]\n", "S.targets"},
        {"S:\n  play: Balance\n  ends: A\n  targets: [T]\n", "Plans.yaml:3: field 'S.ends'"},
        {"S:\n  play: Lift\n  ends: [A]\n  targets: [T]\n", "needs a load and a goal"},
        {"S:\n  play: PutDown\n  load: Clip\n", "needs a load and its steps"},
        {"S:\n  play: Balance\n  ends: [A]\n  targets: [T]\n  lose: {lever: 3}\n", "no such lever"},
        {"S:\n  play: PutDown\n  load: C\n  steps: [X]\n  lose: {atStep: 2}\n", "no such put-down step"},
        {"S:\n  play: PutDown\n  load: C\n  steps: [X]\n  lose: {atStep: two}\n", "whole number"},
        {"S: [play, Balance]\n", "expected a map"},
        {"S:\n  play: [Balance\n", "Plans.yaml:"},
        {"Other:\n  play: Balance\n", "no plan for scene 'S'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(LevelPlan::Parse(c.text, kFile, "S", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace plumbline::test
