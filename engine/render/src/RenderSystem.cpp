/*
 * Draws one World. Render gathers that world's enabled components into a draw list, cameras, a
 * light and an environment, then passes them to a Renderer created on the first call. Around a
 * scene load, Prepare readies meshes and textures and holds them in prepared_, OnSceneLoaded marks
 * them for release, and the next EndFrame lets them go. Systems also form a chain through which
 * Current finds the one in charge.
 */
#include "render/RenderSystem.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "base/Log.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshCache.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderEnvironment.h"
#include "render/Screen.h"
#include "render/TextMesh.h"
#include "render/Texture.h"
#include "scene/GameObject.h"
#include "scene/World.h"

namespace pl {

namespace {

Handle& CurrentHandle() {
    static Handle h;
    return h;
}

// Light used when a scene has none: ambient only.
DirectionalLight NoLight() {
    DirectionalLight l;
    l.intensity = 0.f;
    l.shadows = false;
    return l;
}

}  // namespace

RenderSystem::RenderSystem(World& world, RenderSystemOptions options)
    : world_(world), options_(std::move(options)), light_(NoLight()) {
    // Remembers the system that was current, so that nested ones unwind: after A then B are built,
    // destroying B makes A current again.
    previous_ = CurrentHandle();
    CurrentHandle() = handle();
    world_.scenePreparing.Add(this, &RenderSystem::Prepare);
    world_.sceneLoaded.Add(this, &RenderSystem::OnSceneLoaded);
}

RenderSystem::~RenderSystem() {
    world_.scenePreparing.Remove(this, &RenderSystem::Prepare);
    world_.sceneLoaded.Remove(this, &RenderSystem::OnSceneLoaded);
    // A system that is no longer current must leave the handle alone, or it would displace the
    // newer one.
    if (CurrentHandle() == handle()) CurrentHandle() = previous_;
}

void RenderSystem::Prepare(const std::vector<GameObject*>& roots) {
    // Headless runs draw nothing, so they decode and hold nothing.
    if (!options_.gpu || rendererFailed_) return;
    std::vector<MeshRenderer*> renderers;
    for (GameObject* root : roots) root->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        std::shared_ptr<Mesh> mesh = MeshCache::Get(r->primitive);
        mesh->Prepare();
        // Shared ownership keeps the prepared mesh alive until EndFrame, even if nothing else
        // holds it yet.
        prepared_.push_back(std::move(mesh));
        if (const auto& material = r->sharedMaterial(); material && material->texture) {
            material->texture->Prepare();
            prepared_.push_back(material->texture);
        }
    }
}

// Only sets a flag: the resources have to outlive the load so that the new scene's components can
// pick them up.
void RenderSystem::OnSceneLoaded(const std::string&) { releasePrepared_ = !prepared_.empty(); }

void RenderSystem::EndFrame() {
    if (!releasePrepared_) return;
    releasePrepared_ = false;
    prepared_.clear();
}

RenderSystem* RenderSystem::Current() { return static_cast<RenderSystem*>(Object::Resolve(CurrentHandle())); }

// Rebuilds the frame's input from scratch. The Enabled lists span worlds, hence the filter on each
// component. The draws point into meshes, materials, emitters and layouts owned elsewhere, so
// these must stay alive and in place until the renderer has finished with the list.
void RenderSystem::Collect() {
    auto mine = [&](const Component* c) { return &c->world() == &world_; };
    list_.Clear();
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (!mine(r)) continue;
        MeshDraw d;
        d.mesh = &r->mesh();
        d.material = r->sharedMaterial().get();
        d.world = r->transform().localToWorldMatrix();
        d.layer = r->gameObject().layer();
        d.castShadows = r->castShadows;
        d.receiveShadows = r->receiveShadows;
        list_.Add(d);
    }
    for (ParticleSystem* p : ParticleSystem::Enabled()) {
        if (!mine(p) || p->particleCount() == 0) continue;
        list_.Add(ParticleDraw{&p->emitter(), p->transform().localToWorldMatrix(), p->texture.get(),
                               p->gameObject().layer()});
    }
    for (TextMesh* t : TextMesh::Enabled()) {
        if (!mine(t) || t->text.empty() || !t->activeFont()) continue;
        list_.Add(TextDraw{t->activeFont(), &t->layout(), t->transform().localToWorldMatrix(), t->unitsPerPixel(),
                           t->color, t->gameObject().layer()});
    }

    cameras_.clear();
    for (Camera* c : Camera::allCameras())
        if (mine(c)) cameras_.push_back(c->ToRenderCamera());
    // Lower depths come first, so higher ones draw over them; the stable sort keeps cameras of
    // equal depth in their listed order.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const RenderCamera& a, const RenderCamera& b) { return a.depth < b.depth; });

    // Reset first, so a light that has since been disabled does not linger from the previous
    // frame. The first enabled light of this world wins, and the environment below follows the
    // same rule.
    light_ = NoLight();
    for (Light* l : Light::Enabled())
        if (mine(l)) {
            light_ = l->ToDirectionalLight();
            break;
        }
    environment_ = Environment{};
    for (RenderEnvironment* e : RenderEnvironment::Enabled())
        if (mine(e)) {
            environment_ = e->settings;
            break;
        }
}

void RenderSystem::Render() {
    if (!options_.gpu || rendererFailed_) return;
    if (!renderer_) {
        std::string error;
        renderer_ = Renderer::Create(options_.renderer, &error);
        if (!renderer_) {
            // Remembered for good, so a failed start is logged once instead of every frame, and
            // Prepare stops holding resources too.
            rendererFailed_ = true;
            log::Error("render system: {}", error);
            return;
        }
    }
    Collect();
    renderer_->SetLight(light_);
    renderer_->SetEnvironment(environment_);
    if (!Screen::pillarboxed()) {
        renderer_->Render(list_, cameras_, Screen::width(), Screen::height());
        return;
    }
    // The view sits centred in a wider window: the bars are cleared and each camera's viewport
    // is placed inside the view's part of the window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    // The scissor test would confine this clear, so it has to be off for the bars to be reached.
    glClear(GL_COLOR_BUFFER_BIT);
    const float ww = static_cast<float>(Screen::windowWidth()), wh = static_cast<float>(Screen::windowHeight());
    // Viewports are shares of the view and must become shares of the window. For a view 800 wide
    // at x 100 in a window of 1000, sx is 0.8 and ox is 0.1, so the right half (x 0.5, width 0.5)
    // becomes x 0.5, width 0.4: pixels 500 to 900.
    const float sx = Screen::width() / ww, sy = Screen::height() / wh;
    const float ox = Screen::viewX() / ww, oy = Screen::viewY() / wh;
    // Works on a copy, leaving cameras_ relative to the view.
    std::vector<RenderCamera> placed = cameras_;
    for (RenderCamera& c : placed)
        c.viewport = {ox + c.viewport.x * sx, oy + c.viewport.y * sy, c.viewport.width * sx, c.viewport.height * sy};
    // The window's size goes in here, matching the rescaled viewports; the view's size would apply
    // the scale twice.
    renderer_->Render(list_, placed, Screen::windowWidth(), Screen::windowHeight());
}

}  // namespace pl
