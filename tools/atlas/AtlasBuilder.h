#pragma once
// Packs sprite images into as few atlas pages as it can and writes the index the engine's
// SpriteAtlas reads.
#include <optional>
#include <string>
#include <vector>

#include "render/Image.h"

namespace pl {

struct AtlasInput {
    std::string name;
    Image image;
};

// Largest difference in any channel (of 255, colour weighted by alpha) between a smooth sprite
// and its half-size form scaled back up: below what the eye tells apart.
constexpr int kSmoothTolerance = 6;

struct AtlasSettings {
    int minPageSize = 64;
    int maxPageSize = 2048;
    // Page sides are multiples of this: the GL driver stores textures in 4 x 4 pixel blocks, so a
    // finer size saves nothing.
    int pageAlign = 4;
    // Edge pixels repeated around each sprite so filtering never reads a neighbour; two, so the
    // half-size page still has one around each sprite.
    int extrude = 2;
    int gap = 2;  // empty pixels between extruded sprites
};

struct AtlasEntry {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    // Its half-size form, scaled back up, is within kSmoothTolerance of it everywhere (one colour,
    // a gradient, a soft glow): drawn at any size, the half page shows it as the full one does.
    bool smooth = false;
};

struct AtlasPages {
    std::vector<Image> pages;
    std::vector<AtlasEntry> entries;
};

class AtlasBuilder {
public:
    // Pages as small as the sprites allow (sides up to maxPageSize, multiples of pageAlign, not
    // powers of two: each page is a texture held whole in memory, so empty rows and columns are
    // waste); a sprite larger than a page or a repeated name is an error.
    static std::optional<AtlasPages> Pack(std::vector<AtlasInput> inputs, const AtlasSettings& settings,
                                          std::string* error);
    // The index text for pages named pageFiles[i], each with its half-size form halfFiles[i]
    // where those are given.
    static std::string Index(const std::string& atlasName, const AtlasPages& atlas,
                             const std::vector<std::string>& pageFiles, const std::vector<std::string>& halfFiles = {});
};

}  // namespace pl
