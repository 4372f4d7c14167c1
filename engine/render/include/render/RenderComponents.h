#pragma once
// Registers the render library with the scene layer: the components MeshRenderer, Camera,
// Light, RenderEnvironment, ParticleSystem and TextMesh, and assets by name under the asset
// roots:
//   Texture      "Textures/<name>.png" (or "<name>.png")
//   Font         "Fonts/<name>.ttf|.otf|.ttc", with the CJK face as fallback
//   SpriteAtlas  "UI/<name>.atlas.yaml" (built from assets/UI/<name>/*.svg)
//   Sprite       "<atlas>/<sprite>", e.g. "Common/rounded_rect"
namespace pl {

inline constexpr const char* kTextureFolder = "Textures";
inline constexpr const char* kFontFolder = "Fonts";
inline constexpr const char* kAtlasFolder = "UI";

void RegisterRenderComponents();

}  // namespace pl
