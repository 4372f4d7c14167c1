#pragma once
// An 8-bit RGBA image in memory, rows top to bottom; PNG load and save, and the packed form the
// atlas tool writes at build time (a small header, then strips of rows compressed with LZ4), which
// loads with no PNG decode and can be read a strip at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

struct ImageSize {
    int width = 0, height = 0;
};

class Image {
public:
    static constexpr int kChannels = 4;
    // File name ending of the packed form.
    static constexpr const char* kPackedExtension = ".rgba.lz4";
    // File name ending of a packed page at half size (drawn when the UI is shown at half scale or less).
    static constexpr const char* kHalfPackedExtension = ".half.rgba.lz4";

    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    // Loads a PNG (or any format stb_image reads) as RGBA. On failure returns nothing and puts
    // the path and the reason in `error`, or logs them when `error` is null.
    static std::optional<Image> Load(const std::filesystem::path& path, std::string* error = nullptr);
    // The image at half its width and height (odd sides round up), each pixel the mean of the
    // 2 x 2 it covers weighted by alpha, so clear pixels do not darken the edges they border.
    Image Halved() const;
    // Writes a PNG; false with `error` (path and reason) on failure.
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;
    // Writes the packed form (read back by Load); false with `error` on failure.
    bool SavePacked(const std::filesystem::path& path, std::string* error = nullptr) const;
    // Hands the image's rows to `rows` in order, a strip at a time for a packed file (only a strip
    // is ever decoded at once) or all at once for a PNG; `pixels` holds `rows` RGBA rows starting
    // at `firstRow`. False with `error` (path and reason) when the file is unreadable, damaged or
    // not of the size `expect` (rows may have gone out before damage is found).
    static bool LoadRows(const std::filesystem::path& path, ImageSize expect,
                         const std::function<void(int firstRow, int rows, const uint8_t* pixels)>& rows,
                         std::string* error = nullptr);
    // The size of a PNG or packed image from its header alone, without decoding the pixels.
    static std::optional<ImageSize> ReadSize(const std::filesystem::path& path, std::string* error = nullptr);
    // Image files decoded by Load so far in this process (tests check what a run decodes).
    static int DecodeCount();

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    // Pointer to pixel (x, y), y counted from the top row.
    uint8_t* At(int x, int y) { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * kChannels; }
    const uint8_t* At(int x, int y) const { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * kChannels; }
    Color Pixel(int x, int y) const;

    // Hands over the pixel rows, leaving the image empty (saves a copy of a large page).
    std::vector<uint8_t> TakePixels();

    // Reverses the row order (GL reads back bottom row first).
    void FlipRows();
    // Copies `src` so that its top-left lands at (x, y); parts outside are clipped.
    void Blit(const Image& src, int x, int y);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace pl
