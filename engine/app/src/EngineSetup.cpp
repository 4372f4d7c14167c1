// What the engine brings to every app: component types and the systems of the frame loop.
#include "app/App.h"
#include "app/WindowPresenter.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "scene/ComponentRegistry.h"

namespace pl {

void App::InstallEngine() {
    RegisterSceneComponents();
    RegisterAudioComponents();
    SetPresenterFactory([](App& app, std::string& error) -> std::unique_ptr<Presenter> {
        return WindowPresenter::Create(app, error);
    });
    AddSystemFactory([](App& app) {
        // Headless runs stay silent so tests behave the same on machines with a sound card.
        app.AddSystem(std::make_unique<AudioSystem>(app.options().headless ? AudioBackend::Silent : AudioBackend::Auto));
    });
}

}  // namespace pl
