// Touch input driven through the pointer on a small basket level: the push button.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "level/components/InputManager.h"
#include "render/Camera.h"

namespace plumbline::test {
namespace {

constexpr const char* kButtonScene = R"(
objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {}
  - name: Btn
    tag: Btn
    layer: OptionFloor
    components:
      - BoxCollider: {size: [2, 2, 2]}
  - name: Car
    position: [6, 0, 0]
    components:
      - Rigidbody: {isKinematic: true, useGravity: false}
  - name: Tip1
    position: [0, 0, 0]
  - name: Console
    components:
      - OptionFloor: {}
    children:
      - name: Floor
  - name: Input
    components:
      - InputManager: {}
  - name: GM
    components:
      - GameManager: {levelType: KuangZi, car_rigi: "@Car", tarPos_1: "@Tip1"}
)";

class InputPointer : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadText(kButtonScene);
        gm_->TriggerStartBtn();
        // The console hands touch input its camera when it rises; this one has none, so the
        // main camera, which sees the button, stands in.
        InputManager::Instance()->SetCameraOption(pl::Camera::main());
        Seconds(1.2f);  // the console has risen
        const pl::Vec3 s = pl::Camera::main()->WorldToScreenPoint(T("Btn")->position());
        button_ = {s.x, s.y};
    }
    int Count(StateType s) const { return static_cast<int>(std::count(states_.begin(), states_.end(), s)); }
    pl::Vec2 button_{0};
};

TEST_F(InputPointer, ButtonPressPutsDownOnceAndItsReleaseLowersTheConsole) {
    // A press with a second finger on the screen is ignored.
    pl::Input::BeginFrame();
    pl::Input::SetFrame({true, true, false, button_, 2});
    app_.Frame(kLevelFrameTime);
    EXPECT_EQ(gm_->GameState(), StateType::OptionFloor);

    pl::Input::Release(button_);
    Frame();
    pl::Input::Press(button_);
    Frame();
    Frames(3);  // holding changes nothing
    EXPECT_EQ(Count(StateType::PutDown), 1);
    EXPECT_EQ(gm_->GameState(), StateType::PutDown);

    const float floorY = T("Console/Floor")->localPosition().y;
    pl::Input::Release(button_);
    Frame();
    // 0.5 s after the release the console sinks 3 units over 1 s.
    Seconds(1.6f);
    EXPECT_NEAR(T("Console/Floor")->localPosition().y, floorY - 3.f, 0.05f);
}

}  // namespace
}  // namespace plumbline::test
