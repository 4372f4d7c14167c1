/*
 * Drives Image through memory and through files: pixels are set with At or a fill colour, then
 * checked after flipping, blitting, halving, or saving and loading as PNG or packed data. File
 * tests write under TempDir and compare what comes back with the image still in memory, so the
 * source image is the reference. Error tests look for the file name and the fault in the message
 * text. Decode counts are compared as differences, because the counter belongs to the class and
 * other tests in the same process also raise it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>

#include "render/Image.h"

namespace pl {
namespace {

// Creates the directory on every call, which does no harm when it exists, so each test can run
// alone or in any order. Files stay behind after a run and are overwritten by the next.
std::filesystem::path TempDir() {
    auto d = std::filesystem::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render";
    std::filesystem::create_directories(d);
    return d;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image img(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = img.At(x, y);
            // Every value fits a byte: x gives 0, 80, 160 and y gives 0, 200. Alpha runs from 100
            // to 102, so a loader that forced pixels opaque or multiplied colour by alpha would be
            // caught.
            p[0] = static_cast<uint8_t>(x * 80);
            p[1] = static_cast<uint8_t>(y * 200);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(100 + x);
        }
    const auto path = TempDir() / "roundtrip.png";
    ASSERT_TRUE(img.SavePng(path));
    auto back = Image::Load(path);
    // An assertion rather than an expectation, since the lines below dereference the result.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(back->At(x, y)[c], img.At(x, y)[c]) << x << "," << y << "," << c;
}

TEST(Image, FlipRowsReversesRowOrder) {
    Image img(1, 3);
    img.At(0, 0)[0] = 1;
    img.At(0, 1)[0] = 2;
    img.At(0, 2)[0] = 3;
    img.FlipRows();
    EXPECT_EQ(img.At(0, 0)[0], 3);
    EXPECT_EQ(img.At(0, 1)[0], 2);
    EXPECT_EQ(img.At(0, 2)[0], 1);
}

TEST(Image, BlitClipsAtTheEdges) {
    Image dst(4, 4, {0, 0, 0, 0});
    Image src(3, 3, {1, 1, 1, 1});
    // At (2, -1) the 3x3 source covers columns 2 to 4 and rows -1 to 1. Clipped to the 4x4 target
    // that leaves columns 2 to 3 and rows 0 to 1, so (2, 0) and (3, 1) are written while (1, 0)
    // and (2, 2) keep their zero.
    dst.Blit(src, 2, -1);
    EXPECT_EQ(dst.At(2, 0)[0], 255);
    EXPECT_EQ(dst.At(3, 1)[0], 255);
    EXPECT_EQ(dst.At(1, 0)[0], 0);
    EXPECT_EQ(dst.At(2, 2)[0], 0);
}

// Halving weighs colour by alpha (a clear pixel's colour does not bleed into the opaque one it
// borders) and rounds odd sides up, the last column and row standing in for the missing ones.
TEST(Image, HalvedWeighsColourByAlphaAndRoundsOddSidesUp) {
    Image img(3, 2, {0, 0, 0, 0});
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        uint8_t* p = img.At(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    set(0, 0, 200, 100, 50, 255);  // one opaque pixel among three clear black ones
    set(2, 0, 10, 20, 30, 255);    // the odd column: its block is it twice over, with a clear pixel below twice
    set(2, 1, 90, 90, 90, 0);
    const Image half = img.Halved();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    const uint8_t* a = half.At(0, 0);
    // Alpha is the plain mean, 255 / 4 = 63.75, rounded to 64. The three clear pixels have no
    // weight, so the colour stays that of the opaque one.
    EXPECT_EQ((std::array<int, 4>{a[0], a[1], a[2], a[3]}), (std::array<int, 4>{200, 100, 50, 64}));
    const uint8_t* b = half.At(1, 0);
    // Column 2 counted twice gives two opaque and two clear samples: 510 / 4 = 127.5, rounded to
    // 128. The 90s of the clear pixel must not show.
    EXPECT_EQ((std::array<int, 4>{b[0], b[1], b[2], b[3]}), (std::array<int, 4>{10, 20, 30, 128}));
    // All clear stays clear and black.
    const Image empty = Image(4, 4).Halved();
    EXPECT_EQ(empty.width(), 2);
    // The total alpha of each block is zero here, the case where a weighted mean has nothing to
    // divide by.
    EXPECT_TRUE(std::all_of(empty.data(), empty.data() + 2 * 2 * 4, [](uint8_t v) { return v == 0; }));
}

TEST(Image, LoadErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(Image::Load(TempDir() / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    const auto junk = TempDir() / "junk.png";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(junk) << "not a png";
    error.clear();
    EXPECT_FALSE(Image::Load(junk, &error));
    EXPECT_NE(error.find("junk.png"), std::string::npos);
}

// A gradient with every channel varying, so a swapped channel or row shows.
Image Gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            // The casts keep the low eight bits, so images wider or taller than the byte range
            // wrap instead of saturating.
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return img;
}

TEST(Image, PackedRoundTripKeepsEveryPixelAndSizesComeFromHeadersAlone) {
    const Image img = Gradient(37, 19);
    const auto packed = TempDir() / (std::string("gradient") + Image::kPackedExtension);
    const auto png = TempDir() / "gradient.png";
    ASSERT_TRUE(img.SavePacked(packed));
    ASSERT_TRUE(img.SavePng(png));

    // Taken after both saves, so that just the size reads and the one Load below can move it.
    const int before = Image::DecodeCount();
    for (const auto& path : {packed, png}) {
        auto size = Image::ReadSize(path);
        ASSERT_TRUE(size) << path;
        EXPECT_EQ(size->width, 37);
        EXPECT_EQ(size->height, 19);
    }
    EXPECT_EQ(Image::DecodeCount(), before) << "reading a size decodes nothing";

    auto back = Image::Load(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(Image::DecodeCount(), before + 1);
    ASSERT_EQ(back->width(), 37);
    ASSERT_EQ(back->height(), 19);
    EXPECT_EQ(std::memcmp(back->data(), img.data(), 37u * 19u * Image::kChannels), 0);
}

// A packed image of several strips hands them over in order, each row once, never more than a
// strip at a time; a PNG goes over whole. A size other than the expected one is refused.
TEST(Image, RowsComeInOrderAStripAtATime) {
    const Image img = Gradient(300, 500);  // 1200-byte rows: a few strips of some 200 rows
    const auto packed = TempDir() / (std::string("strips") + Image::kPackedExtension);
    const auto png = TempDir() / "strips.png";
    ASSERT_TRUE(img.SavePacked(packed));
    ASSERT_TRUE(img.SavePng(png));
    for (const auto& path : {packed, png}) {
        SCOPED_TRACE(path.string());
        int next = 0, strips = 0;
        std::string error;
        ASSERT_TRUE(Image::LoadRows(
            path, {300, 500},
            [&](int first, int rows, const uint8_t* px) {
                // A strip starting below next would repeat rows, one starting above it would skip
                // some.
                EXPECT_EQ(first, next);
                EXPECT_EQ(std::memcmp(px, img.At(0, first), static_cast<size_t>(rows) * 300 * Image::kChannels), 0);
                next = first + rows;
                ++strips;
            },
            &error))
            << error;
        EXPECT_EQ(next, 500);
        if (path == packed) {
            EXPECT_GT(strips, 1);
        } else {
            EXPECT_EQ(strips, 1);
        }
        // One row fewer than the file holds. The message quotes the size the caller expected, not
        // just the one found.
        EXPECT_FALSE(Image::LoadRows(path, {300, 499}, [](int, int, const uint8_t*) {}, &error));
        EXPECT_NE(error.find("was 300x499"), std::string::npos) << error;
    }
}

TEST(Image, DamagedPackedFilesAreReportedWithTheFileAndTheFault) {
    const auto good = TempDir() / (std::string("good") + Image::kPackedExtension);
    ASSERT_TRUE(Gradient(16, 16).SavePacked(good));
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* label;
        std::string content;
        const char* expect;
    };
    std::string hugeSize = bytes;
    // The pixel data stays intact, so the refusal has to come from the header's size alone.
    hugeSize[8] = hugeSize[9] = hugeSize[10] = static_cast<char>(0x7F);  // width far past any page
    std::string garbled = bytes;
    for (size_t i = 28; i < garbled.size(); ++i) garbled[i] = static_cast<char>(0xFF);  // past the header and block size
    // Each case gets past the checks before it: 12 bytes do not hold a header, while losing the
    // last 3 bytes leaves the header whole but its byte count wrong.
    const Case cases[] = {
        {"short", bytes.substr(0, 12), "header is cut short"},
        {"truncated", bytes.substr(0, bytes.size() - 3), "compressed bytes, its header says"},
        {"huge", hugeSize, "claims a size of"},
        {"garbled", garbled, "pixels are damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = TempDir() / (std::string(c.label) + Image::kPackedExtension);
        std::ofstream(path, std::ios::binary) << c.content;
        std::string error;
        EXPECT_FALSE(Image::Load(path, &error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pl
