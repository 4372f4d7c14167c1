// The first level's hint hands, in the real scene and panel: the drag hand shows a moment after
// the start and demonstrates the scene's own drag, gives way to the lever hand when the console
// rises, and the lever hand goes with the win; neither shows a step the player has done. The
// start overlay of each level kind says what that kind asks of the player.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "input/Input.h"
#include "level/components/DirectorControl.h"
#include "physics/FixedJoint.h"
#include "render/Screen.h"
#include "level/components/StartHint.h"
#include "ui/Text.h"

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

TEST_F(HintHandsTest, AHandGoesOnceItsStepIsDone) {
    OpenLevel("Scene_1");
    player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
    ASSERT_TRUE(PlayUntilIdle());
    Seconds(1.3f);
    ASSERT_TRUE(Shown(kDragHand));
    // The hand demonstrates the blue sucker: once it is on the car, only the other is left.
    player.PlaceEnds(Ts({"Sucker_1"}), Ts({"Car/Targets/Target_0"}));
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(gm->currentFinishRopeNum, 1);
    Frame();
    EXPECT_FALSE(Shown(kDragHand)) << "the demonstrated sucker is already placed";
    Seconds(2.f);
    EXPECT_FALSE(Shown(kDragHand));

    player.PlaceEnds(Ts({"Sucker_2"}), Ts({"Car/Targets/Target_1"}));
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
    Seconds(0.8f);
    ASSERT_TRUE(Shown(kLeverHand));
    bot().TiltLever(Levers()[0], LevelBot::kShorten, PlayBot::kTiltFrames);
    ASSERT_TRUE(PlayUntilIdle());
    Frame();
    EXPECT_FALSE(Shown(kLeverHand)) << "a lever has been worked";
    Seconds(2.f);
    EXPECT_FALSE(Shown(kLeverHand));
}

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The view is fitted to each window shape, so a path fixed in canvas units misses on some.
class DragHandAimTest : public HintHandsTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        HintHandsTest::SetUp();
        pl::Input::SetScreenSize(GetParam().width, GetParam().height);
        pl::Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        pl::Input::SetScreenSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
        pl::Screen::SetSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
        HintHandsTest::TearDown();
    }
};

// Doing what the hand shows, press where it presses and let go where it lets go, places the
// demonstrated rope end on its target.
TEST_P(DragHandAimTest, DoingWhatTheDragHandShowsPlacesTheBlueSucker) {
    OpenLevel("Scene_1");
    player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
    ASSERT_TRUE(PlayUntilIdle());
    // Long enough for the view to settle after the start.
    Seconds(3.f);
    ASSERT_TRUE(Shown(kDragHand));
    auto* dc = Find(kDragHand)->GetComponent<DirectorControl>();
    ASSERT_TRUE(dc && dc->point1 && dc->point2);
    const pl::Vec2 press(dc->point1->position()), release(dc->point2->position());
    pl::Transform* target = T("Car/Targets/Target_0");
    ASSERT_TRUE(target);
    const pl::Vec3 targetAt = target->position();

    bot().Drag(PlayBot::Fixed(press), PlayBot::Fixed(release));
    ASSERT_TRUE(PlayUntilIdle());
    pl::GameObject* sucker = Find("Sucker_1");
    ASSERT_TRUE(sucker->GetComponent<pl::FixedJoint>()) << "pressed at " << press.x << "," << press.y
                                                        << ", let go at " << release.x << "," << release.y;
    EXPECT_LT(glm::distance(sucker->transform().position(), targetAt), 0.3f)
        << "on the point the hand showed";
    EXPECT_EQ(gm->GameState(), StateType::Game) << "a right target, so the level goes on";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DragHandAimTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{540, 1260}, Shape{720, 960}));

struct HintCase {
    const char* scene;
    bool chinese;
    const char* expected;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.scene << (c.chinese ? " zh" : " en"); }

// The run's lasting objects with the bridge, which tells the panels the player's language.
const char* kLastingWithBridge = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
  - name: GameBridge
    dontDestroyOnLoad: true
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
)";

class StartHintTest : public LevelPlayFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StartHintTest, TheStartOverlaySaysWhatThisKindOfLevelAsks) {
    const HintCase& c = GetParam();
    if (c.chinese) {
        ASSERT_TRUE(app_.device().OverrideLanguage("zh"));
    }
    ASSERT_NO_FATAL_FAILURE(OpenLevel(c.scene, kLastingWithBridge));
    Frames(2);
    pl::GameObject* hint = Find("Canvas/MainPanel/DragCheck/Hint");
    ASSERT_TRUE(hint && hint->activeInHierarchy()) << "the start overlay shows";
    EXPECT_EQ(hint->GetComponent<pl::Text>()->text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    LevelKinds, StartHintTest,
    ::testing::Values(HintCase{"Scene_1", false, "Drag the ropes onto the targets"},
                      HintCase{"Scene_2", false, "Drag the ropes onto the targets"},
                      HintCase{"Scene_3", false, "Steer the arm, then press the button"},
                      HintCase{"Scene_4", false, "Steer the arm, then press the button"},
                      HintCase{"Scene_5", false, "Hook the ropes on, then steer and press"},
                      HintCase{"Scene_1", true, "把绳子拖到目标点上"},
                      HintCase{"Scene_3", true, "用摇杆转动吊臂，再按下按钮"}));

}  // namespace
}  // namespace plumbline::test
