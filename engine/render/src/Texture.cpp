/*
 * Keeps an image's pixels on the CPU, in a file or both, and sends them to OpenGL when the texture
 * is first bound or prepared. Bind and Prepare ask NeedsUpload, and Upload then sends changed
 * rows, the whole pixel buffer or the file in strips. A file-backed texture drops its CPU pixels
 * after a full upload and reads the file again when they are needed. The context generation stored
 * with the GL name shows when that name has died with its context.
 */
#include "render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "base/Log.h"
#include "render/GpuContext.h"

namespace pl {

bool Texture::SetHalfSource(const std::filesystem::path& half, std::string* error) {
    auto size = Image::ReadSize(half, error);
    if (!size) return false;
    // Odd sizes round up, so a 5 x 3 image needs a half of 3 x 2.
    const int w = (width_ + 1) / 2, h = (height_ + 1) / 2;
    if (size->width != w || size->height != h) {
        const std::string why = fmt::format("{} is {}x{}, half of {}x{} is {}x{}", half.string(), size->width,
                                            size->height, width_, height_, w, h);
        if (error) *error = why;
        else log::Error("texture: {}", why);
        return false;
    }
    halfSource_ = half;
    return true;
}

// Pixels held on the CPU are full size, so once they are loaded the half file is not used.
bool Texture::sendsHalf() const {
    return !fullSizeNeeded_ && !halfSource_.empty() && pixels_.empty() && format_ == Format::Rgba8;
}

bool Texture::NeedsUpload() const {
    // The last test catches a changed choice between half and full size, which needs new storage
    // though no pixel was marked dirty.
    return dirty_ || generation_ != GpuContext::Generation() || id_ == 0 ||
           (!halfSource_.empty() && uploadedHalf_ != sendsHalf());
}

Texture::Texture(int width, int height, Format format, TextureOptions options)
    : width_(width),
      height_(height),
      format_(format),
      options_(options),
      pixels_(static_cast<size_t>(width) * height * (format == Format::Rgba8 ? 4 : 1), 0),
      dirtyRows_{0, height} {}

// endRow is exclusive, and a reversed range clamps to an empty one. Pending ranges merge into a
// single span: rows 2 to 4 and 10 to 12 become 2 to 12, resending the rows between.
void Texture::MarkDirtyRows(int firstRow, int endRow) {
    firstRow = std::clamp(firstRow, 0, height_);
    endRow = std::clamp(endRow, firstRow, height_);
    if (firstRow == endRow) return;
    if (dirty_ && dirtyRows_.first < dirtyRows_.second) {
        dirtyRows_ = {std::min(dirtyRows_.first, firstRow), std::max(dirtyRows_.second, endRow)};
    } else {
        dirtyRows_ = {firstRow, endRow};
    }
    dirty_ = true;
}

Texture::~Texture() {
    if (id_ && generation_ == GpuContext::Generation()) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureOptions options) {
    auto t = std::make_shared<Texture>(image.width(), image.height(), Format::Rgba8, options);
    if (!image.empty()) std::memcpy(t->pixels(), image.data(), t->pixels_.size());
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path, TextureOptions options, std::string* error) {
    auto size = Image::ReadSize(path, error);
    if (!size) return nullptr;
    // Built at 0 x 0 so that no pixel buffer is allocated; the real size is filled in afterwards
    // and the file decoded only when needed.
    auto t = std::make_shared<Texture>(0, 0, Format::Rgba8, options);
    t->width_ = size->width;
    t->height_ = size->height;
    t->source_ = path;
    return t;
}

// Decodes the file on first use, behind a const interface. The size must still match the one read
// in Load, because callers and uploads index the buffer by width_ and height_.
uint8_t* Texture::Pixels() const {
    if (pixels_.empty() && !source_.empty()) {
        const size_t bytes = static_cast<size_t>(width_) * height_ * Image::kChannels;
        std::string error;
        auto img = Image::Load(source_, &error);
        if (img && img->width() == width_ && img->height() == height_) {
            pixels_ = img->TakePixels();
        } else {
            // The file changed or broke since it was opened: draw it clear rather than stale.
            if (img) error = fmt::format("{} is now {}x{}, was {}x{}", source_.string(), img->width(), img->height(),
                                         width_, height_);
            log::Error("texture: {}", error);
            pixels_.assign(bytes, 0);
        }
    }
    return pixels_.data();
}

void Texture::Upload() const {
    const bool fresh = generation_ != GpuContext::Generation() || id_ == 0;
    if (fresh) {
        glGenTextures(1, &id_);
        generation_ = GpuContext::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int bytesPerPixel = format_ == Format::Rgba8 ? 4 : 1;
    const auto [first, end] = dirtyRows_;
    // Partial updates need existing full-size storage: a fresh name has none and a half upload has
    // other dimensions. Mipmapped textures take the full path, which rebuilds their smaller
    // levels.
    if (!fresh && !uploadedHalf_ && !options_.mipmaps && (first > 0 || end < height_) && first < end) {
        const uint8_t* px = Pixels();
        // A few changed rows of a texture already on the GPU (a glyph page gaining a glyph).
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, end - first,
                        format_ == Format::Rgba8 ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                        px + static_cast<size_t>(first) * width_ * bytesPerPixel);
        dirty_ = false;
        dirtyRows_ = {0, 0};
        return;
    }
    ++GpuContext::MutableCounters().textureUploads;
    if (format_ == Format::Rgba8) {
        // A file's texture goes up a strip at a time straight from the file: the whole image is
        // never held on the CPU beside the driver's copy (a 2048 x 2048 page is 16 MiB).
        if (!UploadFromFile()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels());
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, Pixels());
        if (fresh) {
            // Makes a one-channel texel sample as (1, 1, 1, value), so the stored byte acts as the
            // alpha of a white image.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
        }
    }
    // These settings belong to the texture object and outlast later uploads, so they are set once
    // per GL name.
    if (fresh) {
        const GLint mag = options_.linear ? GL_LINEAR : GL_NEAREST;
        const GLint min =
            options_.mipmaps ? (options_.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        const GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
    dirtyRows_ = {0, 0};
    // The GPU holds the pixels now; the file is read again should the context be lost.
    if (!source_.empty()) std::vector<uint8_t>().swap(pixels_);
}

bool Texture::UploadFromFile() const {
    // Cleared before any early return, since the caller's fallback sends full-size pixels.
    uploadedHalf_ = false;
    if (source_.empty() || !pixels_.empty()) return false;
    const bool half = sendsHalf();
    const int w = uploadedWidth(), h = uploadedHeight();
    // Null data only reserves storage; the callback below fills it row by row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::string error;
    const bool ok = Image::LoadRows(
        half ? halfSource_ : source_, {w, h},
        [&](int firstRow, int rows, const uint8_t* px) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, px);
        },
        &error);
    if (ok) {
        uploadedHalf_ = half;
        return true;
    }
    // The file changed or broke since it was opened: the caller sends it clear rather than stale.
    log::Error("texture: {}", error);
    // A full-size zeroed buffer also stops Pixels from trying the broken file again during the
    // fallback.
    pixels_.assign(static_cast<size_t>(width_) * height_ * Image::kChannels, 0);
    return false;
}

// Uploads without disturbing the caller: the texture bound on the active unit is put back. Bind,
// in contrast, leaves its unit active and this texture bound.
void Texture::Prepare() const {
    if (!NeedsUpload()) return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    Upload();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (NeedsUpload())
        Upload();
    else
        glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace pl
