/*
 * Loads, saves and edits images of four 8-bit channels, in ordinary formats through stb and in a
 * packed form made of LZ4 blocks. The leading magic bytes, not the file extension, decide how a
 * file is read. Load and LoadRows share the header checks and the block decoder: Load decodes
 * straight into the image, while LoadRows passes strips to a callback through one reused buffer.
 * SavePacked writes the layout they read, so a change to one side needs the same change on the
 * other.
 */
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
#include <functional>
#include <iterator>

#include <fmt/format.h>

#include "base/Log.h"

namespace pl {

namespace {

// Rounds to nearest after clamping: 0.5 becomes 128, and 1 gives 255.5, which truncates to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// A caller that passes no error string still gets the failure in the log.
void Report(std::string* error, std::string msg) {
    if (error)
        *error = std::move(msg);
    else
        log::Error("{}", msg);
}

// Counts attempts by Load and LoadRows once the file has been read, whether or not the decode
// succeeds. It is atomic so that threads can load at the same time.
std::atomic<int> g_decodes{0};

// Packed form: magic, then width, height, the compressed byte count and the rows per block as
// little-endian u32, then the blocks: each a u32 byte count and an LZ4 block of that many rows
// (the last may hold fewer). Blocks decode one at a time, so a texture goes to the GPU a strip at
// a time and never needs the whole image on the CPU.
constexpr std::array<char, 8> kPackedMagic = {'P', 'L', 'R', 'G', 'B', 'A', '0', '2'};
// 8 bytes of magic and four 4-byte fields make 24.
constexpr size_t kPackedHeaderSize = kPackedMagic.size() + 4 * sizeof(uint32_t);
// The largest side a packed image may claim; guards the allocation against a damaged header.
constexpr uint32_t kPackedMaxSide = 16384;
// Raw bytes of one block: small beside a page, big enough that LZ4 loses nothing to the cuts (its
// window is 64 KiB).
constexpr size_t kPackedBlockBytes = 256 * 1024;

// compressedSize covers everything after the header, including the byte count in front of each
// block.
struct PackedHeader {
    uint32_t width = 0, height = 0, compressedSize = 0, rowsPerBlock = 0;
};

// Builds the value from the highest byte down, so the result does not depend on the machine's byte
// order. The cast to uint8_t stops a byte of 0x80 or more from being sign-extended where char is
// signed.
uint32_t ReadU32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

void WriteU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The size is tested first, so a file shorter than the magic is never compared past its end.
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
    h.rowsPerBlock = ReadU32(p + 12);
    // The side limit also keeps later arithmetic in range: 16384 x 16384 x 4 is 2^30 bytes, which
    // still fits the int that LZ4 takes.
    if (h.width == 0 || h.height == 0 || h.width > kPackedMaxSide || h.height > kPackedMaxSide)
        return fmt::format("packed image claims a size of {}x{}", h.width, h.height);
    // Zero rows per block would keep the loop in DecodeBlocks from ever advancing, and a value
    // above the height would ask for a strip larger than the image.
    if (h.rowsPerBlock == 0 || h.rowsPerBlock > h.height)
        return fmt::format("packed image claims {} rows per block", h.rowsPerBlock);
    return {};
}

// Decodes the blocks of a packed file held in `bytes`, each into `strip(firstRow, rows)` (a buffer
// of at least rowsPerBlock rows), then hands it to `done(firstRow, rows)`; the reason on failure.
template <class Strip, class Done>
std::string DecodeBlocks(const std::vector<char>& bytes, const PackedHeader& h, Strip strip, Done done) {
    const size_t rowBytes = static_cast<size_t>(h.width) * Image::kChannels;
    size_t at = kPackedHeaderSize;
    // The last block takes what is left: 100 rows at 40 per block decode as 40, 40 and 20.
    for (uint32_t row = 0; row < h.height; row += h.rowsPerBlock) {
        const uint32_t rows = std::min(h.rowsPerBlock, h.height - row);
        // at never passes the end of bytes, so this subtraction cannot wrap. That rests on
        // OpenPacked having checked that the whole header is there, and on each count being
        // compared with the bytes left before at moves on.
        if (bytes.size() - at < sizeof(uint32_t)) return "packed image pixels are cut short";
        const uint32_t n = ReadU32(bytes.data() + at);
        at += sizeof(uint32_t);
        if (n > bytes.size() - at) return "packed image pixels are cut short";
        const size_t want = rows * rowBytes;
        const int got = LZ4_decompress_safe(bytes.data() + at, reinterpret_cast<char*>(strip(row, rows)),
                                            static_cast<int>(n), static_cast<int>(want));
        // LZ4 returns a negative number for malformed data, and a block that decodes to fewer
        // bytes than its rows need is refused as well.
        if (got != static_cast<int>(want)) return "packed image pixels are damaged";
        at += n;
        // Called before the next block is decoded, so the caller may hand out the same buffer each
        // time. If a later block fails, the earlier ones have already been delivered.
        done(row, rows);
    }
    return {};
}

// Reads a packed file and checks its header and byte count; the reason on failure.
std::string OpenPacked(const std::vector<char>& bytes, PackedHeader& h) {
    std::string why = ParseHeader(bytes.data(), bytes.size(), h);
    // The subtraction is reached only when ParseHeader has found at least a full header. The sizes
    // must match exactly, so extra bytes at the end are refused like missing ones.
    if (why.empty() && bytes.size() - kPackedHeaderSize != h.compressedSize)
        why = fmt::format("packed image holds {} compressed bytes, its header says {}",
                          bytes.size() - kPackedHeaderSize, h.compressedSize);
    return why;
}

std::optional<std::vector<char>> ReadAll(const std::filesystem::path& path) {
    // Opening at the end makes tellg return the file size, so the position has to be moved back to
    // 0 before the read.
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

Image Image::Halved() const {
    // Odd sides round up: 5 becomes 3, and a side of 1 stays 1, so a caller halving in a loop must
    // stop there itself.
    Image half((width_ + 1) / 2, (height_ + 1) / 2);
    for (int y = 0; y < half.height_; ++y) {
        for (int x = 0; x < half.width_; ++x) {
            uint32_t sum[kChannels] = {0, 0, 0, 0};
            int taps = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // On an odd side the last column or row is sampled twice instead of reading
                    // past the edge, so there are four taps for each output pixel.
                    const int sx = std::min(2 * x + dx, width_ - 1), sy = std::min(2 * y + dy, height_ - 1);
                    const uint8_t* px = At(sx, sy);
                    // Weighting by alpha keeps the colour of transparent pixels out of the mean.
                    // One opaque pixel with red 255 beside three clear ones gives red 65025 / 255
                    // = 255 and alpha 64; a plain mean would darken the red to 64. The largest
                    // sum, 4 x 255 x 255 = 260100, fits easily.
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint32_t>(px[c]) * px[3];
                    sum[3] += px[3];
                    ++taps;
                }
            }
            uint8_t* out = half.At(x, y);
            // Colour is the alpha-weighted mean (rounded); alpha the plain mean.
            for (int c = 0; c < 3; ++c) out[c] = sum[3] ? static_cast<uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
            out[3] = static_cast<uint8_t>((sum[3] + static_cast<uint32_t>(taps) / 2) / static_cast<uint32_t>(taps));
        }
    }
    return half;
}

// Whatever channels the file has, the result has four. On failure the reason goes through Report
// and no partly decoded image is returned.
std::optional<Image> Image::Load(const std::filesystem::path& path, std::string* error) {
    auto bytes = ReadAll(path);
    if (!bytes) {
        Report(error, "image " + path.string() + ": cannot be read");
        return std::nullopt;
    }
    ++g_decodes;
    if (IsPacked(bytes->data(), bytes->size())) {
        PackedHeader h;
        std::string why = OpenPacked(*bytes, h);
        Image img;
        if (why.empty()) {
            img.width_ = static_cast<int>(h.width);
            img.height_ = static_cast<int>(h.height);
            // The pixels must be sized before decoding, because each block is written directly to
            // its rows in the image.
            img.pixels_.resize(static_cast<size_t>(h.width) * h.height * kChannels);
            why = DecodeBlocks(
                *bytes, h, [&](uint32_t row, uint32_t) { return img.At(0, static_cast<int>(row)); },
                [](uint32_t, uint32_t) {});
        }
        if (!why.empty()) {
            Report(error, "image " + path.string() + ": " + why);
            return std::nullopt;
        }
        return img;
    }
    int w = 0, h = 0, n = 0;
    // Asking for kChannels makes stb expand grey or RGB files to RGBA; n receives the file's own
    // channel count and is not used.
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
    // stb owns its buffer, so the pixels are copied and the buffer is freed with stb's own call.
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
    const size_t rowBytes = static_cast<size_t>(width_) * kChannels;
    // Fits as many whole rows as possible into 256 KiB: at 1024 pixels wide a row is 4096 bytes,
    // which gives 64 rows. The clamp keeps at least one row for very wide images and no more than
    // the height, as ParseHeader demands.
    const uint32_t rowsPerBlock =
        static_cast<uint32_t>(std::clamp<size_t>(kPackedBlockBytes / rowBytes, 1, static_cast<size_t>(height_)));
    std::string blocks;
    // LZ4_compressBound is the worst case for a full block, so the one buffer serves every block,
    // including data that does not shrink.
    std::vector<char> block(static_cast<size_t>(LZ4_compressBound(static_cast<int>(rowsPerBlock * rowBytes))));
    for (uint32_t row = 0; row < static_cast<uint32_t>(height_); row += rowsPerBlock) {
        const uint32_t rows = std::min(rowsPerBlock, static_cast<uint32_t>(height_) - row);
        // Packing runs once at build time, so the slowest level is worth its smaller file.
        const int n = LZ4_compress_HC(reinterpret_cast<const char*>(At(0, static_cast<int>(row))), block.data(),
                                      static_cast<int>(rows * rowBytes), static_cast<int>(block.size()),
                                      LZ4HC_CLEVEL_MAX);
        if (n <= 0) {
            Report(error, "image " + path.string() + ": cannot compress");
            return false;
        }
        // The count goes in front of its block, where DecodeBlocks looks for it to find the next
        // one.
        WriteU32(blocks, static_cast<uint32_t>(n));
        blocks.append(block.data(), static_cast<size_t>(n));
    }
    std::string out(kPackedMagic.begin(), kPackedMagic.end());
    WriteU32(out, static_cast<uint32_t>(width_));
    WriteU32(out, static_cast<uint32_t>(height_));
    // The blocks are gathered first because their total size, counts included, has to stand in the
    // header ahead of them.
    WriteU32(out, static_cast<uint32_t>(blocks.size()));
    WriteU32(out, rowsPerBlock);
    out += blocks;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
        Report(error, "image " + path.string() + ": cannot write");
        return false;
    }
    return true;
}

// Hands the pixels to rows from top to bottom, in strips for a packed file and in one piece for
// others. The pointer is good only during the callback. A size other than expect fails before the
// first callback, but damage in a later block is found after earlier rows have been delivered, so
// on false the receiver may hold part of the image.
bool Image::LoadRows(const std::filesystem::path& path, ImageSize expect,
                     const std::function<void(int firstRow, int rows, const uint8_t* pixels)>& rows,
                     std::string* error) {
    auto bytes = ReadAll(path);
    if (!bytes) {
        Report(error, "image " + path.string() + ": cannot be read");
        return false;
    }
    if (!IsPacked(bytes->data(), bytes->size())) {
        // Frees this copy before Load reads the file again, so the two are not in memory together.
        // Load also counts the decode, which is why the increment further down serves packed files
        // only.
        bytes.reset();
        auto img = Load(path, error);
        if (!img) return false;
        if (img->width() != expect.width || img->height() != expect.height) {
            Report(error, fmt::format("image {} is now {}x{}, was {}x{}", path.string(), img->width(), img->height(),
                                      expect.width, expect.height));
            return false;
        }
        rows(0, img->height(), img->data());
        return true;
    }
    ++g_decodes;
    PackedHeader h;
    std::string why = OpenPacked(*bytes, h);
    if (why.empty() && (static_cast<int>(h.width) != expect.width || static_cast<int>(h.height) != expect.height))
        why = fmt::format("is now {}x{}, was {}x{}", h.width, h.height, expect.width, expect.height);
    if (why.empty()) {
        // One strip of rowsPerBlock rows serves all blocks; the last may fill only part of it, and
        // the callback is told how many rows are valid.
        std::vector<uint8_t> strip(static_cast<size_t>(h.rowsPerBlock) * h.width * kChannels);
        why = DecodeBlocks(
            *bytes, h, [&](uint32_t, uint32_t) { return strip.data(); },
            [&](uint32_t row, uint32_t n) { rows(static_cast<int>(row), static_cast<int>(n), strip.data()); });
    }
    if (!why.empty()) {
        Report(error, "image " + path.string() + ": " + why);
        return false;
    }
    return true;
}

// Finds the size from the header without decoding pixels, so DecodeCount does not change. A packed
// file with damaged blocks therefore still reports a size here.
std::optional<ImageSize> Image::ReadSize(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(error, "image " + path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::array<char, kPackedHeaderSize> head{};
    in.read(head.data(), head.size());
    // A file shorter than the packed header makes the read fail, but gcount still tells how many
    // bytes arrived, and only those are examined.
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
    // The size goes to zero with the buffer, so the emptied image does not claim pixels it no
    // longer has.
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
    // Swaps rows from the outside in and leaves the middle row of an odd height where it is: with
    // 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = At(0, y);
        uint8_t* b = At(0, height_ - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// Copies src with its top left corner at (x, y), replacing pixels rather than blending, and clips
// what falls outside. A source 4 wide at x = -1 gives x0 = 0 and x1 = 3, so its columns 1 to 3
// land in columns 0 to 2.
void Image::Blit(const Image& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    // With no overlap in x the width would be negative and turn into a huge size_t in the copy. No
    // overlap in y needs no test, as the loop then does not run.
    if (x1 <= x0) return;
    for (int yy = y0; yy < y1; ++yy)
        std::memcpy(At(x0, yy), src.At(x0 - x, yy - y), static_cast<size_t>(x1 - x0) * kChannels);
}

}  // namespace pl
