#pragma once
// Registers the render library with the scene layer: the components MeshRenderer, Camera,
// Light, RenderEnvironment, ParticleSystem and TextMesh, and textures as assets by name
// ("Textures/<name>.png" or "<name>.png" under an asset root). Fonts, sprites and atlases are
// named assets too; the UI library, which owns those lookups, registers their loaders.
namespace pl {

inline constexpr const char* kTextureFolder = "Textures";

void RegisterRenderComponents();

}  // namespace pl
