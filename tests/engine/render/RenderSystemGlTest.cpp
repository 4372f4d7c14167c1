// A scene from data drawn through the render system into a real window.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "GlWindow.h"
#include "render/Camera.h"
#include "render/RenderComponents.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "render/Screenshot.h"
#include "scene/World.h"

namespace pl {
namespace {

constexpr int kW = 540, kH = 960;

const char* kScene = R"(
objects:
  - name: Cam
    tag: MainCamera
    position: [0, 0, -6]
    components:
      - Camera: {backgroundColor: [0, 0, 0, 1]}
  - name: Sun
    rotation: [50, 30, 0]
    components: [{Light: {}}]
  - name: Red
    components:
      - MeshRenderer: {primitive: Box, color: [1, 0, 0, 1], unlit: true}
  - name: Green
    position: [-2, 0, 0]
    components:
      - MeshRenderer: {primitive: Box, color: [0, 1, 0, 1], unlit: true, enabled: false}
  - name: Branch
    active: false
    children:
      - name: Blue
        position: [2, 0, 0]
        components:
          - MeshRenderer: {primitive: Box, color: [0, 0, 1, 1], unlit: true}
  - name: Label
    position: [0, 2, 0]
    components:
      - TextMesh: {text: "HI", characterSize: 0.2, anchor: MiddleCenter, color: "#ffffffff"}
)";

TEST(RenderSystemGl, DrawsOnlyActiveEnabledObjectsThroughTheMainCamera) {
    std::string error;
    auto window = GlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no GL 3.3 core context: " << error;
    RegisterRenderComponents();
    World w;
    World::SetCurrent(&w);
    ASSERT_EQ(w.LoadSceneFromText(kScene, "gl.yaml", "Gl"), std::nullopt);
    Screen::SetSize(kW, kH);
    {
        RenderSystem system(w);
        system.Render();
        ASSERT_TRUE(system.renderer()) << "renderer failed to start";
        glFinish();
        const Image frame = Screenshot::Capture(kW, kH);
        const Camera& cam = *Camera::main();
        // Screen points from the camera are y up; the image is y down.
        auto pixel = [&](const Vec3& world) {
            const Vec3 s = cam.WorldToScreenPoint(world);
            return frame.Pixel(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
        };
        EXPECT_EQ(pixel({0.f, 0.f, 0.f}), (Color{1.f, 0.f, 0.f, 1.f}));
        EXPECT_EQ(pixel({-2.f, 0.f, 0.f}), (Color{0.f, 0.f, 0.f, 1.f}));  // disabled renderer
        EXPECT_EQ(pixel({2.f, 0.f, 0.f}), (Color{0.f, 0.f, 0.f, 1.f}));   // inactive branch
        const Vec3 label = cam.WorldToScreenPoint({0.f, 2.f, 0.f});
        int white = 0;
        for (int y = -30; y <= 30; ++y)
            for (int x = -60; x <= 60; ++x)
                if (frame.Pixel(static_cast<int>(label.x) + x, kH - 1 - static_cast<int>(label.y) + y).g > 0.8f)
                    ++white;
        EXPECT_GT(white, 50);
        EXPECT_EQ(glGetError(), static_cast<unsigned>(GL_NO_ERROR));
    }
    w.Clear();
    World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace pl
