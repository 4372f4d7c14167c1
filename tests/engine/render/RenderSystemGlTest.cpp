// A scene from data drawn through the render system into a real window.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>

#include "GlWindow.h"
#include "render/Camera.h"
#include "render/RenderComponents.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "render/Screenshot.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace pl {
namespace {

constexpr int kW = 540, kH = 960;

// One frame of `w` drawn by a render system of its own at kW x kH, read back.
void DrawFrame(World& w, Image& frame) {
    Screen::SetSize(kW, kH);
    RenderSystem system(w);
    system.Render();
    ASSERT_TRUE(system.renderer()) << "renderer failed to start";
    glFinish();
    frame = Screenshot::Capture(kW, kH);
    EXPECT_EQ(glGetError(), static_cast<unsigned>(GL_NO_ERROR));
}

// The pixel a world point lands on through the main camera: screen points are y up, the image y down.
Color PixelAt(const Image& frame, const Vec3& world) {
    const Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return frame.Pixel(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
}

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
  - name: Picture
    position: [0, -2.2, 0]
    rotation: [-90, 0, 0]
    scale: [1.5, 1.5, 1.5]
    components:
      - MeshRenderer: {primitive: Plane, unlit: true, texture: red_over_blue}
)";

// A 2x2 texture: red top row, blue bottom row.
void WriteTexture(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Textures");
    Image img(2, 2, {0.f, 0.f, 1.f, 1.f});
    for (int x = 0; x < 2; ++x) {
        uint8_t* p = img.At(x, 0);
        p[0] = 255;
        p[2] = 0;
    }
    img.SavePng(dir / "Textures" / "red_over_blue.png");
}

TEST(RenderSystemGl, DrawsOnlyActiveEnabledObjectsThroughTheMainCamera) {
    std::string error;
    auto window = GlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no GL 3.3 core context: " << error;
    RegisterRenderComponents();
    const auto root = std::filesystem::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render" / "gl_system";
    WriteTexture(root);
    Resources::SetRoots({root.string()});
    World w;
    World::SetCurrent(&w);
    ASSERT_EQ(w.LoadSceneFromText(kScene, "gl.yaml", "Gl"), std::nullopt);
    {
        Image frame;
        ASSERT_NO_FATAL_FAILURE(DrawFrame(w, frame));
        const Camera& cam = *Camera::main();
        auto pixel = [&](const Vec3& world) { return PixelAt(frame, world); };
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
        // The picture reads upright: its top half shows the texture's top row.
        const Color upper = pixel({0.f, -2.2f + 0.4f, 0.f}), lower = pixel({0.f, -2.2f - 0.4f, 0.f});
        EXPECT_GT(upper.r, upper.b);
        EXPECT_GT(lower.b, lower.r);
    }
    w.Clear();
    World::SetCurrent(nullptr);
    Resources::SetRoots({});
}

// An overlay behind a wall is drawn over it; the same mesh without the flag stays hidden. Two
// overlays draw back to front, so the nearer one shows where they overlap.
TEST(RenderSystemGl, OverlaysDrawOverWhatHidesThem) {
    std::string error;
    auto window = GlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no GL 3.3 core context: " << error;
    RegisterRenderComponents();
    World w;
    World::SetCurrent(&w);
    ASSERT_EQ(w.LoadSceneFromText(R"(
objects:
  - name: Cam
    tag: MainCamera
    position: [0, 0, -6]
    components:
      - Camera: {backgroundColor: [0, 0, 0, 1]}
  - name: Wall
    components:
      - MeshRenderer: {primitive: Box, size: [6, 3, 0.2], color: [1, 1, 1, 1], unlit: true}
  - name: Hidden
    position: [-1.5, 0, 2]
    components:
      - MeshRenderer: {primitive: Box, size: [0.6, 0.6, 0.1], color: [1, 0, 0, 1], unlit: true}
  - name: Far
    position: [1.5, 0, 2]
    components:
      - MeshRenderer: {primitive: Box, size: [0.8, 0.8, 0.1], color: [0, 1, 0, 1], unlit: true, overlay: true}
  - name: Near
    position: [1.5, 0, 1.9]
    components:
      - MeshRenderer: {primitive: Box, size: [0.3, 0.3, 0.05], color: [0, 0, 1, 1], unlit: true, overlay: true}
)", "overlay.yaml", "Overlay"),
              std::nullopt);
    {
        Image frame;
        ASSERT_NO_FATAL_FAILURE(DrawFrame(w, frame));
        auto pixel = [&](const Vec3& world) { return PixelAt(frame, world); };
        EXPECT_EQ(pixel({-1.5f, 0.f, 2.f}), (Color{1.f, 1.f, 1.f, 1.f})) << "a plain mesh behind the wall is hidden";
        EXPECT_EQ(pixel({1.5f, 0.35f, 2.f}), (Color{0.f, 1.f, 0.f, 1.f})) << "the overlay shows over the wall";
        EXPECT_EQ(pixel({1.5f, 0.f, 1.9f}), (Color{0.f, 0.f, 1.f, 1.f})) << "the nearer overlay is drawn last";
    }
    w.Clear();
    World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace pl
