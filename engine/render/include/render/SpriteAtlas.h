#pragma once
// Sprites packed into atlas pages, found by name. An atlas is an index file (YAML; JSON is read
// too) beside its pages (PNG, or the packed form the atlas tool writes):
//
//   atlas: Common
//   pages:
//     - {file: Common_0.png, size: [256, 128], half: Common_0.half.rgba.lz4}
//   sprites:
//     - {name: button, page: 0, rect: [2, 2, 120, 48], border: [0, 0, 0, 0], pivot: [0.5, 0.5]}
//
// rect is x, y, width, height in page pixels, y down from the top-left; border is left, bottom,
// right, top in pixels (for nine-slicing); border, pivot and `smooth` (the sprite has no detail
// its half-size form loses) may be left out. A page's `half`, if given, is the same page at half
// size, sent until one of its sprites that is not smooth is drawn well beyond that size.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/MathUtil.h"
#include "render/Rect.h"

namespace pl {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect pixelRect;    // on the page, y down
    Vec4 uv{0.f};      // (u left, v bottom, u right, v top)
    Vec2 size{0.f};    // pixels
    Vec4 border{0.f};  // left, bottom, right, top, pixels
    Vec2 pivot{0.5f, 0.5f};
    bool smooth = false;  // no detail for a half-size page to lose (one colour, a gradient, a glow)
};

class SpriteAtlas {
public:
    // Reads an index and opens its pages (their pixels are decoded when first drawn). nullptr on
    // failure, with the file, line and problem in `error` (or logged when `error` is null).
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& indexPath, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    // The sprite of that name, or nullptr.
    const Sprite* Find(std::string_view spriteName) const;
    std::vector<std::string> Names() const;
    size_t size() const { return sprites_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture>& page(int i) const { return pages_[static_cast<size_t>(i)]; }

private:
    std::string name_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace pl
