// What the engine brings to every app: component types and the systems of the frame loop.
// Systems run in the order added: physics steps first, the 3D scene draws before the UI.
#include "app/App.h"
#include "app/WindowPresenter.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "input/Input.h"
#include "physics/PhysicsComponents.h"
#include "physics/PhysicsSystem.h"
#include "render/RenderComponents.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "scene/ComponentRegistry.h"
#include "tween/Animator.h"
#include "ui/UiComponents.h"
#include "ui/UiSystem.h"

namespace pl {

void App::InstallEngine() {
    RegisterSceneComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    ComponentRegistry::Instance().Register<Animator>();
    SetPresenterFactory([](App& app, std::string& error) -> std::unique_ptr<Presenter> {
        return WindowPresenter::Create(app, error);
    });
    AddSystemFactory([](App& app) {
        const bool gpu = !app.options().headless;
        app.AddSystem(std::make_unique<PhysicsSystem>(PhysicsSystem::ProjectSettings()));
        RenderSystemOptions ro;
        ro.gpu = gpu;
        app.AddSystem(std::make_unique<RenderSystem>(app.world(), ro));
        UiSystemOptions uo;
        uo.gpu = gpu;
        auto ui = std::make_unique<UiSystem>(app.world(), uo);
        ui->SetPointerSource([] {
            const PointerFrame& f = Input::frame();
            return UiPointer{f.down, f.held, f.up, f.position};
        });
        app.AddSystem(std::move(ui));
        // Headless runs stay silent so tests behave the same on machines with a sound card.
        app.AddSystem(std::make_unique<AudioSystem>(app.options().headless ? AudioBackend::Silent : AudioBackend::Auto));
    });
}

}  // namespace pl
