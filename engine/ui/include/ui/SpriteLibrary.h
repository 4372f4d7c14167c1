#pragma once
// Finds sprites by name in the packed UI atlases: "<root>/UI/<Atlas>.atlas.yaml" under each
// resource root (the build tree's generated assets among them). A name is "sprite" (searched in
// every atlas, roots in order, atlases by name) or "Atlas/sprite". Atlases load on first use and
// stay while something holds them (an index changed on disk is read again); a broken index is
// logged once with its file and the problem and counts as absent.
#include <memory>
#include <string>
#include <string_view>

#include "render/SpriteAtlas.h"

namespace pl {

class SpriteLibrary {
public:
    static constexpr const char* kAtlasFolder = "UI";
    static constexpr const char* kIndexSuffix = ".atlas.yaml";

    // Registers the Resources loaders for Sprite (by sprite name) and SpriteAtlas (by atlas name).
    static void RegisterLoaders();
    // The sprite, sharing ownership of its atlas; nullptr when no atlas has it.
    static std::shared_ptr<Sprite> FindSprite(const std::string& name);
    static std::shared_ptr<SpriteAtlas> FindAtlas(const std::string& atlasName);
    // A sprite of a given atlas (an Asset<SpriteAtlas> field), sharing the atlas's ownership.
    static std::shared_ptr<Sprite> FindSprite(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name);
    // Forgets loaded atlases (the next lookup reads the roots again).
    static void Clear();
};

}  // namespace pl
