#include "render/RenderComponents.h"

#include <string>

#include "base/Log.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderEnvironment.h"
#include "render/SpriteAtlas.h"
#include "render/TextMesh.h"
#include "render/Texture.h"
#include "scene/ComponentRegistry.h"
#include "scene/Resources.h"

namespace pl {

namespace {

constexpr const char* kAtlasIndexExt = ".atlas.yaml";

std::optional<std::string> InFolderOrRoot(const char* folder, const std::string& name,
                                          std::initializer_list<const char*> exts) {
    if (auto p = Resources::FindFile(std::string(folder) + "/" + name, exts)) return p;
    return Resources::FindFile(name, exts);
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
    auto path = InFolderOrRoot(kTextureFolder, name, {".png", ""});
    if (!path) return nullptr;
    TextureOptions o;
    o.mipmaps = true;
    o.repeat = true;
    return Texture::Load(*path, o);
}

std::shared_ptr<Font> LoadFont(const std::string& name) {
    auto path = InFolderOrRoot(kFontFolder, name, {".ttf", ".otf", ".ttc", ""});
    if (!path) return nullptr;
    std::string error;
    auto font = Font::Load({{*path, 0}, {Font::kCjkFontPath, 0}}, &error);
    if (!error.empty()) log::Warn("font '{}': {}", name, error);
    return font;
}

std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& name) {
    auto path = InFolderOrRoot(kAtlasFolder, name, {kAtlasIndexExt});
    if (!path) return nullptr;
    return SpriteAtlas::Load(*path);
}

std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto atlas = Resources::Load<SpriteAtlas>(name.substr(0, slash));
    if (!atlas) return nullptr;
    const Sprite* s = atlas->Find(name.substr(slash + 1));
    if (!s) return nullptr;
    // Shares ownership with the atlas, which owns the sprite.
    return std::shared_ptr<Sprite>(atlas, const_cast<Sprite*>(s));
}

}  // namespace

void RegisterRenderComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register<MeshRenderer>();
    reg.Register<Camera>();
    reg.Register<Light>();
    reg.Register<RenderEnvironment>();
    reg.Register<ParticleSystem>();
    reg.Register<TextMesh>();
    Resources::RegisterLoader<Texture>(LoadTexture);
    Resources::RegisterLoader<Font>(LoadFont);
    Resources::RegisterLoader<SpriteAtlas>(LoadAtlas);
    Resources::RegisterLoader<Sprite>(LoadSprite);
}

}  // namespace pl
