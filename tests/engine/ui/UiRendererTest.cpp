// The UI renderer leaves out triangles clear at every corner (they would blend to nothing) and
// draws the rest as before: a half-clear triangle, and an opaque quad after a clear one.
// Skips without a GL 3.3 core context.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "GlWindow.h"
#include "render/Screenshot.h"
#include "render/ShaderSource.h"
#include "render/Texture.h"
#include "ui/UiDrawList.h"
#include "ui/UiRenderer.h"

namespace pl {
namespace {

constexpr int kW = 540, kH = 960;

// An axis-aligned quad (screen pixels, origin bottom-left) as two triangles of one colour.
void AddQuad(UiDrawList& list, const Texture* texture, Rect r, uint32_t color) {
    SpriteVertex* v = list.Append(nullptr, texture, 6);
    const Vec3 a{r.x, r.y, 0.f}, b{r.x + r.width, r.y, 0.f}, c{r.x + r.width, r.y + r.height, 0.f},
        d{r.x, r.y + r.height, 0.f};
    const Vec3 corners[6] = {a, b, c, a, c, d};
    for (int i = 0; i < 6; ++i) v[i] = {corners[i], {0.f, 0.f}, color};
}

TEST(UiRendererTest, ClearTrianglesAreLeftOutAndTheRestDrawn) {
    std::string error;
    auto window = GlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no GL 3.3 core context: " << error;
    auto renderer = UiRenderer::Create(ShaderTarget::Desktop330, &error);
    ASSERT_TRUE(renderer) << error;
    Texture other(1, 1, Texture::Format::Rgba8, TextureOptions{false, false, false});
    std::fill_n(other.pixels(), 4, uint8_t{255});
    other.MarkDirty();

    UiDrawList list;
    AddQuad(list, nullptr, {0, 0, kW, kH}, 0x00FFFFFFu);  // a faded full-screen backdrop
    AddQuad(list, &other, {100, 100, 100, 100}, 0xFF0000FFu);  // opaque red
    // A quad whose corners fade from clear to opaque green: both triangles touch a visible corner.
    SpriteVertex* v = list.Append(nullptr, nullptr, 6);
    const Vec3 p[6] = {{300, 100, 0}, {400, 100, 0}, {400, 200, 0}, {300, 100, 0}, {400, 200, 0}, {300, 200, 0}};
    const uint32_t alphaOf[6] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF};
    for (int i = 0; i < 6; ++i) v[i] = {p[i], {0.f, 0.f}, 0x0000FF00u | (alphaOf[i] << 24)};

    glViewport(0, 0, kW, kH);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Draw(list, kW, kH);
    // The clear backdrop made no batch of its own: the red quad's texture and the plain one.
    EXPECT_EQ(renderer->lastDrawCalls(), 2);

    const Image frame = Screenshot::Capture(kW, kH);
    auto at = [&](int x, int y) { return frame.Pixel(x, kH - 1 - y); };
    EXPECT_GT(at(150, 150).r, 0.95f);
    EXPECT_LT(at(150, 150).g, 0.05f);
    EXPECT_GT(at(390, 190).g, 0.7f) << "the half-clear quad's opaque corner";
    EXPECT_LT(at(20, 20).r + at(20, 20).g + at(20, 20).b, 0.01f) << "the clear backdrop changed the screen";

    // With every triangle clear nothing is drawn at all.
    UiDrawList clear;
    AddQuad(clear, nullptr, {0, 0, kW, kH}, 0x00FFFFFFu);
    renderer->Draw(clear, kW, kH);
    EXPECT_EQ(renderer->lastDrawCalls(), 0);
}

}  // namespace
}  // namespace pl
