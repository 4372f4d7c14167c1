/*
 * Packs patterned sprites with AtlasBuilder, writes the pages and index to disk, loads them
 * through SpriteAtlas and checks that each sprite comes back pixel for pixel. Page count and tight
 * page sides are checked on the packed result first, then the UVs and the repeated edges on the
 * loaded one. The sprite sets come from one table, and each set writes its own files into a
 * directory emptied once at the start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "AtlasBuilder.h"
#include "render/SpriteAtlas.h"
#include "render/Texture.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// A sprite whose every pixel differs from its neighbours' and from other sprites' pixels.
Image Pattern(int w, int h, int seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            // A step in x moves red by 7 and a step in y moves green by 5, so a sprite shifted by
            // one pixel no longer matches. Blue is the seed alone, which tells sprites apart.
            p[0] = static_cast<uint8_t>(x * 7 + seed * 31);
            p[1] = static_cast<uint8_t>(y * 5 + seed * 17);
            p[2] = static_cast<uint8_t>(seed);
            // Alpha stays between 192 and 255, so it varies too but no pixel is ever clear.
            p[3] = static_cast<uint8_t>(255 - (x + y) % 64);
        }
    return img;
}

bool SamePixel(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 4) == 0; }

// `sizes` are sprite widths and heights before extrusion; `pages` is the exact page count expected
// with sides up to `maxPage`.
struct Case {
    const char* label;
    std::vector<std::pair<int, int>> sizes;
    int maxPage;
    size_t pages;
};

std::vector<Case> Cases() {
    // With 2 extruded pixels a side, the 252 wide sprite needs 252 + 4 = 256, exactly the page
    // limit. Two 200 x 200 sprites need 204 each and cannot share a 256 page, but the 100 x 40 one
    // (104 x 44) fits under the first: 204 + 2 + 44 = 250.
    std::vector<Case> cases{
        {"one sprite", {{100, 37}}, 2048, 1},
        {"one full-width sprite", {{252, 20}, {30, 30}}, 256, 1},
        {"two pages", {{200, 200}, {200, 200}, {100, 40}}, 256, 2},
    };
    // A fixed seed, so one standard library gives the same sizes on every run.
    std::mt19937 rng(7);
    Case mixed{"mixed sizes", {}, 1024, 1};
    for (int i = 0; i < 40; ++i)
        mixed.sizes.push_back({std::uniform_int_distribution(1, 180)(rng), std::uniform_int_distribution(1, 180)(rng)});
    cases.push_back(mixed);
    return cases;
}

// Pages are cut to what they hold, yet every sprite keeps its pixels, its extruded edge and UVs
// that find those pixels on the written page.
TEST(AtlasBuilder, PagesHoldJustTheirSpritesWhosePixelsAndUvsSurvive) {
    const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "tools" / "atlas";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<Case> cases = Cases();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AtlasSettings settings;
        settings.maxPageSize = c.maxPage;
        std::vector<AtlasInput> inputs;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            inputs.push_back({"s" + std::to_string(i), Pattern(c.sizes[i].first, c.sizes[i].second, int(i))});
        // Pack consumes `inputs`, so the comparison images are copied first.
        const std::vector<AtlasInput> originals = inputs;
        std::string error;
        auto atlas = AtlasBuilder::Pack(std::move(inputs), settings, &error);
        ASSERT_TRUE(atlas) << error;
        // The checks below index by sprite, so a wrong count ends the test here.
        ASSERT_EQ(atlas->entries.size(), originals.size());
        EXPECT_EQ(atlas->pages.size(), c.pages);

        // Each page's far edges are within one alignment step of its sprites' extruded pixels.
        std::vector<std::pair<int, int>> reach(atlas->pages.size(), {0, 0});
        const int e = settings.extrude;
        for (const AtlasEntry& en : atlas->entries) {
            const Image& page = atlas->pages[static_cast<size_t>(en.page)];
            // The whole extruded border must lie on the page, not just the sprite; the pixel loop
            // at the end reads that border.
            ASSERT_GE(en.x - e, 0);
            ASSERT_GE(en.y - e, 0);
            ASSERT_LE(en.x + en.width + e, page.width());
            ASSERT_LE(en.y + en.height + e, page.height());
            auto& [rx, ry] = reach[static_cast<size_t>(en.page)];
            rx = std::max(rx, en.x + en.width + e);
            ry = std::max(ry, en.y + en.height + e);
        }
        // The page side expected for a far edge: raised to the minimum, rounded up to the
        // alignment, capped at the maximum. For the 100 x 37 sprite, the far edges 104 and 41 give
        // a 104 x 64 page.
        auto fitted = [&](int reached) {
            const int a = settings.pageAlign, v = std::max(reached, settings.minPageSize);
            return std::min(c.maxPage, (v + a - 1) / a * a);
        };
        for (size_t p = 0; p < atlas->pages.size(); ++p) {
            EXPECT_EQ(atlas->pages[p].width(), fitted(reach[p].first)) << "page " << p;
            EXPECT_EQ(atlas->pages[p].height(), fitted(reach[p].second)) << "page " << p;
        }

        // Written and read back as the engine does: the UV rect covers exactly the sprite's pixels.
        const std::string name = "case" + std::to_string(&c - cases.data());
        // The position of `c` in `cases` numbers the files, so the sets don't overwrite each
        // other's pages.
        std::vector<std::string> files, halves;
        for (size_t p = 0; p < atlas->pages.size(); ++p) {
            files.push_back(name + "_" + std::to_string(p) + Image::kPackedExtension);
            halves.push_back(name + "_" + std::to_string(p) + Image::kHalfPackedExtension);
            ASSERT_TRUE(atlas->pages[p].SavePacked(dir / files.back(), &error)) << error;
            ASSERT_TRUE(atlas->pages[p].Halved().SavePacked(dir / halves.back(), &error)) << error;
        }
        const fs::path index = dir / (name + ".atlas.yaml");
        // The temporary stream closes at the end of this statement, so the index is fully on disk
        // before Load opens it.
        std::ofstream(index) << AtlasBuilder::Index(name, *atlas, files, halves);
        auto loaded = SpriteAtlas::Load(index, &error);
        ASSERT_TRUE(loaded) << error;
        for (int p = 0; p < loaded->pageCount(); ++p)
            EXPECT_EQ(loaded->page(p)->halfSource(), dir / halves[static_cast<size_t>(p)]) << "page " << p;
        for (size_t i = 0; i < originals.size(); ++i) {
            const Image& want = originals[i].image;
            const Sprite* s = loaded->Find(originals[i].name);
            ASSERT_TRUE(s) << originals[i].name;
            const float pw = static_cast<float>(s->texture->width()), ph = static_cast<float>(s->texture->height());
            const int x0 = static_cast<int>(std::lround(s->uv.x * pw)), x1 = static_cast<int>(std::lround(s->uv.z * pw));
            // The v axis runs the other way from the rows: `uv.w` gives the top row and `uv.y` the
            // bottom one. Rounding absorbs the float error of the division by the page size.
            const int y0 = static_cast<int>(std::lround(s->uv.w * ph)), y1 = static_cast<int>(std::lround(s->uv.y * ph));
            ASSERT_EQ(x1 - x0, want.width()) << originals[i].name;
            ASSERT_EQ(y1 - y0, want.height()) << originals[i].name;
            const uint8_t* px = s->texture->pixels();
            auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * s->texture->width() + x) * 4; };
            // Runs `e` pixels past the sprite on each side. Clamping names the source pixel
            // expected there: x = -2 must repeat column 0, and a corner must repeat the sprite's
            // corner pixel.
            for (int y = -e; y < want.height() + e; ++y)
                for (int x = -e; x < want.width() + e; ++x) {
                    const int sx = std::clamp(x, 0, want.width() - 1), sy = std::clamp(y, 0, want.height() - 1);
                    ASSERT_TRUE(SamePixel(at(x0 + x, y0 + y), want.At(sx, sy)))
                        << originals[i].name << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
}  // namespace pl
