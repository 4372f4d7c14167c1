// The guide of a rope-end drag in the first level, played through the pointer: it shows only
// while an end is dragged, joins the finger to the end riding the steering point above it, and
// turns to its on-target colour while a release would take a target.
#include <gtest/gtest.h>

#include <optional>

#include "LevelPlayFixture.h"
#include "level/components/DragGuide.h"
#include "level/components/InputManager.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

class DragGuideTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        OpenLevel("Scene_1");
        guide = Find("Canvas/DragGuide")->GetComponent<DragGuide>();
        ASSERT_NE(guide, nullptr);
        player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        Seconds(GameManager::kCameraMoveTime + 0.2f);
    }
    // The screen point `below` pixels under a target.
    static PlayBot::ScreenPoint Under(pl::Transform* t, float below) {
        auto at = PlayBot::PointOf(t);
        return [at, below]() -> std::optional<pl::Vec2> {
            auto p = at();
            if (p) p->y -= below;
            return p;
        };
    }
    bool LineShown() { return guide->line->gameObject().activeInHierarchy(); }
    pl::Color LineColor() { return guide->line->gameObject().GetComponent<pl::UiImage>()->color; }
    // The line's far end on screen: its pivot (at the finger) plus its height along its up.
    pl::Vec2 LineTip() {
        pl::Transform& l = *guide->line;
        auto* rt = l.gameObject().GetComponent<pl::RectTransform>();
        const pl::Vec3 tip = l.TransformPoint(pl::Vec3(0.f, rt->rect().height, 0.f));
        return {tip.x, tip.y};
    }

    DragGuide* guide = nullptr;
};

TEST_F(DragGuideTest, TheGuideJoinsFingerAndEndOnlyWhileDraggingAndLightsOverATarget) {
    EXPECT_FALSE(LineShown()) << "nothing dragged yet";
    pl::Transform* end = T("Sucker_1");
    pl::Transform* target = T("Car/Targets/Target_0");
    bot().Press(PlayBot::PointOf(end));
    // First well away from any target, then on the target, then let go there.
    bot().MoveTo(Under(target, 300.f), PlayBot::kDragFrames);
    bot().Wait(PlayBot::kSettleFrames);
    ASSERT_GE(PlayUntil([this] { return bot().pressed() && InputManager::Instance()->draggedEnd(); }, 10), 0);
    PlayUntil([this] { return bot().Idle(); }, 2 * PlayBot::kDragFrames);
    ASSERT_TRUE(LineShown());
    EXPECT_FALSE(guide->onTarget());
    EXPECT_EQ(LineColor(), guide->color_free);
    const pl::Vec2 finger = bot().pointer();
    EXPECT_NEAR(glm::length(guide->finger() - finger), 0.f, 0.5f);
    const pl::Vec3 endScreen = pl::Camera::main()->WorldToScreenPoint(end->position());
    EXPECT_NEAR(endScreen.x, finger.x, 2.f) << "the end rides straight above the finger";
    EXPECT_NEAR(endScreen.y - finger.y, PlayBot::kRopeEndAboveFinger, 2.f);
    EXPECT_NEAR(glm::length(LineTip() - pl::Vec2(endScreen)), 0.f, 2.f) << "the line reaches the end";
    EXPECT_NEAR(glm::length(pl::Vec2(guide->line->position()) - finger), 0.f, 0.5f) << "the line starts at the finger";

    bot().MoveTo(Under(target, PlayBot::kRopeEndAboveFinger), PlayBot::kDragFrames);
    bot().Wait(PlayBot::kSettleFrames);
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(InputManager::Instance()->highlightedTarget(), target);
    EXPECT_TRUE(guide->onTarget());
    EXPECT_EQ(LineColor(), guide->color_onTarget);
    EXPECT_NEAR(glm::length(LineTip() - guide->end()), 0.f, 2.f);

    bot().Release();
    ASSERT_TRUE(PlayUntilIdle());
    Frame();
    EXPECT_FALSE(LineShown()) << "gone once the end is let go";
    EXPECT_EQ(gm->currentFinishRopeNum, 1);
}

}  // namespace
}  // namespace plumbline::test
