// The bot's pointer mechanics on a tiny scene: a probe component plays the part of touch input
// (press picks a "Sucker" object under the finger, holding steers it over the "Bg" wall 101
// pixels above the finger, release reads the "SuckerPos" target under it), so the tests show
// that the bot's presses, drags and releases land where the objects are drawn.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "level/LevelBot.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "render/Camera.h"
#include "scene/ComponentRegistry.h"
#include "scene/Layers.h"
#include "scene/Reflect.h"

namespace plumbline::test {
namespace {

class TouchProbe : public pl::Component {
    PL_COMPONENT(TouchProbe)
public:
    std::string pressed, dropped;
    pl::Vec2 pressAt{0}, releaseAt{0};
    int downs = 0, ups = 0;
    float pitchPixels = 0.f;  // pointer travel upwards while held

    void Describe(pl::Reflect&) override {}
    void Update() override {
        pl::Camera* cam = pl::Camera::main();
        auto* physics = pl::PhysicsSystem::Current();
        if (!cam || !physics) return;
        const pl::Vec2 p = pl::Input::mousePosition();
        const pl::Vec2 steer = p + pl::Vec2(0.f, PlayBot::kRopeEndAboveFinger);
        if (pl::Input::GetMouseButtonDown(0)) {
            ++downs;
            pressAt = last_ = p;
            pl::Camera* over = PlayBot::CameraDrawing(pl::Layers::NameToLayer("OptionFloor"));
            for (auto [layer, c] : {std::pair{"Sucker", cam}, std::pair{"OptionFloor", over}}) {
                if (!c) continue;
                auto hit = physics->Raycast(c->ScreenPointToRay(p), kReach, 1u << pl::Layers::NameToLayer(layer));
                if (hit) {
                    held_ = hit->transform;
                    pressed = held_->gameObject().name();
                    lever_ = std::string(layer) == "OptionFloor";
                }
            }
        } else if (pl::Input::GetMouseButtonUp(0)) {
            ++ups;
            releaseAt = p;
            if (held_ && !lever_) {
                auto hit = physics->Raycast(cam->ScreenPointToRay(steer), kReach,
                                            1u << pl::Layers::NameToLayer("SuckerPos"));
                if (hit) dropped = hit->transform->gameObject().name();
            }
            held_ = nullptr;
        } else if (pl::Input::GetMouseButton(0) && held_) {
            if (lever_) {
                pitchPixels += p.y - last_.y;
            } else if (auto hit = physics->Raycast(cam->ScreenPointToRay(steer), kReach,
                                                   1u << pl::Layers::NameToLayer("Bg"))) {
                held_->SetPosition(hit->point);
            }
            last_ = p;
        }
    }

private:
    static constexpr float kReach = 100.f;
    pl::Transform* held_ = nullptr;
    bool lever_ = false;
    pl::Vec2 last_{0};
};

// Camera 10 units in front of a wall on layer Bg; a sucker on the left, two targets on the
// right in front of the wall; below, a lever drawn only by a second camera over the bottom
// quarter of the screen.
const char* kTinyScene = R"(
objects:
  - name: Main Camera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {fieldOfView: 50, cullingMask: 4294965247}
      - TouchProbe: {}
  - name: Wall
    layer: Bg
    position: [0, 0, 1]
    components:
      - BoxCollider: {size: [40, 40, 0.2]}
  - name: Sucker
    layer: Sucker
    position: [-2, -1, 0]
    components:
      - Rigidbody: {isKinematic: true}
      - SphereCollider: {radius: 0.3}
  - name: TargetA
    layer: SuckerPos
    position: [2, 1.5, 0.5]
    components:
      - SphereCollider: {radius: 0.25, isTrigger: true}
  - name: TargetB
    layer: SuckerPos
    position: [2, -1.5, 0.5]
    components:
      - SphereCollider: {radius: 0.25, isTrigger: true}
  - name: Console
    position: [0, -100, 0]
    children:
      - name: ConsoleCamera
        position: [0, 0, -5]
        components:
          - Camera: {depth: 1, rect: [0, 0, 1, 0.25], cullingMask: [OptionFloor], clearFlags: DepthOnly}
      - name: Lever
        layer: OptionFloor
        position: [1, 0, 0]
        components:
          - BoxCollider: {size: [0.4, 1, 0.4]}
      - name: Lever2
        layer: OptionFloor
        position: [-1, 0, 0]
        components:
          - BoxCollider: {size: [0.4, 1, 0.4]}
)";

class PlayBotTest : public SceneFixture {
protected:
    void SetUp() override {
        pl::ComponentRegistry::Instance().Register<TouchProbe>();
        SceneFixture::SetUp();
        LoadText(kTinyScene);
        probe = world().FindObjectOfType<TouchProbe>();
        ASSERT_NE(probe, nullptr);
    }
    TouchProbe* probe = nullptr;
};

TEST_F(PlayBotTest, DragsARopeEndOntoTheChosenTargetAndLetsGoThere) {
    for (const char* target : {"TargetA", "TargetB"}) {
        SCOPED_TRACE(target);
        T("Sucker")->SetPosition({-2, -1, 0});
        probe->dropped.clear();
        bot().DragRopeEnd(T("Sucker"), T(target));
        ASSERT_TRUE(RunBot());
        Frame();
        EXPECT_EQ(probe->pressed, "Sucker");
        EXPECT_EQ(probe->dropped, target);
        // The end rode to the target on the wall behind it.
        const pl::Vec3 end = T("Sucker")->position(), goal = T(target)->position();
        EXPECT_NEAR(end.x, goal.x, 0.2f);
        EXPECT_NEAR(end.y, goal.y, 0.2f);
        EXPECT_FALSE(bot().pressed());
    }
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, 2);
}

TEST_F(PlayBotTest, DropOffTargetsLandsOnTheWorldPointAndHitsNoTarget) {
    bot().DragRopeEndToWorld(T("Sucker"), {0, 3, 1});  // a point on the wall
    ASSERT_TRUE(RunBot());
    Frame();
    EXPECT_EQ(probe->pressed, "Sucker");
    EXPECT_EQ(probe->dropped, "");
    EXPECT_NEAR(T("Sucker")->position().y, 3.f, 0.2f);
}

TEST_F(PlayBotTest, LeverIsPressedThroughTheCameraThatDrawsItAndTiltedByItsDeflection) {
    pl::Camera* console = PlayBot::CameraDrawing(pl::Layers::NameToLayer("OptionFloor"));
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->gameObject().name(), "ConsoleCamera");
    // The lever shows in the bottom quarter, where the console camera draws.
    auto at = PlayBot::PointOf(T("Console/Lever"))();
    ASSERT_TRUE(at);
    EXPECT_LT(at->y, pl::Input::screenHeight() * 0.25f);

    struct Case { float deflection; int hold; };
    for (Case c : {Case{1.f, 30}, Case{-0.5f, 10}}) {
        SCOPED_TRACE(c.deflection);
        probe->pitchPixels = 0;
        const int upsBefore = probe->ups;
        bot().TiltLever(T("Console/Lever"), c.deflection, c.hold);
        // Still held after the tilt and part of the hold.
        Frames(1 + PlayBot::kTiltFrames + c.hold / 2);
        EXPECT_TRUE(bot().pressed());
        EXPECT_EQ(probe->ups, upsBefore);
        ASSERT_TRUE(RunBot());
        Frame();
        EXPECT_EQ(probe->pressed, "Lever");
        EXPECT_NEAR(probe->pitchPixels, c.deflection * PlayBot::kFullTiltPixels, 0.5f);
        EXPECT_EQ(probe->ups, upsBefore + 1);
    }
}

TEST_F(PlayBotTest, APressOnSomethingOffScreenSkipsTheWholeGesture) {
    T("Sucker")->SetPosition({0, 0, -20});  // behind the camera
    bot().DragRopeEnd(T("Sucker"), T("TargetA"));
    bot().Tap(T("Console/Lever"));
    ASSERT_TRUE(RunBot());
    Frame();
    EXPECT_EQ(bot().missed(), 1);
    // The drag was never pressed; the tap that followed still ran.
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->pressed, "Lever");
}

// Balancing pulls the lever of whichever end hangs lower, towards the player (shortening its
// rope), and leaves the levers alone once the ends are level.
TEST_F(PlayBotTest, BalancingShortensTheRopeOfTheLowerEndUntilTheEndsAreLevel) {
    LevelBot player(bot());
    const std::vector<pl::Transform*> levers{T("Console/Lever"), T("Console/Lever2")};
    struct Case { float yA, yB; const char* lever; };
    for (Case c : {Case{1.5f, -1.5f, "Lever2"}, Case{-1.f, 0.5f, "Lever"}}) {
        SCOPED_TRACE(c.lever);
        T("TargetA")->SetPosition({2, c.yA, 0.5f});
        T("TargetB")->SetPosition({2, c.yB, 0.5f});
        probe->pressed.clear();
        probe->pitchPixels = 0;
        player.Balance({T("TargetA"), T("TargetB")}, levers);
        player.Tick();  // decides and presses
        player.StopBalancing();
        pl::Input::BeginFrame();
        app_.Frame(kSceneFrameTime);
        for (int i = 0; i < 200 && !bot().Idle(); ++i) {
            player.Tick();
            pl::Input::BeginFrame();
            app_.Frame(kSceneFrameTime);
        }
        Frame();
        EXPECT_EQ(probe->pressed, c.lever);
        EXPECT_NEAR(probe->pitchPixels, LevelBot::kShorten * PlayBot::kFullTiltPixels, 0.5f);
    }
    // Level ends: no press at all.
    T("TargetA")->SetPosition({2, 1.5f, 0.5f});
    T("TargetB")->SetPosition({-2, 1.5f, 0.5f});
    const int downs = probe->downs;
    player.Balance({T("TargetA"), T("TargetB")}, levers);
    for (int i = 0; i < 3 * LevelBot::kSettleFrames; ++i) {
        player.Tick();
        pl::Input::BeginFrame();
        app_.Frame(kSceneFrameTime);
    }
    EXPECT_EQ(probe->downs, downs);
}

}  // namespace
}  // namespace plumbline::test
