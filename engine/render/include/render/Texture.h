#pragma once
// A 2D texture. Keeps its pixels on the CPU and uploads on first bind (and again after a context
// loss). Rows are stored and uploaded top row first, so texture coordinate t = 0 is the image's
// top edge.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/Image.h"

namespace pl {

struct TextureOptions {
    bool linear = true;    // bilinear filtering, else nearest
    bool mipmaps = false;  // trilinear minification for textures seen at a distance
    bool repeat = false;   // wrap instead of clamping to the edge
};

class Texture {
public:
    enum class Format {
        Rgba8,
        Alpha8,  // one channel, sampled as white with that alpha (glyph pages)
    };

    Texture(int width, int height, Format format, TextureOptions options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(const Image& image, TextureOptions options = {});
    // Loads an image file; nullptr with the path and reason in `error` (or logged) on failure.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path, TextureOptions options = {},
                                         std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }

    // Writable pixels (4 or 1 bytes each); call MarkDirty() after changing them.
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }
    void MarkDirty() { dirty_ = true; }

    // Binds to a texture unit, uploading if needed.
    void Bind(int unit) const;

private:
    void Upload() const;

    int width_, height_;
    Format format_;
    TextureOptions options_;
    std::vector<uint8_t> pixels_;
    mutable unsigned id_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace pl
