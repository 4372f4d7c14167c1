// Draws a small canvas into a real 540 x 960 GL window and looks at the pixels: an image, a
// bar filled to 0.3, and an English and a Chinese text. Skips without a display. The frame is
// saved to <build>/test-output/ui/canvas.png for a human look.
#include <epoxy/gl.h>

#include <filesystem>
#include <string>

#include "GlWindow.h"
#include "UiTestSupport.h"
#include "render/Screenshot.h"
#include "render/Texture.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 540, kH = 960;

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class UiScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        window = GlWindow::Create({}, &error);
        if (!window) GTEST_SKIP() << "no GL 3.3 core context: " << error;
        SetScreen(kW, kH);
        drawing = std::make_unique<UiSystem>(world);
        drawing->SetScreenSize(kW, kH);
    }
    void TearDown() override {
        if (drawing) drawing->ReleaseGpu();
        drawing.reset();
        UiTest::TearDown();
        window.reset();
    }
    // Pixel at a screen point given origin bottom-left, as the UI places things.
    Color At(const Image& img, Vec2 p) const {
        return img.Pixel(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
    }
    // Share of bright pixels in a screen rect (origin bottom-left).
    float BrightShare(const Image& img, const Rect& r) const {
        int bright = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all)
                if (Luma(At(img, {static_cast<float>(x), static_cast<float>(y)})) > 0.6f) ++bright;
        return all ? static_cast<float>(bright) / all : 0.f;
    }
    Text* AddText(Canvas* c, const char* name, const char* s, Vec2 pos) {
        RectTransform* rt = MakeRect(c, name, RectTransform::kCentre, RectTransform::kCentre, RectTransform::kCentre,
                                     {800, 140}, pos);
        Text* t = rt->gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = 80;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = {1, 1, 1, 1};
        return t;
    }
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<UiSystem> drawing;  // the one that draws; `ui` stays headless
};

TEST_F(UiScreenshotTest, ImageFilledBarAndTexts) {
    Canvas* canvas = MakeCanvas();
    UiImage* bg = MakeRect(canvas, "Bg", {0, 0}, {1, 1}, RectTransform::kCentre, {0, 0})
                      ->gameObject().AddComponent<UiImage>();
    bg->color = {0.1f, 0.1f, 0.15f, 1};
    UiImage* photo = MakeImage(canvas, "Photo", {300, 300}, {0, 500});
    photo->SetSprite("white");
    ASSERT_TRUE(photo->sprite) << "the Common atlas is built";
    photo->color = {0.9f, 0.1f, 0.1f, 1};
    MakeImage(canvas, "BarBack", {800, 80})->color = {0.5f, 0.5f, 0.5f, 1};
    UiImage* fill = MakeImage(canvas, "BarFill", {800, 80});
    fill->SetSprite("white");
    fill->color = {0.1f, 0.8f, 0.2f, 1};
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.3f;
    AddText(canvas, "English", "Level 12", {0, -260});
    AddText(canvas, "Chinese", "关卡十二", {0, -460});

    drawing->Render();
    ASSERT_TRUE(drawing->drawingEnabled()) << "the sprite shader builds";
    const Image frame = Screenshot::Capture(kW, kH);
    const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "ui";
    fs::create_directories(dir);
    frame.SavePng(dir / "canvas.png");

    // At scale 0.5: the photo is centred at (270, 730), the bar spans x 70..470 at y 480, its
    // fill reaching x 190; the texts are centred at y 350 and 250.
    const Color photoPx = At(frame, {270, 730});
    EXPECT_GT(photoPx.r, 0.8f);
    EXPECT_LT(photoPx.g, 0.2f);
    const Color filled = At(frame, {100, 480}), unfilled = At(frame, {300, 480});
    EXPECT_GT(filled.g, 0.7f) << "filled part";
    EXPECT_LT(filled.r, 0.2f);
    EXPECT_NEAR(unfilled.g, 0.5f, 0.05f) << "beyond 0.3 the bar's back shows";
    EXPECT_GT(At(frame, {186, 480}).g, 0.7f) << "the fill reaches 0.3 of the bar";
    EXPECT_NEAR(At(frame, {194, 480}).g, 0.5f, 0.05f) << "and stops there";
    EXPECT_LT(Luma(At(frame, {20, 20})), 0.2f) << "background";

    // Text: a fair share of bright glyph pixels, but not a filled box.
    for (auto [name, y] : {std::pair{"English", 350.f}, std::pair{"Chinese", 250.f}}) {
        const float share = BrightShare(frame, {70, y - 30, 400, 60});
        EXPECT_GT(share, 0.02f) << name;
        EXPECT_LT(share, 0.7f) << name;
    }
    EXPECT_LT(BrightShare(frame, {70, 560, 400, 60}), 0.01f) << "nothing drawn between the bar and the photo";
}

// The 1080-wide layout drawn at 540 wide shows each sprite at half its pixels, so sprite pages go
// to the GPU at half size. A page goes up whole once a sprite with detail on it is drawn well
// beyond that: stretched over a card, or on a screen as wide as the layout, and back to half
// when a scene loads that does not need it whole. A one-colour sprite stretched over the screen
// loses nothing at half size and keeps its page half.
TEST_F(UiScreenshotTest, SpritePagesGoUpAtHalfSizeWhileNoSpriteOnThemIsDrawnLarger) {
    Canvas* canvas = MakeCanvas();
    UiImage* dim = MakeImage(canvas, "Dim", {1000, 1000});
    dim->SetSprite("white");
    UiImage* badge = MakeImage(canvas, "Badge", {64, 64}, {0, 500});
    badge->SetSprite("rounded_rect");
    UiImage* card = MakeImage(canvas, "Card", {400, 400}, {0, -500});
    card->SetSprite("main_card");
    ASSERT_TRUE(dim->sprite && badge->sprite && card->sprite) << "the Common and Main atlases are built";
    ASSERT_TRUE(dim->sprite->smooth);
    ASSERT_FALSE(badge->sprite->smooth);
    ASSERT_EQ(dim->sprite->texture, badge->sprite->texture) << "both on one page";
    ASSERT_NE(card->sprite->texture, badge->sprite->texture);
    ASSERT_EQ(badge->sprite->size, Vec2(64, 64));
    ASSERT_EQ(card->sprite->size, Vec2(400, 400));
    const Texture& common = *badge->sprite->texture;
    const Texture& main = *card->sprite->texture;
    ASSERT_FALSE(common.halfSource().empty() || main.halfSource().empty()) << "the atlas tool writes half pages";

    auto gpuWidth = [](const Texture& t) {
        t.Bind(0);
        GLint w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        return w;
    };
    auto half = [](const Texture& t) { return (t.width() + 1) / 2; };
    struct Step {
        const char* what;
        int width, height;
        float badgeSize;
        bool commonHalf, mainHalf;
        bool newScene = false;  // a scene has loaded since the step before
    };
    for (const Step& s : {Step{"sprites at their own size, 540 wide", kW, kH, 64, true, true},
                          Step{"the badge stretched to three times its size", kW, kH, 192, false, true},
                          Step{"a screen as wide as the layout", 1080, 1920, 64, false, false},
                          Step{"back to 540 wide: whole until the next scene", kW, kH, 64, false, false},
                          Step{"a scene loaded that needs neither whole", kW, kH, 64, true, true, true}}) {
        SCOPED_TRACE(s.what);
        SetScreen(s.width, s.height);
        drawing->SetScreenSize(s.width, s.height);
        RectTransform::Of(badge->gameObject()).SetSizeDelta({s.badgeSize, s.badgeSize});
        if (s.newScene) world.sceneLoaded("Next");
        drawing->Render();
        ASSERT_TRUE(drawing->drawingEnabled());
        EXPECT_EQ(gpuWidth(common), s.commonHalf ? half(common) : common.width());
        EXPECT_EQ(gpuWidth(main), s.mainHalf ? half(main) : main.width());
    }
}

}  // namespace
}  // namespace pl::test
