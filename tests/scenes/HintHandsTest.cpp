// The first level's hint hands, in the real scene and panel: the drag hand shows a moment after
// the start and demonstrates the scene's own drag, gives way to the lever hand when the console
// rises, and the lever hand goes with the win.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "level/components/DirectorControl.h"

namespace plumbline::test {
namespace {

class HintHandsTest : public LevelPlayFixture {
protected:
    static constexpr const char* kDragHand = "Canvas/MainPanel/Hands/Direct_1";
    static constexpr const char* kLeverHand = "Canvas/MainPanel/Hands/Direct_2";
    bool Shown(const char* path) {
        pl::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // The hand demonstrates the drag between the two points of the scene's hint path.
    void ExpectDemonstrates(const char* hand, const char* path) {
        auto* dc = Find(hand)->GetComponent<DirectorControl>();
        // The paths are kept on a hidden object, which a scene-wide lookup does not see.
        pl::Transform* canvas = T("Canvas");
        pl::Transform* from = canvas ? canvas->Find(std::string(path) + "/From") : nullptr;
        pl::Transform* to = canvas ? canvas->Find(std::string(path) + "/To") : nullptr;
        ASSERT_TRUE(dc && dc->point1 && dc->point2 && from && to) << hand << " / " << path;
        EXPECT_EQ(dc->point1->localPosition(), from->localPosition());
        EXPECT_EQ(dc->point2->localPosition(), to->localPosition());
    }
};

TEST_F(HintHandsTest, TheDragHandGivesWayToTheLeverHandAndBothGoWithTheWin) {
    OpenLevel("Scene_1");
    ASSERT_FALSE(Shown(kDragHand));
    player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(gm->GameState(), StateType::Game);
    EXPECT_FALSE(Shown(kDragHand));
    Seconds(1.3f);
    EXPECT_TRUE(Shown(kDragHand));
    ExpectDemonstrates(kDragHand, "HintPaths/DragEnd");

    player.PlaceEnds(Ts({"Sucker_1", "Sucker_2"}), Ts({"Car/Targets/Target_0", "Car/Targets/Target_1"}));
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
    EXPECT_FALSE(Shown(kDragHand));
    Seconds(0.8f);
    EXPECT_TRUE(Shown(kLeverHand));
    ExpectDemonstrates(kLeverHand, "HintPaths/PullLever");

    Seconds(0.7f);
    player.Balance(Ts({"Sucker_1", "Sucker_2"}), Levers());
    ASSERT_GE(PlayUntil([this] { return gm->GameState() == StateType::Success; }, 60 * kFramesPerSecond), 0);
    EXPECT_FALSE(Shown(kLeverHand));
}

}  // namespace
}  // namespace plumbline::test
