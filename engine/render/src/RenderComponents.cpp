/*
 * Registers the render components with the scene's component registry and installs the loader
 * through which Resources turns a name into a Texture. RegisterRenderComponents is the entry
 * point; the other functions serve the loader.
 */
#include "render/RenderComponents.h"

#include <string>

#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderEnvironment.h"
#include "render/TextMesh.h"
#include "render/TextureCache.h"
#include "scene/ComponentRegistry.h"
#include "scene/Resources.h"

namespace pl {

namespace {

// A match in the folder wins over a file of the same name at the root, which is tried only second.
std::optional<std::string> InFolderOrRoot(const char* folder, const std::string& name,
                                          std::initializer_list<const char*> exts) {
    if (auto p = Resources::FindFile(std::string(folder) + "/" + name, exts)) return p;
    return Resources::FindFile(name, exts);
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
    auto path = InFolderOrRoot(kTextureFolder, name, {".png", ""});
    // A missing file is reported to the caller as null.
    if (!path) return nullptr;
    TextureOptions o;
    o.mipmaps = true;
    o.repeat = true;
    return TextureCache::Get(*path, o);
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
    Resources::RegisterLoader<Texture>(LoadTexture, Resources::Keep::WhileUsed);
}

}  // namespace pl
