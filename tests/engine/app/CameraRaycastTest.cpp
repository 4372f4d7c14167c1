#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"
#include "render/Camera.h"
#include "scene/Layers.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// A camera looking down +z at two boxes that overlap on screen: a trigger target point in front
// on layer SuckerPos and a wall behind on layer Bg. Casts through the screen pick by layer.
const char* kScene = R"(
objects:
  - name: Cam
    tag: MainCamera
    components:
      - Camera: {fieldOfView: 60}
  - name: Target
    layer: SuckerPos
    position: [0, 0, 5]
    components:
      - BoxCollider: {size: [1, 1, 1], isTrigger: true}
  - name: Wall
    layer: Bg
    position: [0, 0, 9]
    components:
      - BoxCollider: {size: [10, 10, 1]}
)";

TEST(CameraRaycast, ScreenPointThroughCameraPicksByLayer) {
    fs::path dir = fs::temp_directory_path() / ("pl_ray_" + std::to_string(::getpid()));
    App app("Plumbline", "test");
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    app.SetOptions(o);
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    ASSERT_EQ(app.world().LoadSceneFromText(kScene, "ray.yaml", "Ray"), std::nullopt);
    Input::BeginFrame();
    app.Frame(1.f / 60.f);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* physics = PhysicsSystem::Current();
    ASSERT_NE(physics, nullptr);
    const Vec2 centre(Input::screenWidth() * 0.5f, Input::screenHeight() * 0.5f);
    const Ray ray = cam->ScreenPointToRay(centre);
    const uint32_t target = 1u << Layers::NameToLayer("SuckerPos");
    const uint32_t bg = 1u << Layers::NameToLayer("Bg");

    auto hitT = physics->Raycast(ray, 100, target);
    ASSERT_TRUE(hitT);
    EXPECT_EQ(hitT->transform->gameObject().name(), "Target") << "triggers can be hit";
    EXPECT_NEAR(hitT->point.z, 4.5f, 1e-3f);
    auto hitB = physics->Raycast(ray, 100, bg);
    ASSERT_TRUE(hitB);
    EXPECT_EQ(hitB->transform->gameObject().name(), "Wall") << "the mask sees through the nearer target";
    EXPECT_FALSE(physics->Raycast(ray, 6, bg)) << "the wall lies beyond 6 units";
    // A point near the top edge passes above the small target but still meets the wall.
    const Ray high = cam->ScreenPointToRay({centre.x, Input::screenHeight() * 0.95f});
    EXPECT_FALSE(physics->Raycast(high, 100, target));
    auto wallHigh = physics->Raycast(high, 100, bg);
    ASSERT_TRUE(wallHigh);
    EXPECT_GT(wallHigh->point.y, 1.f) << "screen y grows upwards";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pl
