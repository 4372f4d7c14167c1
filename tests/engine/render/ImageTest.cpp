#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/Image.h"

namespace pl {
namespace {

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
            p[0] = static_cast<uint8_t>(x * 80);
            p[1] = static_cast<uint8_t>(y * 200);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(100 + x);
        }
    const auto path = TempDir() / "roundtrip.png";
    ASSERT_TRUE(img.SavePng(path));
    auto back = Image::Load(path);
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
    dst.Blit(src, 2, -1);
    EXPECT_EQ(dst.At(2, 0)[0], 255);
    EXPECT_EQ(dst.At(3, 1)[0], 255);
    EXPECT_EQ(dst.At(1, 0)[0], 0);
    EXPECT_EQ(dst.At(2, 2)[0], 0);
}

TEST(Image, LoadErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(Image::Load(TempDir() / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    const auto junk = TempDir() / "junk.png";
    std::ofstream(junk) << "not a png";
    error.clear();
    EXPECT_FALSE(Image::Load(junk, &error));
    EXPECT_NE(error.find("junk.png"), std::string::npos);
}

}  // namespace
}  // namespace pl
