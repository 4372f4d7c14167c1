#pragma once
// A 2D texture, uploaded on first bind (and again after a context loss). One made in memory keeps
// its pixels on the CPU; one loaded from a file decodes them only when first bound (a run that
// never draws never decodes), straight to the GPU a strip at a time unless its pixels were asked
// for (then freed once uploaded), reading the file again after a context loss. Rows are stored and uploaded top row first, so texture coordinate t = 0 is the image's
// top edge.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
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
    // Opens an image file (PNG or packed), reading only its size now; nullptr with the path and
    // reason in `error` (or logged) when the file is missing or not an image.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path, TextureOptions options = {},
                                         std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }

    // Writable pixels (4 or 1 bytes each); call MarkDirty() after changing them. A file's texture
    // decodes its file here if it holds no pixels (changes to it last until the next upload).
    uint8_t* pixels() { return Pixels(); }
    const uint8_t* pixels() const { return Pixels(); }
    void MarkDirty() { dirty_ = true; dirtyRows_ = {0, height_}; }
    // Only rows [firstRow, endRow) changed: an uploaded texture sends just those rows again (a
    // glyph added to a page), not the whole image.
    void MarkDirtyRows(int firstRow, int endRow);
    // Rows the next upload sends: [first, second); the whole height after MarkDirty().
    std::pair<int, int> dirtyRows() const { return dirtyRows_; }
    // True while the pixels are held on the CPU (a file's texture: decoded and not yet uploaded).
    bool holdsPixels() const { return !pixels_.empty(); }
    // The file a loaded texture reads its pixels from; empty for one made in memory.
    const std::filesystem::path& source() const { return source_; }

    // A file of the same image at half size (sides rounded up): a file's texture sends that
    // instead, a quarter of the memory, unless the full size is needed. False (nothing changed) when the
    // file's size is not half this texture's, with the path and sizes in `error`.
    bool SetHalfSource(const std::filesystem::path& half, std::string* error = nullptr);
    const std::filesystem::path& halfSource() const { return halfSource_; }
    // Whether something draws this texture larger than its half-size file holds: a change sends
    // the other file at the next bind or prepare.
    void SetFullSizeNeeded(bool needed) const { fullSizeNeeded_ = needed; }
    bool fullSizeNeeded() const { return fullSizeNeeded_; }
    // The size the GPU holds: half the texture's while its half file is sent.
    int uploadedWidth() const { return sendsHalf() ? (width_ + 1) / 2 : width_; }
    int uploadedHeight() const { return sendsHalf() ? (height_ + 1) / 2 : height_; }

    // Binds to a texture unit, uploading if needed.
    void Bind(int unit) const;
    // Decodes and uploads now if the GPU does not hold the current pixels (a scene prepared
    // ahead of its first frame); the active unit's binding is left as it was.
    void Prepare() const;

private:
    // True when the next upload sends the half file: one is set, the full size is not needed and
    // no pixels are held on the CPU (those are full size).
    bool sendsHalf() const;
    bool NeedsUpload() const;
    void Upload() const;
    // Sends a file's texture that holds no CPU pixels to the bound texture from its file, strip by
    // strip; false (nothing decoded kept) when it holds pixels, has no file or the file fails.
    bool UploadFromFile() const;
    uint8_t* Pixels() const;

    int width_, height_;
    Format format_;
    TextureOptions options_;
    std::filesystem::path source_;
    std::filesystem::path halfSource_;
    mutable bool uploadedHalf_ = false;
    mutable bool fullSizeNeeded_ = false;
    mutable std::vector<uint8_t> pixels_;
    mutable unsigned id_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool dirty_ = true;
    mutable std::pair<int, int> dirtyRows_{0, 0};  // empty: nothing beyond a whole upload
};

}  // namespace pl
