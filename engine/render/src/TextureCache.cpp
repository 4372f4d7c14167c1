/*
 * Shares one live texture among requests for the same file and options, and loads anew when the
 * file's time or size has changed. Only weak references are held, so a texture lives as long as
 * its users keep it.
 */
#include "render/TextureCache.h"

#include <map>
#include <tuple>

namespace pl {

namespace {

struct Entry {
    std::weak_ptr<Texture> texture;
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
};

using Key = std::tuple<std::string, bool, bool, bool>;

std::map<Key, Entry>& Entries() {
    static std::map<Key, Entry> entries;
    return entries;
}

}  // namespace

std::shared_ptr<Texture> TextureCache::Get(const std::filesystem::path& path, TextureOptions options,
                                           std::string* error) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
    // Options are part of the key because filtering and wrapping are set on the texture itself.
    const Key key{ec ? path.string() : full.string(), options.linear, options.mipmaps, options.repeat};
    const auto mtime = std::filesystem::last_write_time(path, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
    auto& entries = Entries();
    if (auto it = entries.find(key); it != entries.end()) {
        // Locking first takes a strong reference, so the texture cannot expire between the check
        // and the return.
        if (auto live = it->second.texture.lock(); live && it->second.mtime == mtime && it->second.size == size)
            return live;
        entries.erase(it);
    }
    auto texture = Texture::Load(path, options, error);
    // Failed loads are not remembered, so the next request tries the file again.
    if (texture) entries[key] = {texture, mtime, size};
    return texture;
}

// Erases expired entries while counting.
size_t TextureCache::LiveCount() {
    size_t n = 0;
    for (auto it = Entries().begin(); it != Entries().end();) {
        if (it->second.texture.expired()) {
            it = Entries().erase(it);
        } else {
            ++n;
            ++it;
        }
    }
    return n;
}

}  // namespace pl
