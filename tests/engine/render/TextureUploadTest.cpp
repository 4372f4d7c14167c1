// A texture already on the GPU sends only the rows marked changed (a glyph added to a 1024 x 1024
// page must not send the whole page again), and a whole-texture mark still sends everything.
// Reads the texture back from GL; skips without a GL 3.3 core context.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "GlWindow.h"
#include "render/GlyphAtlas.h"
#include "render/Image.h"
#include "render/Texture.h"

namespace pl {
namespace {

constexpr int kSize = 64;

class TextureUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = GlWindow::Create({}, &error);
        if (!window) GTEST_SKIP() << "no GL 3.3 core context: " << error;
    }
    // Row y of an Alpha8 texture as GL holds it.
    static std::vector<uint8_t> GpuRow(const Texture& t, int y) {
        t.Bind(0);
        std::vector<uint8_t> all(static_cast<size_t>(t.width()) * t.height());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, all.data());
        return {all.begin() + static_cast<ptrdiff_t>(y) * t.width(), all.begin() + static_cast<ptrdiff_t>(y + 1) * t.width()};
    }
    static void FillRow(Texture& t, int y, uint8_t v) {
        std::fill_n(t.pixels() + static_cast<size_t>(y) * t.width(), t.width(), v);
    }
    static bool RowIs(const std::vector<uint8_t>& row, uint8_t v) {
        return std::all_of(row.begin(), row.end(), [v](uint8_t p) { return p == v; });
    }
    std::unique_ptr<GlWindow> window;
};

TEST_F(TextureUploadTest, MarkedRowsAloneAreSentAgain) {
    Texture t(kSize, kSize, Texture::Format::Alpha8);
    FillRow(t, 3, 50);
    EXPECT_TRUE(RowIs(GpuRow(t, 3), 50)) << "first bind sends everything";

    FillRow(t, 10, 200);
    FillRow(t, 11, 201);
    FillRow(t, 40, 99);  // changed but not marked: stays as GL had it
    t.MarkDirtyRows(10, 12);
    EXPECT_TRUE(RowIs(GpuRow(t, 10), 200));
    EXPECT_TRUE(RowIs(GpuRow(t, 11), 201));
    EXPECT_TRUE(RowIs(GpuRow(t, 40), 0)) << "an unmarked row was sent: the whole texture went again";
    EXPECT_TRUE(RowIs(GpuRow(t, 3), 50));

    t.MarkDirty();
    EXPECT_TRUE(RowIs(GpuRow(t, 40), 99)) << "a whole-texture mark sends every row";
}

TEST_F(TextureUploadTest, MarksBeforeOneBindJoinAndAreClamped) {
    Texture t(kSize, kSize, Texture::Format::Alpha8);
    t.Bind(0);
    EXPECT_EQ(t.dirtyRows(), (std::pair<int, int>{0, 0}));
    FillRow(t, 5, 7);
    FillRow(t, 21, 8);
    t.MarkDirtyRows(5, 6);
    t.MarkDirtyRows(20, 22);
    EXPECT_EQ(t.dirtyRows(), (std::pair<int, int>{5, 22}));
    EXPECT_TRUE(RowIs(GpuRow(t, 5), 7));
    EXPECT_TRUE(RowIs(GpuRow(t, 21), 8));

    t.MarkDirtyRows(-4, kSize + 9);
    EXPECT_EQ(t.dirtyRows(), (std::pair<int, int>{0, kSize}));
    t.Bind(0);
    t.MarkDirtyRows(30, 30);  // nothing changed: no upload pending
    EXPECT_EQ(t.dirtyRows(), (std::pair<int, int>{0, 0}));
}

TEST_F(TextureUploadTest, GlyphAddedToADrawnPageSendsItsRowsOnly) {
    GlyphAtlas atlas(kSize);
    const std::vector<uint8_t> first(8 * 8, 255), second(6 * 5, 128);
    auto a = atlas.Add(first.data(), 8, 8);
    ASSERT_TRUE(a);
    atlas.page(0).Bind(0);
    auto b = atlas.Add(second.data(), 6, 5);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->page, 0);
    EXPECT_EQ(atlas.page(0).dirtyRows(), (std::pair<int, int>{b->y, b->y + 5}));
    const std::vector<uint8_t> row = GpuRow(atlas.page(0), b->y);
    EXPECT_EQ(row[static_cast<size_t>(b->x)], 128);
    EXPECT_EQ(GpuRow(atlas.page(0), a->y)[static_cast<size_t>(a->x)], 255);
}

// A file's texture goes to GL a strip at a time from its packed file: GL holds every row, the CPU
// none once drawn; a file damaged since it was opened is drawn clear.
TEST_F(TextureUploadTest, PackedFileGoesUpWholeAndLeavesNoCpuCopy) {
    const auto dir = std::filesystem::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render" / "upload";
    std::filesystem::create_directories(dir);
    Image img(400, 300);  // 1600-byte rows: several strips
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>(255 - y);
        }
    const auto path = dir / (std::string("page") + Image::kPackedExtension);
    ASSERT_TRUE(img.SavePacked(path));
    auto readBack = [](const Texture& t) {
        t.Bind(0);
        std::vector<uint8_t> all(static_cast<size_t>(t.width()) * t.height() * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
        return all;
    };
    auto t = Texture::Load(path);
    ASSERT_TRUE(t);
    const std::vector<uint8_t> gpu = readBack(*t);
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(std::memcmp(gpu.data(), img.data(), gpu.size()), 0);

    auto damaged = Texture::Load(path);
    {
        // The second strip's byte count now runs past the file: the first strip has gone up.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        unsigned char n[4] = {};
        f.seekg(24);  // the header, then the first strip's byte count
        f.read(reinterpret_cast<char*>(n), 4);
        f.seekp(28 + (n[0] | n[1] << 8 | n[2] << 16 | n[3] << 24));
        f.write("\xff\xff\xff\x7f", 4);
    }
    const std::vector<uint8_t> clear = readBack(*damaged);
    EXPECT_TRUE(std::all_of(clear.begin(), clear.end(), [](uint8_t v) { return v == 0; }));
    EXPECT_FALSE(damaged->holdsPixels());
}

// A page with a half-size file sends that until the full size is needed, and its full file from
// the next bind on; a texture with no half file is sent whole either way.
TEST_F(TextureUploadTest, AHalfPageGoesUpUntilTheFullSizeIsNeeded) {
    const auto dir = std::filesystem::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render" / "half";
    std::filesystem::create_directories(dir);
    Image img(64, 30);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 8), p[2] = 7, p[3] = 255;
        }
    const auto full = dir / (std::string("page") + Image::kPackedExtension);
    const auto half = dir / (std::string("page") + Image::kHalfPackedExtension);
    ASSERT_TRUE(img.SavePacked(full));
    ASSERT_TRUE(img.Halved().SavePacked(half));
    auto gpu = [](const Texture& t) {
        t.Bind(0);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        Image out(w, h);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    };
    auto same = [](const Image& a, const Image& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
    };
    auto t = Texture::Load(full);
    auto plain = Texture::Load(full, {}, nullptr);
    ASSERT_TRUE(t && plain);
    ASSERT_TRUE(t->SetHalfSource(half));

    EXPECT_TRUE(same(gpu(*t), img.Halved()));
    EXPECT_EQ(t->uploadedWidth(), 32);
    EXPECT_EQ(t->width(), 64) << "the page keeps its size for its sprites' rects";
    EXPECT_TRUE(same(gpu(*plain), img));

    t->SetFullSizeNeeded(true);
    EXPECT_EQ(t->uploadedWidth(), 64);
    EXPECT_TRUE(same(gpu(*t), img));
    EXPECT_FALSE(t->holdsPixels());
    t->SetFullSizeNeeded(false);
    EXPECT_TRUE(same(gpu(*t), img.Halved())) << "and the half page again once it is not";

    std::string error;
    EXPECT_FALSE(t->SetHalfSource(full, &error));
    EXPECT_NE(error.find("is 64x30, half of 64x30 is 32x15"), std::string::npos) << error;
}

}  // namespace
}  // namespace pl
