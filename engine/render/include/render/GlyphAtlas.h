#pragma once
// Pages of rasterised glyphs (one-channel textures), filled on demand; a new page is opened
// when the current ones are full.
#include <memory>
#include <optional>
#include <vector>

#include "render/RectPacker.h"
#include "render/Texture.h"

namespace pl {

struct AtlasSlot {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kPadding = 1;  // keeps bilinear taps of one glyph off its neighbour

    explicit GlyphAtlas(int pageSize = kDefaultPageSize) : pageSize_(pageSize) {}

    // Copies a w x h coverage bitmap (top row first) into a page; nothing if it is larger than
    // a page.
    std::optional<AtlasSlot> Add(const uint8_t* coverage, int w, int h);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }
    const Texture& page(int i) const { return *pages_[static_cast<size_t>(i)].texture; }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        RectPacker packer;
    };
    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace pl
