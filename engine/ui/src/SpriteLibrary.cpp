#include "ui/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "base/Log.h"
#include "scene/Resources.h"

namespace fs = std::filesystem;

namespace pl {

namespace {

// An atlas is kept while something holds it (a scene's images, a sprite field); a scene switch
// keeps what the next scene shares, frees the rest, and a later lookup opens it again.
struct AtlasEntry {
    std::string path;
    std::weak_ptr<SpriteAtlas> atlas;
    fs::file_time_type mtime;  // of the index when it was read
    bool failed = false;       // this version of the index is broken (logged once)
    std::set<std::string, std::less<>> names;  // its sprites, so a search by name opens only the atlas that has it
};

struct Library {
    std::vector<std::string> roots;  // the resource roots the index list was made for
    bool scanned = false;
    std::map<std::string, AtlasEntry> byName;
    std::vector<std::string> order;  // roots in order, atlases by name within a root
};

Library& Lib() {
    static Library lib;
    return lib;
}

void Scan() {
    Library& lib = Lib();
    if (lib.scanned && lib.roots == Resources::roots()) return;
    lib = Library{};
    lib.roots = Resources::roots();
    lib.scanned = true;
    const std::string suffix = SpriteLibrary::kIndexSuffix;
    for (const std::string& root : lib.roots) {
        std::error_code ec;
        const fs::path dir = fs::path(root) / SpriteLibrary::kAtlasFolder;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            const std::string file = e.path().filename().string();
            if (e.is_regular_file(ec) && file.size() > suffix.size() && file.ends_with(suffix))
                names.push_back(file.substr(0, file.size() - suffix.size()));
        }
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            if (lib.byName.count(n)) continue;  // an earlier root has this atlas
            lib.byName[n] = {(dir / (n + suffix)).string()};
            lib.order.push_back(n);
        }
    }
}

std::shared_ptr<SpriteAtlas> Load(AtlasEntry& e) {
    std::error_code ec;
    const fs::file_time_type mtime = fs::last_write_time(e.path, ec);
    if (mtime == e.mtime) {
        if (e.failed) return nullptr;
        if (auto live = e.atlas.lock()) return live;
    }
    e.mtime = mtime;
    std::string error;
    auto atlas = SpriteAtlas::Load(e.path, &error);
    e.failed = !atlas;
    e.atlas = atlas;
    e.names.clear();
    if (atlas)
        for (std::string& n : atlas->Names()) e.names.insert(std::move(n));
    if (!atlas) log::Error("UI atlas {}: {}", e.path, error);
    return atlas;
}

}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::FindSprite(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name) {
    if (!atlas) return nullptr;
    const Sprite* s = atlas->Find(name);
    // Shares the atlas's ownership: the sprite lives as long as anything holds it.
    return s ? std::shared_ptr<Sprite>(atlas, const_cast<Sprite*>(s)) : nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteLibrary::FindAtlas(const std::string& atlasName) {
    Scan();
    auto it = Lib().byName.find(atlasName);
    return it == Lib().byName.end() ? nullptr : Load(it->second);
}

std::shared_ptr<Sprite> SpriteLibrary::FindSprite(const std::string& name) {
    Scan();
    if (const size_t slash = name.rfind('/'); slash != std::string::npos)
        return FindSprite(FindAtlas(name.substr(0, slash)), std::string_view(name).substr(slash + 1));
    for (const std::string& atlasName : Lib().order) {
        AtlasEntry& e = Lib().byName[atlasName];
        if (e.mtime != fs::file_time_type{} && !e.names.count(name)) continue;  // read before: has no such sprite
        if (auto s = FindSprite(Load(e), name)) return s;
    }
    return nullptr;
}

void SpriteLibrary::Clear() { Lib() = Library{}; }

void SpriteLibrary::RegisterLoaders() {
    Resources::RegisterLoader<Sprite>([](const std::string& n) { return FindSprite(n); }, Resources::Keep::WhileUsed);
    Resources::RegisterLoader<SpriteAtlas>([](const std::string& n) { return FindAtlas(n); },
                                           Resources::Keep::WhileUsed);
}

}  // namespace pl
