#include "render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"

namespace pl {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void Report(std::string* error, std::string msg) {
    if (error)
        *error = std::move(msg);
    else
        log::Error("{}", msg);
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * kChannels) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += kChannels) std::memcpy(&pixels_[i], px, kChannels);
}

std::optional<Image> Image::Load(const std::filesystem::path& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(path.string().c_str(), &w, &h, &n, kChannels);
    if (!px) {
        const char* why = stbi_failure_reason();
        Report(error, "image " + path.string() + ": " + (why ? why : "cannot be read"));
        return std::nullopt;
    }
    Image img;
    img.width_ = w;
    img.height_ = h;
    img.pixels_.assign(px, px + static_cast<size_t>(w) * h * kChannels);
    stbi_image_free(px);
    return img;
}

bool Image::SavePng(const std::filesystem::path& path, std::string* error) const {
    if (empty()) {
        Report(error, "image " + path.string() + ": nothing to write (empty image)");
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), width_, height_, kChannels, pixels_.data(), width_ * kChannels)) {
        Report(error, "image " + path.string() + ": cannot write PNG");
        return false;
    }
    return true;
}

Color Image::Pixel(int x, int y) const {
    const uint8_t* p = At(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::FlipRows() {
    const size_t row = static_cast<size_t>(width_) * kChannels;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = At(0, y);
        uint8_t* b = At(0, height_ - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

void Image::Blit(const Image& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    if (x1 <= x0) return;
    for (int yy = y0; yy < y1; ++yy)
        std::memcpy(At(x0, yy), src.At(x0 - x, yy - y), static_cast<size_t>(x1 - x0) * kChannels);
}

}  // namespace pl
