/*
 * Wraps one FreeType face: opens it, looks up glyph indices, and measures or rasterises glyphs at
 * a pixel size. FreeType keeps the current size and the last loaded glyph inside the face, so
 * Metrics, Advance and Render each call SetSize first and copy their results out before returning.
 */
#include "render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace pl {

namespace {

// FreeType's library handle, shared by every face and freed after the last one.
struct Library {
    FT_Library lib = nullptr;
    Library() { FT_Init_FreeType(&lib); }
    ~Library() {
        if (lib) FT_Done_FreeType(lib);
    }
};

std::shared_ptr<Library> SharedLibrary() {
    // The weak pointer lets the library go with its last face. The next Open then starts a new
    // one, which also means that a failed start is tried again.
    static std::weak_ptr<Library> weak;
    auto lib = weak.lock();
    if (!lib) {
        lib = std::make_shared<Library>();
        weak = lib;
    }
    return lib;
}

// FreeType measures in 26.6 fixed point.
constexpr float kFixed26_6 = 64.f;

}  // namespace

struct FontFace::Impl {
    // Holds the library open for as long as the face exists, since FT_Done_Face needs it.
    std::shared_ptr<Library> library;
    FT_Face face = nullptr;
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {}

FontFace::~FontFace() {
    // Runs before impl_ is released, so the face is closed while its library is still alive.
    if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& path, int index, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->library = SharedLibrary();
    if (!impl->library->lib) {
        if (error) *error = "font " + path.string() + ": FreeType did not start";
        return nullptr;
    }
    const FT_Error err = FT_New_Face(impl->library->lib, path.string().c_str(), index, &impl->face);
    if (err) {
        // FT_Error_String returns null when FreeType was built without its error texts, hence the
        // fallback to the number.
        const char* why = FT_Error_String(err);
        if (error)
            *error = "font " + path.string() + " (face " + std::to_string(index) +
                     "): " + (why ? why : "cannot be opened, FreeType error " + std::to_string(err));
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl), path.string()));
}

uint32_t FontFace::GlyphIndex(char32_t cp) const { return FT_Get_Char_Index(impl_->face, cp); }

bool FontFace::SetSize(int px) {
    // size_ changes only after FreeType accepts a size, so a refused one is not mistaken for the
    // current one later. A width of 0 in the call below means the same as the height.
    if (px == size_) return true;
    if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(px))) return false;
    size_ = px;
    return true;
}

LineMetrics FontFace::Metrics(int px) {
    LineMetrics m;
    // A size the face refuses yields default metrics, not an error.
    if (!SetSize(px)) return m;
    const FT_Size_Metrics& s = impl_->face->size->metrics;
    m.ascender = s.ascender / kFixed26_6;
    // FreeType's descender is negative below the baseline; here it becomes a positive distance, so
    // -640 turns into 10 pixels.
    m.descender = -s.descender / kFixed26_6;
    m.lineHeight = s.height / kFixed26_6;
    return m;
}

bool FontFace::Advance(uint32_t glyphIndex, int px, float* advance) {
    if (!SetSize(px)) return false;
    // The same load as Render's, less the rendering step, so the hinted advance is the same.
    if (FT_Load_Glyph(impl_->face, glyphIndex, FT_LOAD_DEFAULT)) return false;
    *advance = impl_->face->glyph->advance.x / kFixed26_6;
    return true;
}

bool FontFace::Render(uint32_t glyphIndex, int px, GlyphBitmap* out) {
    if (!SetSize(px)) return false;
    if (FT_Load_Glyph(impl_->face, glyphIndex, FT_LOAD_RENDER)) return false;
    // The slot belongs to the face and is overwritten by the next load, so the pixels are copied
    // out.
    const FT_GlyphSlot g = impl_->face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    out->width = static_cast<int>(bm.width);
    out->height = static_cast<int>(bm.rows);
    out->left = g->bitmap_left;
    out->top = g->bitmap_top;
    out->advance = g->advance.x / kFixed26_6;
    out->coverage.resize(static_cast<size_t>(out->width) * out->height);
    // Source rows are pitch bytes apart and may carry padding, while coverage is packed tight.
    // With a width of 21 and a pitch of 24, row 2 is read at byte 48 and written at 42.
    for (int y = 0; y < out->height; ++y)
        std::memcpy(out->coverage.data() + static_cast<size_t>(y) * out->width,
                    bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, static_cast<size_t>(out->width));
    return true;
}

}  // namespace pl
