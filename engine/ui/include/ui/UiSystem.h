#pragma once
// The UI as the app loop drives it. BeginFrame reads the pointer, sizes the canvases for the
// screen and delivers pointer events; Render draws every active canvas in sort order, then
// hierarchy order, over the 3D scene. Add it after the 3D renderer so it draws last.
// Headless (no GL context) it does layout and hit testing only: drawing is enabled separately.
//
// The UI library sits below the pointer service, so whoever creates the system feeds it:
//   ui->SetInputSource([] {
//       const PointerFrame& f = Input::frame();
//       return UiInput{{f.down, f.held, f.up, f.position}, Input::screenWidth(), Input::screenHeight()};
//   });
#include <functional>
#include <memory>
#include <string>

#include "render/ShaderSource.h"
#include "scene/EngineSystem.h"
#include "ui/EventSystem.h"
#include "ui/UiDrawList.h"
#include "ui/UiFrame.h"

namespace pl {

class UiRenderer;
class World;

struct UiInput {
    UiPointer pointer;
    int screenWidth = 0;
    int screenHeight = 0;
};

class UiSystem : public EngineSystem {
public:
    using InputSource = std::function<UiInput()>;

    explicit UiSystem(World& world);
    ~UiSystem() override;
    const char* name() const override { return "ui"; }

    void SetInputSource(InputSource source) { input_ = std::move(source); }
    // The screen size to lay out for when the input source gives none.
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Draws from now on; needs a current GL context. False with the reason in `error`.
    bool EnableDrawing(ShaderTarget target, std::string* error);
    // Stops drawing and frees the GL resources; call while the context is still current.
    void DisableDrawing();
    bool drawingEnabled() const { return renderer_ != nullptr; }

    void BeginFrame() override;
    void Render() override;

    // Lays out every canvas for the last known screen and collects their graphics.
    const UiFrame& BuildFrame();
    // BuildFrame, then the triangles every canvas draws (no GL).
    const UiDrawList& BuildDrawList();

    EventSystem& events() { return events_; }
    const UiFrame& frame() const { return frame_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

private:
    World& world_;
    InputSource input_;
    EventSystem events_;
    UiFrame frame_;
    UiDrawList drawList_;
    std::unique_ptr<UiRenderer> renderer_;
    int width_, height_;
};

}  // namespace pl
