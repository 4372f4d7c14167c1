#pragma once
// Forward renderer: for each camera in depth order, a shadow map of the directional light, the
// opaque meshes (with inverted-hull outlines), then blended meshes, particles and scene text
// sorted back to front. Draws into the framebuffer bound when Render is called. Needs a current
// GL context.
#include <memory>
#include <span>
#include <string>

#include "render/RenderCamera.h"
#include "render/RenderList.h"
#include "render/SceneLighting.h"
#include "render/ShaderSource.h"

namespace pl {

class ShaderProgram;
class SpriteBatch;
class Texture;

struct RendererSettings {
    ShaderTarget target = ShaderTarget::Desktop330;
    int shadowMapSize = 1024;           // largest shadow resolution, texels per side
    float shadowTexelsPerUnit = 128.f;  // small scenes use only as much of the map as this needs
    float shadowBias = 0.002f;          // depth units subtracted before the shadow compare
    // Four filtered taps per shadowed pixel instead of one: softer edges, but on software GL
    // each tap costs about as much as the rest of the pixel.
    bool softShadows = false;
    float shadowSlopeBias = 2.f;       // polygon offset factor in the shadow pass
    float shadowPadding = 0.5f;        // world units around the shadow casters' box
    float shadowBoundsStep = 0.5f;     // box edges snap to this grid so moving casters do not shimmer
    float outlineWidthScale = 0.001f;  // one "_Outline" unit, as a fraction of the viewport height
    int particleTextureSize = 64;
};

RendererSettings DefaultRendererSettings();

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshesDrawn = 0;
    int shadowCasters = 0;  // drawn into the shadow map
    int particlesDrawn = 0;
};

class Renderer {
public:
    // Builds the shaders and the shadow map; nullptr with the reason in `error` on failure.
    static std::unique_ptr<Renderer> Create(const RendererSettings& settings, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetLight(const DirectionalLight& light) { light_ = light; }
    void SetEnvironment(const Environment& env) { environment_ = env; }
    const DirectionalLight& light() const { return light_; }
    const Environment& environment() const { return environment_; }
    const RendererSettings& settings() const { return settings_; }

    // Draws the list through every camera (ascending depth; equal depths keep their order).
    void Render(const RenderList& list, std::span<const RenderCamera> cameras, int screenWidth, int screenHeight);
    const RenderStats& stats() const { return stats_; }

private:
    Renderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RendererSettings settings_;
    DirectionalLight light_;
    Environment environment_;
    RenderStats stats_;
};

}  // namespace pl
