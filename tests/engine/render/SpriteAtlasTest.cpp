/*
 * Loads sprite atlases and cached textures from real files and checks the sprites, error texts and
 * pixels that come back. The hand-written cases use WriteAtlas to put a white page and a YAML
 * index into Dir(), then pass the index to SpriteAtlas::Load. Two tests read atlases generated by
 * the build, so those must exist before the tests run. The decode and live-texture counters are
 * static, so they are compared with a value taken beforehand, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "render/Image.h"
#include "render/SpriteAtlas.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

fs::path Dir() {
    // The tests that write files share this directory and leave their files in it, so each needs
    // file names of its own.
    auto d = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render" / "atlas";
    fs::create_directories(d);
    return d;
}

// A 32x16 page and an index with the given sprite lines.
fs::path WriteAtlas(const std::string& name, const std::string& sprites, const std::string& pageSize = "[32, 16]") {
    Image(32, 16, {1, 1, 1, 1}).SavePng(Dir() / (name + "_0.png"));
    const fs::path index = Dir() / (name + ".atlas.yaml");
    std::ofstream(index) << "atlas: " << name << "\npages:\n  - {file: " << name << "_0.png, size: " << pageSize
                         << "}\nsprites:\n"
                         << sprites;
    return index;
}

TEST(SpriteAtlas, FindsSpritesWithTheirUvRects) {
    const fs::path index = WriteAtlas("good",
                                      "  - {name: a, page: 0, rect: [0, 0, 16, 8]}\n"
                                      "  - {name: b, rect: [16, 8, 16, 8], border: [1, 2, 3, 4], pivot: [0, 1]}\n");
    std::string error;
    auto atlas = SpriteAtlas::Load(index, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->name(), "good");
    EXPECT_EQ(atlas->size(), 2u);
    const Sprite* a = atlas->Find("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, Vec2(16.f, 8.f));
    // (u left, v bottom, u right, v top): the top-left sprite's top edge is v = 0.
    EXPECT_EQ(a->uv, Vec4(0.f, 0.5f, 0.5f, 0.f));
    const Sprite* b = atlas->Find("b");
    ASSERT_TRUE(b);
    // Rect [16, 8, 16, 8] on the 32x16 page: u runs from 16/32 to 32/32, v from 16/16 at the
    // bottom edge to 8/16 at the top.
    EXPECT_EQ(b->uv, Vec4(0.5f, 1.f, 1.f, 0.5f));
    EXPECT_EQ(b->border, Vec4(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(b->pivot, Vec2(0.f, 1.f));
    // b names no page, so sharing a's texture shows that the page defaults to 0.
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(atlas->Find("c"), nullptr);
}

TEST(SpriteAtlas, BadIndexesAreReportedWithFileLineAndReason) {
    struct Case {
        const char* label;
        std::string sprites;
        std::string pageSize;
        std::string expect;  // part of the message
        int line;            // 0: no line expected
    };
    const Case cases[] = {
        {"outside", "  - {name: a, rect: [20, 0, 16, 8]}\n", "[32, 16]",
         "sprite 'a': rect [20, 0, 16, 8] lies outside page 0 (32x16)", 5},
        {"duplicate", "  - {name: a, rect: [0, 0, 1, 1]}\n  - {name: a, rect: [0, 0, 1, 1]}\n", "[32, 16]",
         "sprite 'a' is listed twice", 6},
        {"nopage", "  - {name: a, page: 2, rect: [0, 0, 1, 1]}\n", "[32, 16]", "page 2 does not exist", 5},
        {"norect", "  - {name: a}\n", "[32, 16]", "sprite 'a' needs 'rect'", 5},
        {"shortrect", "  - {name: a, rect: [0, 0, 1]}\n", "[32, 16]", "'rect' must be a list of 4 numbers", 5},
        {"notnumber", "  - {name: a, rect: [0, x, 1, 1]}\n", "[32, 16]", "'rect' item 2 is not a number", 5},
        {"pagesize", "  - {name: a, rect: [0, 0, 1, 1]}\n", "[64, 16]", "the index says 64x16", 3},
        {"halfsize", "  - {name: a, rect: [0, 0, 1, 1]}\n", "[32, 16], half: halfsize_half.png",
         "halfsize_half.png is 16x16, half of 32x16 is 16x8", 3},
        {"smoothword", "  - {name: a, rect: [0, 0, 1, 1], smooth: maybe}\n", "[32, 16]",
         "sprite 'a': 'smooth' must be true or false", 5},
        {"halfmissing", "  - {name: a, rect: [0, 0, 1, 1]}\n", "[32, 16], half: nothere.png", "nothere.png", 3},
    };
    // The halfsize case needs its half page on disk, or it would fail as a missing file instead.
    // 16x16 has the right width but not the height of 8.
    Image(16, 16).SavePng(Dir() / "halfsize_half.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path index = WriteAtlas(c.label, c.sprites, c.pageSize);
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Load(index, &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_NE(error.find(index.string() + ":" + std::to_string(c.line) + ":"), std::string::npos) << error;
    }
}

TEST(SpriteAtlas, MissingFilesAndBrokenYamlAreReported) {
    std::string error;
    EXPECT_FALSE(SpriteAtlas::Load(Dir() / "nothing.atlas.yaml", &error));
    EXPECT_NE(error.find("nothing.atlas.yaml: cannot be read"), std::string::npos) << error;

    const fs::path index = Dir() / "nopng.atlas.yaml";
    std::ofstream(index) << "pages:\n  - {file: gone.png}\nsprites: []\n";
    EXPECT_FALSE(SpriteAtlas::Load(index, &error));
    EXPECT_NE(error.find("gone.png"), std::string::npos) << error;

    // The bracket is never closed, so parsing fails before there is a page or sprite to blame; the
    // message must still name the file.
    const fs::path broken = Dir() / "broken.atlas.yaml";
    std::ofstream(broken) << "pages: [\n";
    EXPECT_FALSE(SpriteAtlas::Load(broken, &error));
    EXPECT_NE(error.find("broken.atlas.yaml:"), std::string::npos) << error;
}

// The packer's output for assets/UI/Common, built from SVG at build time.
TEST(SpriteAtlas, CommonAtlasFromTheSvgsHasEverySpriteAtItsNaturalSize) {
    const fs::path index = fs::path(PLUMBLINE_GENERATED_ASSET_DIR) / "UI" / "Common.atlas.yaml";
    std::string error;
    auto atlas = SpriteAtlas::Load(index, &error);
    ASSERT_TRUE(atlas) << error;
    struct Expect {
        const char* name;
        Vec2 size;
    };
    for (const Expect& e : {Expect{"rounded_rect", {64, 64}}, Expect{"circle", {64, 64}}, Expect{"button", {160, 64}},
                            Expect{"white", {8, 8}}}) {
        SCOPED_TRACE(e.name);
        const Sprite* s = atlas->Find(e.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size, e.size);
    }
    // No two sprites share pixels.
    const auto names = atlas->Names();
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            const Sprite &a = *atlas->Find(names[i]), &b = *atlas->Find(names[j]);
            if (a.texture != b.texture) continue;
            const Rect &p = a.pixelRect, &q = b.pixelRect;
            // Two rects are apart when one ends before the other starts on either axis. Touching
            // edges pass: p.x = 0 with width 64 and q.x = 64 do not overlap.
            EXPECT_TRUE(p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y)
                << names[i] << " overlaps " << names[j];
        }
    // The rounded rect is opaque white in the middle and clear in its rounded-off corner.
    const Sprite& rr = *atlas->Find("rounded_rect");
    // The sprite's pixelRect is looked up in page 0, so the checks below need the packer to have
    // put rounded_rect there.
    auto page = Image::Load(index.parent_path() / "Common_0.png");
    ASSERT_TRUE(page);
    const int x = static_cast<int>(rr.pixelRect.x), y = static_cast<int>(rr.pixelRect.y);
    EXPECT_EQ(page->Pixel(x + 32, y + 32), (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_LT(page->Pixel(x, y).a, 0.1f);
    EXPECT_EQ(page->Pixel(x + 32, y).a, 1.f);  // the straight top edge reaches the border
}

// Every generated page is packed for loading and also written as PNG: both hold the same pixels,
// and opening the atlas decodes none of them.
TEST(SpriteAtlas, GeneratedPackedPagesHoldThePixelsOfTheirPngs) {
    const fs::path dir = fs::path(PLUMBLINE_GENERATED_ASSET_DIR) / "UI";
    int pages = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string file = e.path().filename().string();
        if (!file.ends_with(".atlas.yaml")) continue;
        SCOPED_TRACE(file);
        // Taken before Load so that only decodes caused by opening the atlas count; the
        // Image::Load calls come after the comparison.
        const int before = Image::DecodeCount();
        std::string error;
        auto atlas = SpriteAtlas::Load(e.path(), &error);
        ASSERT_TRUE(atlas) << error;
        EXPECT_EQ(Image::DecodeCount(), before);
        for (int i = 0; i < atlas->pageCount(); ++i) {
            const fs::path packed = atlas->page(i)->source();
            ASSERT_TRUE(packed.string().ends_with(Image::kPackedExtension)) << packed;
            fs::path png = packed;
            // Cuts the packed extension by its own length, since replace_extension would cut only
            // from the last dot.
            png.replace_filename(packed.filename().string().substr(
                                     0, packed.filename().string().size() - std::string(Image::kPackedExtension).size()) +
                                 ".png");
            auto a = Image::Load(packed, &error);
            auto b = Image::Load(png, &error);
            ASSERT_TRUE(a && b) << error;
            // memcmp reads the byte count of a, four bytes a pixel, from both buffers, so equal
            // dimensions must be settled first.
            ASSERT_EQ(a->width(), b->width());
            ASSERT_EQ(a->height(), b->height());
            EXPECT_EQ(std::memcmp(a->data(), b->data(), static_cast<size_t>(a->width()) * a->height() * 4), 0);
            // Its half-size page is the full page halved, so a half-scale UI draws the same art.
            auto half = Image::Load(atlas->page(i)->halfSource(), &error);
            ASSERT_TRUE(half) << error;
            const Image want = a->Halved();
            ASSERT_EQ(half->width(), want.width());
            ASSERT_EQ(half->height(), want.height());
            EXPECT_EQ(std::memcmp(half->data(), want.data(), static_cast<size_t>(want.width()) * want.height() * 4), 0);
            ++pages;
        }
    }
    // With no atlas in the directory the loops would check nothing and still pass.
    EXPECT_GT(pages, 0);
}

// Pages are shared while held, opened anew once the file changes, and freed when let go; a
// file's texture decodes only when its pixels are asked for.
TEST(TextureCache, SharesAFileWhileHeldAndReopensAChangedOne) {
    const fs::path path = Dir() / "cached.png";
    ASSERT_TRUE(Image(4, 2, {1, 0, 0, 1}).SavePng(path));
    const size_t live = TextureCache::LiveCount();
    const int decodes = Image::DecodeCount();
    auto a = TextureCache::Get(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(TextureCache::Get(path), a);
    EXPECT_EQ(TextureCache::LiveCount(), live + 1);
    // Asking for the width must not cause a decode, so it comes before the two checks that none
    // has happened.
    EXPECT_EQ(a->width(), 4);
    EXPECT_FALSE(a->holdsPixels());
    EXPECT_EQ(Image::DecodeCount(), decodes);
    EXPECT_EQ(a->pixels()[0], 255);  // red, decoded on demand
    EXPECT_EQ(Image::DecodeCount(), decodes + 1);

    // Other options are another texture of the same file.
    TextureOptions repeat;
    repeat.repeat = true;
    // Nothing keeps this texture past the statement, so it does not add to the live count compared
    // at the end.
    EXPECT_NE(TextureCache::Get(path, repeat), a);

    ASSERT_TRUE(Image(8, 2, {0, 1, 0, 1}).SavePng(path));  // a different size, so a different file
    auto b = TextureCache::Get(path);
    ASSERT_TRUE(b);
    // a is still held here, so this shows that a changed file wins over a live texture of the old
    // one.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->width(), 8);
    EXPECT_EQ(b->pixels()[1], 255);  // green

    a.reset();
    b.reset();
    EXPECT_EQ(TextureCache::LiveCount(), live);
}

}  // namespace
}  // namespace pl
