// Renders the sample frame into a 540x960 window and looks at the pixels where each feature
// must show. The frame is saved to <build>/test-output/render/frame.png for a human look.
#include <gtest/gtest.h>

#include <unistd.h>

#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>

#include "GlWindow.h"
#include "SampleScene.h"
#include "render/Screenshot.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 540, kH = 960;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class RenderFrameTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = GlWindow::Create({}, &error).release();
        if (!window_) {
            skipReason_ = "no GL 3.3 core context: " + error;
            return;
        }
        scene_ = SampleScene::Create(kW, kH, &error).release();
        if (!scene_) {
            skipReason_ = "sample scene: " + error;
            return;
        }
        scene_->Draw();
        glFinish();
        frame_ = new Image(Screenshot::Capture(kW, kH));
        const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render";
        fs::create_directories(dir);
        // Each test of this suite runs in its own process and saves the frame: every process
        // reads back its own file, and frame.png (kept to be looked at) is replaced atomically.
        const std::string own = "frame." + std::to_string(::getpid());
        framePath_ = (dir / (own + ".png")).string();
        Screenshot::Save(framePath_, kW, kH);
        std::error_code ec;
        fs::copy_file(framePath_, dir / (own + ".tmp"), fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(dir / (own + ".tmp"), dir / "frame.png", ec);
        glError_ = glGetError();
    }
    static void TearDownTestSuite() {
        if (!framePath_.empty()) {
            std::error_code ec;
            fs::remove(framePath_, ec);
        }
        delete frame_;
        delete scene_;
        delete window_;
        frame_ = nullptr;
        scene_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!frame_) GTEST_SKIP() << skipReason_;
    }

    static Color At(int x, int y) { return frame_->Pixel(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1)); }
    static Color At(const Vec2& p) { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Mean colour of the (2r+1)^2 pixels around a point.
    static Color Mean(const Vec2& p, int r = 2) {
        Color m{0, 0, 0, 0};
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx, ++n) {
                const Color c = At(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                m.r += c.r;
                m.g += c.g;
                m.b += c.b;
            }
        return {m.r / n, m.g / n, m.b / n, 1.f};
    }
    static Vec2 Project(const Vec3& world) { return Vec2(scene_->mainCamera().WorldToScreenPoint(world, kW, kH)); }
    static const SampleLayout& L() { return scene_->layout(); }

    static inline GlWindow* window_ = nullptr;
    static inline SampleScene* scene_ = nullptr;
    static inline Image* frame_ = nullptr;
    static inline std::string skipReason_, framePath_;
    static inline unsigned glError_ = 0;
};

TEST_F(RenderFrameTest, DrawsWithoutGlErrors) { EXPECT_EQ(glError_, static_cast<unsigned>(GL_NO_ERROR)); }

TEST_F(RenderFrameTest, BoxShadowIsDarkerThanLitGround) {
    const Color shadow = Mean(Project(L().shadowPoint));
    const Color lit = Mean(Project(L().litPoint));
    EXPECT_LT(Luma(shadow), 0.7f * Luma(lit)) << "shadow " << Luma(shadow) << " lit " << Luma(lit);
    // Both are the grey ground (the shadow tinted by the sky's ambient), not the orange box.
    EXPECT_NEAR(lit.r, lit.g, 0.05f);
    EXPECT_LT(lit.r, 0.98f);  // not blown out, or the comparison means little
    EXPECT_GE(shadow.b, shadow.r);
}

TEST_F(RenderFrameTest, SemiTransparentSphereBlendsWithTheSkyBehindIt) {
    const Color c = Mean(Project(L().transparentCentre));
    const Color sky = L().skyColor;
    // Red from the sphere, blue from the sky behind; neither alone.
    EXPECT_GT(c.r, sky.r + 0.2f);
    EXPECT_GT(c.b, 0.2f);
    EXPECT_LT(c.b, sky.b - 0.2f);
    // The sky beside it is untouched.
    const Vec2 beside = Project(L().transparentCentre + Vec3(1.2f, 0.f, 0.f));
    EXPECT_NEAR(At(beside).b, sky.b, 0.05f);
}

TEST_F(RenderFrameTest, OutlinedSphereHasADarkRimAllAround) {
    const RenderCamera& cam = scene_->mainCamera();
    const Vec2 centre = Project(L().outlinedCentre);
    const float radius = glm::distance(centre, Project(L().outlinedCentre + cam.Right() * L().outlinedRadius));
    const float outline = L().outlineWidth * scene_->renderer().settings().outlineWidthScale * kH;
    ASSERT_GT(outline, 3.f);
    const Color inside = At(centre);
    EXPECT_GT(inside.g, inside.r);
    EXPECT_GT(inside.g, inside.b);
    for (int k = 0; k < 8; ++k) {
        const float a = glm::radians(45.f * k);
        const Vec2 rim = centre + Vec2(std::cos(a), std::sin(a)) * (radius + outline * 0.5f);
        const Color c = At(rim);
        EXPECT_LT(std::max({c.r, c.g, c.b}), 0.15f)
            << "rim at " << 45 * k << " degrees: " << c.r << "," << c.g << "," << c.b;
        // Past the rim there is something else again.
        const Color past = At(centre + Vec2(std::cos(a), std::sin(a)) * (radius + outline + 4.f));
        EXPECT_GT(std::max({past.r, past.g, past.b}), 0.3f) << "beyond the rim at " << 45 * k;
    }
}

TEST_F(RenderFrameTest, BarIsFilledFromTheLeftUpToThirtyPercent) {
    const Rect& bar = L().barRect;
    const int y = static_cast<int>(bar.y + bar.height / 2);
    auto isFill = [&](int x) {
        const Color c = At(x, y);
        return c.g > 0.7f && c.r < 0.3f;
    };
    int lastFill = -1;
    for (int x = static_cast<int>(bar.x) + 1; x < static_cast<int>(bar.x + bar.width) - 1; ++x)
        if (isFill(x)) lastFill = x;
    EXPECT_NEAR(lastFill - bar.x, bar.width * L().barFill, 2.f);
    EXPECT_TRUE(isFill(static_cast<int>(bar.x + 2)));
    const Color track = At(static_cast<int>(bar.x + bar.width * 0.6f), y);
    EXPECT_NEAR(track.g, L().barTrackColor.g, 0.03f);
}

TEST_F(RenderFrameTest, EnglishAndChineseTextShowInTheirBoxes) {
    for (const Rect* box : {&L().englishRect, &L().chineseRect}) {
        SCOPED_TRACE(box == &L().englishRect ? "english" : "chinese");
        int bright = 0;
        float minX = 1e9f, maxX = -1e9f;
        for (int y = static_cast<int>(box->y); y < static_cast<int>(box->y + box->height); ++y)
            for (int x = static_cast<int>(box->x); x < static_cast<int>(box->x + box->width); ++x)
                if (Luma(At(x, y)) > 0.5f) {
                    ++bright;
                    minX = std::min(minX, static_cast<float>(x));
                    maxX = std::max(maxX, static_cast<float>(x));
                }
        EXPECT_GT(bright, 400);
        // Centred text: the ink is centred in the box and well inside it.
        EXPECT_NEAR((minX + maxX) / 2, box->x + box->width / 2, 12.f);
        EXPECT_GT(minX, box->x + 20.f);
    }
}

TEST_F(RenderFrameTest, SpriteFromTheAtlasIsTintedWithRoundedCorners) {
    const Rect& r = L().spriteRect;
    const Color mid = At(Vec2(r.x + r.width / 2, r.y + r.height / 2));
    EXPECT_NEAR(mid.r, 1.f, 0.02f);
    EXPECT_NEAR(mid.g, 0.85f, 0.02f);
    EXPECT_NEAR(mid.b, 0.2f, 0.02f);
    // The very corner is rounded off, so the scene shows through there.
    const Color corner = At(Vec2(r.x + 1, r.y + 1));
    EXPECT_FALSE(std::fabs(corner.r - 1.f) < 0.05f && std::fabs(corner.g - 0.85f) < 0.05f &&
                 std::fabs(corner.b - 0.2f) < 0.05f);
}

TEST_F(RenderFrameTest, ConsoleCameraDrawsOnlyItsLayerIntoItsInset) {
    const ViewportRect& v = L().consoleViewport;
    // Inset centre in y-down pixels.
    const Vec2 centre{(v.x + v.width / 2) * kW, (1.f - (v.y + v.height / 2)) * kH};
    const Color mid = Mean(centre);
    EXPECT_GT(mid.r, 0.9f);
    EXPECT_LT(mid.g, 0.1f);
    EXPECT_GT(mid.b, 0.9f);
    // Depth-only clear: around its box the main view is still there.
    const Color edge = At(Vec2((v.x + 0.01f) * kW, (1.f - (v.y + 0.01f)) * kH));
    EXPECT_FALSE(edge.r > 0.9f && edge.g < 0.1f && edge.b > 0.9f);
    // The main camera does not draw the console layer.
    const Color hidden = Mean(Project(L().hiddenBoxCentre));
    EXPECT_FALSE(hidden.r > 0.9f && hidden.g < 0.1f && hidden.b > 0.9f);
}

TEST_F(RenderFrameTest, TextInTheSceneShowsAboveItsAnchor) {
    const Vec2 anchor = Project(L().sceneTextAnchor);
    int yellow = 0;
    for (int y = static_cast<int>(anchor.y) - 40; y < static_cast<int>(anchor.y); ++y)
        for (int x = static_cast<int>(anchor.x) - 80; x < static_cast<int>(anchor.x) + 80; ++x) {
            const Color c = At(x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ++yellow;
        }
    EXPECT_GT(yellow, 100);
}

TEST_F(RenderFrameTest, SavedScreenshotHasTheTopRowOnTop) {
    auto saved = Image::Load(framePath_);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), kW);
    ASSERT_EQ(saved->height(), kH);
    // The sprite sits near the top-left of the screen.
    const Rect& r = L().spriteRect;
    const Color c = saved->Pixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    EXPECT_NEAR(c.g, 0.85f, 0.02f);
    EXPECT_NEAR(c.b, 0.2f, 0.02f);
    EXPECT_EQ(saved->Pixel(0, 0).a, 1.f);
}

}  // namespace
}  // namespace pl
