/*
 * Packs glyph bitmaps into pages of single-byte coverage and starts a new page when the newest is
 * full. Pages are only appended, so a page index handed out earlier still names the same page.
 */
#include "render/GlyphAtlas.h"

#include <cstring>

namespace pl {

std::optional<AtlasSlot> GlyphAtlas::Add(const uint8_t* coverage, int w, int h) {
    // Refused up front, since a glyph too large for an empty page would otherwise add a page on
    // each attempt.
    if (w + kPadding > pageSize_ || h + kPadding > pageSize_) return std::nullopt;
    std::optional<PackedPosition> pos;
    size_t pi = 0;
    // Only the newest page is tried: older ones are nearly full.
    if (!pages_.empty()) pos = pages_.back().packer.Insert(w, h);
    if (!pos) {
        pages_.push_back({std::make_unique<Texture>(pageSize_, pageSize_, Texture::Format::Alpha8),
                          RectPacker(pageSize_, pageSize_, kPadding)});
        pos = pages_.back().packer.Insert(w, h);
        if (!pos) return std::nullopt;
    }
    pi = pages_.size() - 1;
    Texture& tex = *pages_[pi].texture;
    for (int y = 0; y < h; ++y)
        std::memcpy(tex.pixels() + static_cast<size_t>(pos->y + y) * pageSize_ + pos->x,
                    coverage + static_cast<size_t>(y) * w, static_cast<size_t>(w));
    // The end row is exclusive: a glyph 30 high at y = 100 marks 100 to 130.
    tex.MarkDirtyRows(pos->y, pos->y + h);
    return AtlasSlot{static_cast<int>(pi), pos->x, pos->y, w, h};
}

}  // namespace pl
