#pragma once
// The reference frame the render tests check and the benchmark times: a lit box casting a
// shadow on a plane, a semi-transparent sphere against the sky, an outlined sphere, a particle
// fountain, text in the scene, a console camera drawing its own layer into an inset, and a UI
// layer with a sprite, a bar filled to 0.3 and English and Chinese text on panels.
#include <memory>
#include <string>
#include <vector>

#include "render/Font.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ParticleEmitter.h"
#include "render/RenderCamera.h"
#include "render/RenderList.h"
#include "render/Renderer.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteBatch.h"
#include "render/TextLayout.h"

namespace pl {

// Where things are, so checks can find them on screen.
struct SampleLayout {
    static constexpr int kConsoleLayer = 5;

    Vec3 shadowPoint{-0.45f, 0.f, 0.75f};     // ground inside the box's shadow, outside its footprint
    Vec3 litPoint{-1.5f, 0.f, -2.f};          // open ground in light
    Vec3 hiddenBoxCentre{1.5f, 0.25f, -2.f};  // on the console layer: the main camera skips it
    Vec3 transparentCentre{0.f, 3.f, 3.f};
    float transparentRadius = 0.6f;
    Color transparentColor{1.f, 0.f, 0.f, 0.5f};
    Vec3 outlinedCentre{1.3f, 0.9f, 0.3f};  // clear of the ground so the rim shows below it too
    float outlinedRadius = 0.6f;
    float outlineWidth = 8.f;  // "_Outline"
    Color groundColor{0.7f, 0.7f, 0.7f, 1.f};
    Color skyColor{0.25f, 0.45f, 0.85f, 1.f};
    Color consoleBoxColor{1.f, 0.f, 1.f, 1.f};
    ViewportRect consoleViewport{0.62f, 0.69f, 0.34f, 0.16f};  // in the sky, clear of the checks
    Vec3 sceneTextAnchor{-1.2f, 1.15f, 0.f};                   // bottom centre of the text in the scene
    Color sceneTextColor{1.f, 1.f, 0.f, 1.f};

    Rect spriteRect{20.f, 20.f, 160.f, 80.f};  // screen pixels, y down
    Rect barRect{40.f, 880.f, 460.f, 40.f};
    float barFill = 0.3f;
    Color barTrackColor{0.1f, 0.1f, 0.1f, 1.f};
    Color barFillColor{0.1f, 0.9f, 0.2f, 1.f};
    Rect englishRect{40.f, 720.f, 460.f, 64.f};
    Rect chineseRect{40.f, 796.f, 460.f, 64.f};
    Color panelColor{0.05f, 0.05f, 0.1f, 1.f};
    Color textColor{1.f, 1.f, 1.f, 1.f};
    std::string english = "Hello, Plumbline!";
    std::string chinese = "你好，世界";
};

class SampleScene {
public:
    static std::unique_ptr<SampleScene> Create(int width, int height, std::string* error);

    // Advances the particles and spins the box; 0 keeps the frame identical.
    void Update(float dt);
    // Draws the 3D scene through both cameras, then the UI.
    void Draw();

    const SampleLayout& layout() const { return layout_; }
    const RenderCamera& mainCamera() const { return cameras_[0]; }
    Renderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SampleScene() = default;
    void Build();

    int width_ = 0, height_ = 0;
    SampleLayout layout_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SpriteBatch> ui_;
    std::shared_ptr<Font> font_;
    std::shared_ptr<SpriteAtlas> atlas_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::unique_ptr<ParticleEmitter> fountain_;
    TextLayoutResult english_, chinese_, sceneText_;
    std::vector<RenderCamera> cameras_;
    RenderList list_;
    size_t boxIndex_ = 0;
    float boxAngle_ = 0.f;
};

}  // namespace pl
