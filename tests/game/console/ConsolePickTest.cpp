// Levers and the push button are picked the way touch input picks them: a ray from the
// console's own camera through the screen point where the player sees them.
#include <gtest/gtest.h>

#include "GameRegistry.h"
#include "GameTestSupport.h"
#include "app/App.h"
#include "input/Input.h"
#include "level/components/OptionFloor.h"
#include "physics/PhysicsSystem.h"
#include "render/Camera.h"
#include "scene/Layers.h"

namespace plumbline::test {
namespace {

// Each pass boots a whole headless app, loads one console template and sends every control through
// a round trip: world position to screen point, then a ray back from that point into the physics
// scene.
TEST(ConsolePick, EveryControlIsHitThroughTheConsoleCameraWhereItIsSeen) {
    for (const char* kind : {"OptionFloor", "OptionFloor_360"}) {
        SCOPED_TRACE(kind);
        ScratchDir dir;
        pl::App app("Plumbline", "test");
        pl::AppOptions o;
        o.headless = true;
        o.dataDir = dir.path().string();
        app.SetOptions(o);
        RegisterGame();
        std::string err;
        ASSERT_TRUE(app.Boot(err)) << err;
        const std::string scene = std::string("objects:\n  - template: Console/") + kind + "\n";
        ASSERT_EQ(app.world().LoadSceneFromText(scene, "pick.yaml", "Pick"), std::nullopt);
        pl::Input::BeginFrame();
        app.Frame(1.f / 60.f);
        OptionFloor* floor = OptionFloor::Instance();
        ASSERT_NE(floor, nullptr);
        pl::Camera* cam = floor->OptionCamera();
        ASSERT_NE(cam, nullptr);
        auto* physics = pl::PhysicsSystem::Current();
        ASSERT_NE(physics, nullptr);
        // Only the console's layer is tested, so a collider on another layer can neither block the
        // ray nor stand in for a control.
        const uint32_t mask = 1u << pl::Layers::NameToLayer("OptionFloor");
        // Screen y grows upwards here and rect.w is the viewport's height as a share of the
        // screen: a share of 0.32 on a 960 pixel screen puts the top of the band at 307.2.
        const float bandTop = pl::Input::screenHeight() * cam->rect.w;

        std::vector<pl::Transform*> controls;
        for (const auto& lever : floor->optionSelectTransList) controls.push_back(lever.Get());
        // The button belongs to the stick console, so it is expected to be hit only while that
        // console is active.
        if (floor->transParent_360->gameObject().activeInHierarchy()) controls.push_back(floor->buttonTrans.Get());
        // With an empty list the loop below would pass without checking anything.
        ASSERT_FALSE(controls.empty());
        for (pl::Transform* control : controls) {
            SCOPED_TRACE(control->gameObject().name());
            // The middle of the control's model: its first model part, or itself for the button.
            pl::Transform* part = control->childCount() > 1 ? control->GetChild(1) : control;
            const pl::Vec3 screen = cam->WorldToScreenPoint(part->position());
            // A positive z means the point lies in front of the camera; x and y alone could look
            // valid for a point behind it.
            EXPECT_GT(screen.z, 0.f);
            EXPECT_GT(screen.x, 0.f);
            EXPECT_LT(screen.x, pl::Input::screenWidth());
            EXPECT_GT(screen.y, 0.f);
            EXPECT_LT(screen.y, bandTop) << "seen inside the console's band";
            auto hit = physics->Raycast(cam->ScreenPointToRay({screen.x, screen.y}), 100, mask);
            ASSERT_TRUE(hit);
            // The hit must report the control itself and not the model part aimed at, because
            // GetOptionIndex answers -1 for a lever's child.
            EXPECT_EQ(hit->transform, control);
        }
        app.world().Clear();
    }
}

}  // namespace
}  // namespace plumbline::test
