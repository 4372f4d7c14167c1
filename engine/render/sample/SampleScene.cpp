/*
 * Builds a fixed 3D scene with a UI over it and draws it on demand. Create makes the renderer,
 * sprite batch, font and atlas, then calls Build, which fills the draw list and the two cameras
 * once. After that Update changes only the box's angle and transform and the particles, and Draw
 * submits the same list again. The list holds raw pointers to objects owned by the scene's other
 * members, so those must stay alive and in place while it is in use.
 */
#include "SampleScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/Primitives.h"

namespace pl {

namespace {

constexpr const char* kCommonAtlas = PLUMBLINE_GENERATED_ASSET_DIR "/UI/Common.atlas.yaml";
constexpr int kUiTextPixels = 40;
constexpr int kSceneTextPixels = 48;
constexpr float kBoxSpinDegreesPerSecond = 30.f;
constexpr int kWarmUpSteps = 60;

// The matrix is translation times scale, so an object is scaled about its own origin and p itself
// is not scaled.
Mat4 At(const Vec3& p, float scale = 1.f) { return glm::scale(glm::translate(Mat4(1.f), p), Vec3(scale)); }

}  // namespace

// A failed step returns null and frees what was made so far. Build goes last because it uses the
// renderer and the font.
std::unique_ptr<SampleScene> SampleScene::Create(int width, int height, std::string* error) {
    std::unique_ptr<SampleScene> s(new SampleScene());
    s->width_ = width;
    s->height_ = height;
    s->renderer_ = Renderer::Create(DefaultRendererSettings(), error);
    if (!s->renderer_) return nullptr;
    s->ui_ = SpriteBatch::Create(ShaderTarget::Desktop330, error);
    if (!s->ui_) return nullptr;
    s->font_ = Font::Default();
    if (!s->font_) {
        // Font::Default takes no error parameter and only logs its reason, so the caller's message
        // is made here.
        if (error) *error = "default font did not load";
        return nullptr;
    }
    s->atlas_ = SpriteAtlas::Load(kCommonAtlas, error);
    if (!s->atlas_) return nullptr;
    s->Build();
    return s;
}

void SampleScene::Build() {
    const SampleLayout& L = layout_;
    // Each mesh sits behind its own unique_ptr, so the raw pointers returned earlier stay valid
    // when the vector grows.
    auto mesh = [&](MeshData d) {
        meshes_.push_back(std::make_unique<Mesh>(std::move(d)));
        return meshes_.back().get();
    };
    auto material = [&](const char* name, Color c) {
        auto m = std::make_shared<Material>(name);
        m->color = c;
        materials_.push_back(m);
        return m.get();
    };

    DirectionalLight light;
    light.direction = glm::normalize(Vec3(0.5f, -1.f, 0.5f));
    light.color = {1.f, 1.f, 1.f, 1.f};
    light.intensity = 0.8f;
    light.shadowStrength = 0.85f;
    renderer_->SetLight(light);
    Environment env;
    env.ambientSky = {0.4f, 0.45f, 0.55f, 1.f};
    env.ambientGround = {0.25f, 0.25f, 0.25f, 1.f};
    env.fog = {true, L.skyColor, 20.f, 60.f};
    renderer_->SetEnvironment(env);

    Mesh* plane = mesh(Primitives::Plane({12.f, 12.f}, 1));
    Mesh* box = mesh(Primitives::Box(Vec3(1.f)));
    Mesh* sphere = mesh(Primitives::Sphere(1.f, 32, 24));
    Mesh* rounded = mesh(Primitives::RoundedBox(Vec3(1.f), 0.2f, 6));

    MeshDraw ground{plane, material("ground", L.groundColor), Mat4(1.f)};
    ground.castShadows = false;
    list_.Add(ground);
    // Taken before the Add, so it names the slot the box is about to fill: 1, after the ground.
    // Update writes the box's transform through it.
    boxIndex_ = list_.meshes.size();
    list_.Add(MeshDraw{box, material("box", {1.f, 0.55f, 0.15f, 1.f}), At({-1.2f, 0.5f, 0.f})});

    Material* glass = material("glass", L.transparentColor);
    glass->blend = BlendMode::Transparent;
    list_.Add(MeshDraw{sphere, glass, At(L.transparentCentre, L.transparentRadius)});

    Material* ball = material("ball", {0.3f, 0.8f, 0.4f, 1.f});
    ball->SetFloat(Material::kOutline, L.outlineWidth);
    list_.Add(MeshDraw{sphere, ball, At(L.outlinedCentre, L.outlinedRadius)});

    // The console's own layer: drawn only by the console camera.
    Material* consoleMat = material("console", L.consoleBoxColor);
    consoleMat->unlit = true;
    list_.Add(MeshDraw{rounded, consoleMat, At({100.f, 0.f, 0.f}), SampleLayout::kConsoleLayer});
    // Unlike the box at x = 100, this one stands in front of the main camera, so it would show
    // there if layers were ignored.
    list_.Add(MeshDraw{box, consoleMat, At(L.hiddenBoxCentre, 0.5f), SampleLayout::kConsoleLayer});

    ParticleSettings ps = DefaultParticleSettings();
    ps.startLifetime = {1.f, 1.5f};
    ps.startSpeed = {2.f, 3.f};
    ps.startSize = {0.1f, 0.2f};
    ps.startColor = {1.f, 0.8f, 0.3f, 1.f};
    // Halfway through, at t = 0.5, this gradient gives (1, 0.6, 0.5, 0.5).
    ps.colorOverLifetime = ColorGradient({{0.f, {1.f, 1.f, 1.f, 1.f}}, {1.f, {1.f, 0.2f, 0.f, 0.f}}});
    ps.gravityModifier = 0.5f;
    ps.rateOverTime = 60.f;
    ps.shapeAngle = 15.f;
    ps.shapeRadius = 0.1f;
    ps.blend = ParticleBlend::Additive;
    fountain_ = std::make_unique<ParticleEmitter>(ps);
    // Emitters shoot along +z; turn it to shoot up.
    const Mat4 fountainPose = glm::rotate(At({2.4f, 0.f, 2.5f}), glm::radians(-90.f), Vec3(1.f, 0.f, 0.f));
    // Run it for a second so the frame shows a spray, not a fresh burst at the nozzle.
    for (int i = 0; i < kWarmUpSteps; ++i) fountain_->Update(1.f / kWarmUpSteps, fountainPose);
    list_.Add(ParticleDraw{fountain_.get(), fountainPose});

    TextStyle sceneStyle;
    sceneStyle.pixelSize = kSceneTextPixels;
    sceneStyle.alignment = TextAnchor::LowerCenter;
    sceneText_ = TextLayout::Layout(*font_, "Plumbline", sceneStyle, Vec2(0.f));
    // The draw keeps the address of the layout, which is why the result is a member; a local would
    // be gone by the time Draw runs.
    list_.Add(TextDraw{font_.get(), &sceneText_, At(L.sceneTextAnchor), 0.01f, L.sceneTextColor});

    TextStyle uiStyle;
    uiStyle.pixelSize = kUiTextPixels;
    uiStyle.alignment = TextAnchor::MiddleCenter;
    // Both UI texts are laid out once against their panels' sizes, so Draw only has to place them
    // at the panels' corners. A change to a string or a rectangle needs a new layout.
    english_ = TextLayout::Layout(*font_, L.english, uiStyle, L.englishRect.size());
    chinese_ = TextLayout::Layout(*font_, L.chinese, uiStyle, L.chineseRect.size());

    RenderCamera main;
    main.position = {0.f, 5.f, -8.f};
    main.rotation = LookRotation(Vec3(0.f, 0.5f, 1.f) - main.position);
    main.backgroundColor = L.skyColor;
    // All bits but bit 5, 0xFFFFFFDF. The console camera's mask is the complement, 0x20, so no
    // layer is shared by the two.
    main.cullingMask = ~(1u << SampleLayout::kConsoleLayer);
    cameras_.push_back(main);

    RenderCamera console;
    console.position = {100.f, 1.2f, -3.f};
    console.rotation = LookRotation(Vec3(100.f, 0.f, 0.f) - console.position);
    console.depth = 1.f;
    // Clearing depth but not colour keeps the main camera's picture behind the inset, while its
    // depth values cannot hide the console's box.
    console.clearFlags = ClearFlags::DepthOnly;
    console.cullingMask = 1u << SampleLayout::kConsoleLayer;
    console.viewport = L.consoleViewport;
    console.fieldOfView = 30.f;
    cameras_.push_back(console);
}

void SampleScene::Update(float dt) {
    // A zero or negative step leaves the angle, the transform and the particles untouched.
    if (dt <= 0.f) return;
    boxAngle_ += kBoxSpinDegreesPerSecond * dt;
    // The matrix is rebuilt from the total angle rather than turned a little further each time, so
    // rounding does not build up in it. Half a second adds 15 degrees. The position must match the
    // one Build gave the box.
    list_.meshes[boxIndex_].world = glm::rotate(At({-1.2f, 0.5f, 0.f}), glm::radians(boxAngle_), Vec3(0.f, 1.f, 0.f));
    // The fountain is the only particle draw in the list, hence index 0; its pose is read back
    // from there so that the emitter and the draw agree.
    fountain_->Update(dt, list_.particles[0].world);
}

void SampleScene::Draw() {
    // The scene goes first so that the UI lands on top of it.
    renderer_->Render(list_, cameras_, width_, height_);

    const SampleLayout& L = layout_;
    SpriteBatch& ui = *ui_;
    ui.Begin(width_, height_);
    // A sprite name the atlas lacks is skipped, and the rest of the UI still draws.
    if (const Sprite* s = atlas_->Find("rounded_rect")) ui.DrawSprite(*s, L.spriteRect, {1.f, 0.85f, 0.2f, 1.f});
    if (const Sprite* s = atlas_->Find("button"))
        ui.DrawSprite(*s, {L.spriteRect.x + L.spriteRect.width + 20.f, L.spriteRect.y, s->size.x, s->size.y});
    ui.DrawRect(L.barRect, L.barTrackColor);
    FillSettings fill;
    fill.method = FillMethod::Horizontal;
    // With 0.3 of a 460 pixel bar, 138 pixels are filled over the track drawn just before.
    fill.amount = L.barFill;
    ui.DrawSprite(nullptr, {0.f, 0.f, L.barRect.width, L.barRect.height}, SpriteBatch::ScreenRectTransform(L.barRect),
                  L.barFillColor, &fill);
    ui.DrawRect(L.englishRect, L.panelColor);
    ui.DrawRect(L.chineseRect, L.panelColor);
    ui.DrawText(*font_, english_, L.englishRect.min(), L.textColor);
    ui.DrawText(*font_, chinese_, L.chineseRect.min(), L.textColor);
    // A radial dial, filled to three quarters.
    if (const Sprite* s = atlas_->Find("circle")) {
        FillSettings radial;
        radial.method = FillMethod::Radial360;
        radial.origin = 2;
        radial.amount = 0.75f;
        // Keeps 20 pixels clear at the top and right: in a frame 540 wide the dial spans x from
        // 420 to 520.
        const Rect r{width_ - 120.f, 20.f, 100.f, 100.f};
        ui.DrawSprite(s, {0.f, 0.f, r.width, r.height}, SpriteBatch::ScreenRectTransform(r), {1.f, 1.f, 1.f, 1.f},
                      &radial);
    }
    ui.End();
}

}  // namespace pl
