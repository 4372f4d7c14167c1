#pragma once
// Draws the world each frame: collects the enabled mesh renderers, particle systems and scene
// texts of active objects, the cameras, the light and the environment, and hands them to the
// Renderer. Objects on inactive branches and disabled components are not drawn. Without a GPU
// (headless) it collects only when asked, so tests can look at what would be drawn.
#include <memory>
#include <string>
#include <vector>

#include "base/Object.h"
#include "render/RenderCamera.h"
#include "render/RenderList.h"
#include "render/Renderer.h"
#include "render/SceneLighting.h"
#include "scene/EngineSystem.h"

namespace pl {

class GameObject;
class World;

struct RenderSystemOptions {
    bool gpu = true;  // draw with GL (a context must be current when Render runs)
    RendererSettings renderer = DefaultRendererSettings();
};

class RenderSystem : public Object, public EngineSystem {
public:
    explicit RenderSystem(World& world, RenderSystemOptions options = {});
    ~RenderSystem() override;

    // The newest live render system, or nullptr.
    static RenderSystem* Current();
    const char* name() const override { return "render"; }

    // Gathers this frame's draw list, cameras (in depth order), light and environment.
    void Collect();
    // Collect, then draw at Screen's size; the renderer is made on the first call.
    void Render() override;
    // Lets go of what a prepared scene's first frame has taken over.
    void EndFrame() override;

    const RenderList& list() const { return list_; }
    const std::vector<RenderCamera>& cameras() const { return cameras_; }
    const DirectionalLight& light() const { return light_; }
    const Environment& environment() const { return environment_; }
    // The GL renderer once made; nullptr headless or if it failed (the reason is logged).
    Renderer* renderer() { return renderer_.get(); }

private:
    World& world_;
    RenderSystemOptions options_;
    std::unique_ptr<Renderer> renderer_;
    bool rendererFailed_ = false;
    RenderList list_;
    std::vector<RenderCamera> cameras_;
    DirectionalLight light_;
    Environment environment_;
    Handle previous_;
    // Meshes and textures of a scene prepared ahead (World::PrepareScene), uploaded and held
    // until its first frame has drawn.
    void Prepare(const std::vector<GameObject*>& roots);
    void OnSceneLoaded(const std::string& scene);
    std::vector<std::shared_ptr<const void>> prepared_;
    bool releasePrepared_ = false;
};

}  // namespace pl
