#pragma once
// Textures loaded from files, shared by everything that names the same file with the same
// options while something holds them: a scene switch keeps what the next scene shares and frees
// the rest. A file changed on disk since it was opened (time or size) is opened anew.
#include <filesystem>
#include <memory>
#include <string>

#include "render/Texture.h"

namespace pl {

class TextureCache {
public:
    // The live texture of that file and options, or a freshly opened one (Texture::Load); nullptr
    // with the path and reason in `error` (or logged) on failure.
    static std::shared_ptr<Texture> Get(const std::filesystem::path& path, TextureOptions options = {},
                                        std::string* error = nullptr);
    // Cached textures still held by something (tests check sharing and release).
    static size_t LiveCount();
};

}  // namespace pl
