#pragma once
// The UI as the app loop drives it. BeginFrame reads the pointer, sizes the canvases for the
// screen and delivers pointer events; Render draws every active canvas in sort order, then
// hierarchy order, over the 3D scene. Add it after the render system so it draws last.
// Without a GPU (headless) it does layout and hit testing only and never touches GL.
//
// The UI library sits below the pointer service, so whoever makes the system feeds it:
//   ui->SetPointerSource([] {
//       const PointerFrame& f = Input::frame();
//       return UiPointer{f.down, f.held, f.up, f.position};
//   });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/ShaderSource.h"
#include "scene/EngineSystem.h"
#include "ui/EventSystem.h"
#include "ui/UiDrawList.h"
#include "ui/UiFrame.h"

namespace pl {

class Canvas;
class GameObject;
class Texture;
class UiImage;
class UiRenderer;
class World;

struct UiSystemOptions {
    bool gpu = true;  // draw with GL (a context must be current when Render runs)
    ShaderTarget target = ShaderTarget::Desktop330;
};

class UiSystem : public EngineSystem {
public:
    using PointerSource = std::function<UiPointer()>;

    explicit UiSystem(World& world, UiSystemOptions options = {});
    ~UiSystem() override;
    const char* name() const override { return "ui"; }

    void SetPointerSource(PointerSource source) { pointer_ = std::move(source); }
    // Lays out for this size from now on instead of the drawable's (render's Screen).
    void SetScreenSize(int width, int height) { screenOverride_ = {width, height}; }

    void BeginFrame() override;
    // Draws; the UI renderer is made on the first call (a failure is logged, then nothing draws).
    void Render() override;
    // Lets go of what a prepared scene's first frame has taken over.
    void EndFrame() override;
    // Frees the GL resources and stops drawing; call while the context is still current.
    void ReleaseGpu();
    // Whether the GL renderer exists (made by the first Render with a GPU).
    bool drawingEnabled() const { return renderer_ != nullptr; }

    // Rasterises the glyphs every text of the active canvases will draw, hidden ones included
    // (see Text::PrepareGlyphs). Drawn runs do this when a scene has loaded.
    void PrepareText();
    // Lays out every canvas for the screen and collects their graphics.
    const UiFrame& BuildFrame();
    // BuildFrame, then the triangles every canvas draws (no GL).
    const UiDrawList& BuildDrawList();

    EventSystem& events() { return events_; }
    const UiFrame& frame() const { return frame_; }
    int screenWidth() const;
    int screenHeight() const;

private:
    struct Size {
        int width, height;
    };
    World& world_;
    UiSystemOptions options_;
    PointerSource pointer_;
    std::optional<Size> screenOverride_;
    EventSystem events_;
    UiFrame frame_;
    UiDrawList drawList_;
    std::unique_ptr<UiRenderer> renderer_;
    bool rendererFailed_ = false;
    // The sprite pages of a scene prepared ahead (World::PrepareScene), uploaded and held until
    // its first frame has drawn.
    void Prepare(const std::vector<GameObject*>& roots);
    // Sprite pages go to the GPU at half size (a quarter of the memory) unless one of their
    // sprites that is not smooth is drawn at more than kFullPageShown of its own pixels, as the
    // 1080-wide layout is in a window much wider than 540 or a small sprite stretched over a
    // card; then the page goes up whole. At that size the half page is scaled up 1.5 times,
    // about where its softer edges start to show. A scene's images, hidden ones too, decide when
    // it is prepared (pages only go up whole then, the old scene still shows) and when it has
    // loaded (pages it does not need whole go back to half); what each frame draws (a panel
    // made later) can still send a page whole until the next scene.
    static constexpr float kFullPageShown = 0.75f;
    // The page `image` needs whole, or null.
    static std::shared_ptr<Texture> PageNeededWhole(const UiImage& image, float canvasScale);
    // The pages the images under the root canvases `canvases` need whole.
    static std::vector<std::shared_ptr<Texture>> PagesNeededWhole(const std::vector<Canvas*>& canvases);
    void NeedWhole(const std::shared_ptr<Texture>& page);
    // The pages marked whole, held so that their marks can be taken back.
    std::vector<std::shared_ptr<Texture>> wholePages_;
    void OnSceneLoaded(const std::string& scene);
    std::vector<std::shared_ptr<const Texture>> prepared_;
    bool releasePrepared_ = false;
};

}  // namespace pl
