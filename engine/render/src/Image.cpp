#include "render/Image.h"

#include <lz4.h>
#include <lz4hc.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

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

std::atomic<int> g_decodes{0};

// Packed form: magic, then width, height and the compressed byte count as little-endian u32,
// then the LZ4 block of the RGBA rows.
constexpr std::array<char, 8> kPackedMagic = {'P', 'L', 'R', 'G', 'B', 'A', '0', '1'};
constexpr size_t kPackedHeaderSize = kPackedMagic.size() + 3 * sizeof(uint32_t);
// The largest side a packed image may claim; guards the allocation against a damaged header.
constexpr uint32_t kPackedMaxSide = 16384;

struct PackedHeader {
    uint32_t width = 0, height = 0, compressedSize = 0;
};

uint32_t ReadU32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

void WriteU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool IsPacked(const char* bytes, size_t size) {
    return size >= kPackedMagic.size() && std::memcmp(bytes, kPackedMagic.data(), kPackedMagic.size()) == 0;
}

// Reads and checks the header; an empty string when sound, else the reason.
std::string ParseHeader(const char* bytes, size_t size, PackedHeader& h) {
    if (size < kPackedHeaderSize) return "packed image header is cut short";
    const char* p = bytes + kPackedMagic.size();
    h.width = ReadU32(p);
    h.height = ReadU32(p + 4);
    h.compressedSize = ReadU32(p + 8);
    if (h.width == 0 || h.height == 0 || h.width > kPackedMaxSide || h.height > kPackedMaxSide)
        return fmt::format("packed image claims a size of {}x{}", h.width, h.height);
    return {};
}

std::optional<std::vector<char>> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file: a character at a time cost more than the LZ4 decode.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

}  // namespace

int Image::DecodeCount() { return g_decodes.load(); }

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * kChannels) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += kChannels) std::memcpy(&pixels_[i], px, kChannels);
}

std::optional<Image> Image::Load(const std::filesystem::path& path, std::string* error) {
    auto bytes = ReadAll(path);
    if (!bytes) {
        Report(error, "image " + path.string() + ": cannot be read");
        return std::nullopt;
    }
    ++g_decodes;
    if (IsPacked(bytes->data(), bytes->size())) {
        PackedHeader h;
        std::string why = ParseHeader(bytes->data(), bytes->size(), h);
        if (why.empty() && bytes->size() - kPackedHeaderSize != h.compressedSize)
            why = fmt::format("packed image holds {} compressed bytes, its header says {}",
                              bytes->size() - kPackedHeaderSize, h.compressedSize);
        Image img;
        if (why.empty()) {
            img.width_ = static_cast<int>(h.width);
            img.height_ = static_cast<int>(h.height);
            img.pixels_.resize(static_cast<size_t>(h.width) * h.height * kChannels);
            const int got = LZ4_decompress_safe(bytes->data() + kPackedHeaderSize,
                                                reinterpret_cast<char*>(img.pixels_.data()),
                                                static_cast<int>(h.compressedSize), static_cast<int>(img.pixels_.size()));
            if (got != static_cast<int>(img.pixels_.size())) why = "packed image pixels are damaged";
        }
        if (!why.empty()) {
            Report(error, "image " + path.string() + ": " + why);
            return std::nullopt;
        }
        return img;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                        static_cast<int>(bytes->size()), &w, &h, &n, kChannels);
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

bool Image::SavePacked(const std::filesystem::path& path, std::string* error) const {
    if (empty()) {
        Report(error, "image " + path.string() + ": nothing to write (empty image)");
        return false;
    }
    const int rawSize = static_cast<int>(pixels_.size());
    std::string out(kPackedMagic.begin(), kPackedMagic.end());
    std::vector<char> block(static_cast<size_t>(LZ4_compressBound(rawSize)));
    // Packing runs once at build time, so the slowest level is worth its smaller file.
    const int n = LZ4_compress_HC(reinterpret_cast<const char*>(pixels_.data()), block.data(), rawSize,
                                  static_cast<int>(block.size()), LZ4HC_CLEVEL_MAX);
    if (n <= 0) {
        Report(error, "image " + path.string() + ": cannot compress");
        return false;
    }
    WriteU32(out, static_cast<uint32_t>(width_));
    WriteU32(out, static_cast<uint32_t>(height_));
    WriteU32(out, static_cast<uint32_t>(n));
    out.append(block.data(), static_cast<size_t>(n));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
        Report(error, "image " + path.string() + ": cannot write");
        return false;
    }
    return true;
}

std::optional<ImageSize> Image::ReadSize(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(error, "image " + path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::array<char, kPackedHeaderSize> head{};
    in.read(head.data(), head.size());
    const size_t got = static_cast<size_t>(in.gcount());
    if (IsPacked(head.data(), got)) {
        PackedHeader h;
        if (std::string why = ParseHeader(head.data(), got, h); !why.empty()) {
            Report(error, "image " + path.string() + ": " + why);
            return std::nullopt;
        }
        return ImageSize{static_cast<int>(h.width), static_cast<int>(h.height)};
    }
    int w = 0, h = 0, n = 0;
    if (!stbi_info(path.string().c_str(), &w, &h, &n)) {
        const char* why = stbi_failure_reason();
        Report(error, "image " + path.string() + ": " + (why ? why : "not an image"));
        return std::nullopt;
    }
    return ImageSize{w, h};
}

std::vector<uint8_t> Image::TakePixels() {
    width_ = height_ = 0;
    return std::move(pixels_);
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
