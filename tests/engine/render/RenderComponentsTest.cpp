// The render components inside a real World, loaded from scene data, and what the render
// system collects from them (no GL needed).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshCache.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderComponents.h"
#include "render/RenderEnvironment.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "render/TextMesh.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "time/Time.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Scene texts below refer to this layer by the name SetUp gives it, the checks by this number.
constexpr int kConsoleLayer = 9;
// An eighth of a second is exact in binary, so emission counts worked out from it carry no
// rounding error.
constexpr float kFrame = 0.125f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each test a World with the render components registered and a render system that works
// without a GPU. A test loads scene text, changes objects, calls Frame when time has to pass, then
// system.Collect(), and inspects the lists that produced.
class RenderComponents : public testing::Test {
protected:
    // All of this is process-wide state that loading depends on: component types, layer names and
    // resource roots are looked up while scene text is read, so they must be in place before Load.
    void SetUp() override {
        RegisterRenderComponents();
        Layers::Reset();
        Layers::SetName(kConsoleLayer, "OptionFloor");
        // A directory named after the running test keeps the templates one test writes out of
        // reach of the others.
        root_ = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render" /
                testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(root_ / "Templates");
        Resources::SetRoots({root_.string(), PLUMBLINE_GENERATED_ASSET_DIR});
        World::SetCurrent(&w);
        Time::Reset();
        // Camera takes no screen size in its calls, so the pixel values in the tests, such as the
        // centre (270, 480), rest on this size.
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        // The objects go while this world is still the current one. The global pointer is cleared
        // next, because w is destroyed with the fixture and would leave it dangling.
        w.Clear();
        World::SetCurrent(nullptr);
        Resources::SetRoots({});
        Layers::Reset();
    }
    void Load(const std::string& yaml) {
        auto err = w.LoadSceneFromText(yaml, "scene.yaml", "Scene");
        // A failed assertion in a helper leaves just the helper, so the test body carries on after
        // it. The message is dereferenced on failure alone, when err holds a value.
        ASSERT_EQ(err, std::nullopt) << *err;
    }
    void Frame() {
        // Time advances first, so that the updates see this frame's step.
        Time::BeginFrame(kFrame);
        w.RunUpdate();
        w.RunLateUpdate();
        w.EndFrame();
    }
    // The collected draw whose material is named after `object`, or nullptr.
    const MeshDraw* DrawOf(const std::string& object) {
        // The result points into the system's own list, so fetch it again after each Collect().
        for (const MeshDraw& d : system.list().meshes)
            if (d.material && d.material->name() == object) return &d;
        return nullptr;
    }
    World w;
    // Declared after w because it is built from it; members are destroyed in reverse, so the
    // system also goes before its world.
    RenderSystem system{w, {.gpu = false}};
    fs::path root_;
};

// Four renderers, two of them drawn. Deep is active itself but sits under an inactive parent, and
// Off is an active object with a disabled component, so the two ways of hiding are tested apart.
const char* kLevel = R"(
objects:
  - name: Level
    position: [1, 0, 0]
    children:
      - name: Ball
        position: [0, 2, 0]
        scale: [2, 2, 2]
        layer: OptionFloor
        components:
          - MeshRenderer: {primitive: Sphere, radius: 0.5, color: [1, 0, 0, 0.5], outline: 2.88, blend: Transparent,
                           castShadows: false}
      - name: Hidden
        active: false
        children:
          - name: Deep
            components:
              - MeshRenderer: {primitive: Box}
      - name: Off
        components:
          - MeshRenderer: {primitive: Box, enabled: false}
      - name: Crate
        components:
          - MeshRenderer: {primitive: RoundedBox, size: [1, 2, 3], cornerRadius: 0.2}
)";

TEST_F(RenderComponents, CollectsActiveEnabledRenderersWithTheirDataAndPose) {
    Load(kLevel);
    system.Collect();
    ASSERT_EQ(system.list().meshes.size(), 2u);
    const MeshDraw* ball = DrawOf("Ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->layer, kConsoleLayer);
    EXPECT_FALSE(ball->castShadows);
    EXPECT_EQ(ball->material->color, (Color{1.f, 0.f, 0.f, 0.5f}));
    EXPECT_FLOAT_EQ(ball->material->GetFloat("_Outline"), 2.88f);
    EXPECT_EQ(ball->material->blend, BlendMode::Transparent);
    // Column 3 of the matrix is the translation: Level's (1, 0, 0) plus Ball's (0, 2, 0).
    ExpectNear(Vec3(ball->world[3]), {1.f, 2.f, 0.f});
    // Radius 0.5 scaled by 2: a unit sphere in the world.
    ExpectNear(ball->mesh->bounds().Transformed(ball->world).Size(), Vec3(2.f));
    const MeshDraw* crate = DrawOf("Crate");
    ASSERT_TRUE(crate);
    // The corner radius is cut out of the given size, not added to it.
    ExpectNear(crate->mesh->bounds().Size(), {1.f, 2.f, 3.f});
    EXPECT_EQ(DrawOf("Deep"), nullptr);
    EXPECT_EQ(DrawOf("Off"), nullptr);
}

TEST_F(RenderComponents, ActivatingAndEnablingChangeWhatIsDrawn) {
    Load(kLevel);
    GameObject* level = w.Find("Level");
    // World::Find skips inactive objects; the transform finds them.
    level->transform().Find("Hidden")->gameObject().SetActive(true);
    // Here the object is active and just its component is disabled, so World::Find reaches it.
    w.Find("Level/Off")->GetComponent<MeshRenderer>()->SetEnabled(true);
    w.Find("Level/Ball")->GetComponent<MeshRenderer>()->SetEnabled(false);
    system.Collect();
    EXPECT_TRUE(DrawOf("Deep"));
    EXPECT_TRUE(DrawOf("Off"));
    EXPECT_FALSE(DrawOf("Ball"));
    // Switching off the root hides the whole tree but leaves the children's own flags alone, which
    // is why Deep is drawn again once Level is back.
    level->SetActive(false);
    system.Collect();
    EXPECT_TRUE(system.list().meshes.empty());
    // Destroyed objects leave the list too.
    level->SetActive(true);
    w.Destroy(w.Find("Level/Crate"));
    // A frame runs to its end after Destroy, and the object is expected to be gone from then on.
    Frame();
    system.Collect();
    EXPECT_FALSE(DrawOf("Crate"));
    EXPECT_TRUE(DrawOf("Deep"));
}

TEST_F(RenderComponents, MaterialsAreSetByPropertyNameAndCopiedWithTheirObject) {
    Load(kLevel);
    GameObject* ball = w.Find("Level/Ball");
    auto* r = ball->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->material()->SetColor("_Color", {0.f, 1.f, 0.f, 1.f}));
    r->material()->SetFloat("_Outline", 0.f);
    // The copy is made after the changes above, so it must carry the renderer's present material
    // values, not those from the scene text.
    GameObject* copy = w.Instantiate(*ball);
    auto* rc = copy->GetComponent<MeshRenderer>();
    EXPECT_NE(rc->material(), r->material());
    EXPECT_EQ(rc->material()->color, (Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(rc->material()->outlineWidth, 0.f);
    // Writing to the copy's material must leave the source's green as it was.
    rc->material()->SetColor("_Color", {0.f, 0.f, 1.f, 1.f});
    EXPECT_EQ(r->material()->color, (Color{0.f, 1.f, 0.f, 1.f}));

    // A shared material is copied the first time a renderer asks for its own.
    auto shared = std::make_shared<Material>("shared");
    r->SetSharedMaterial(shared);
    rc->SetSharedMaterial(shared);
    EXPECT_EQ(r->sharedMaterial(), rc->sharedMaterial());
    // Asking for material() gives r a private copy before the colour is set. The shared material
    // therefore stays white, and rc, which has not asked, still points to it.
    r->material()->SetColor("_Color", {1.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(shared->color, (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(rc->sharedMaterial(), shared);
    EXPECT_EQ(r->materials().size(), 1u);
}

TEST_F(RenderComponents, EqualShapesShareOneMeshAndFieldChangesRebuildIt) {
    Load(R"(
objects:
  - {name: A, components: [{MeshRenderer: {primitive: Cylinder, radius: 0.3, height: 2}}]}
  - {name: B, components: [{MeshRenderer: {primitive: Cylinder, radius: 0.3, height: 2}}]}
)");
    auto* a = w.Find("A")->GetComponent<MeshRenderer>();
    auto* b = w.Find("B")->GetComponent<MeshRenderer>();
    // Compares addresses: both renderers must refer to the very same mesh object.
    EXPECT_EQ(&a->mesh(), &b->mesh());
    // A plain field write with no notification, so mesh() has to notice the change by itself. B
    // must keep the old mesh, as the two shared it until now.
    a->primitive.radius = 1.f;
    EXPECT_NE(&a->mesh(), &b->mesh());
    EXPECT_NEAR(a->mesh().bounds().Size().x, 2.f, 1e-4f);
    // A custom mesh (a rope, say) replaces the primitive until cleared.
    auto rope = std::make_shared<Mesh>(Primitives::Box({0.1f, 3.f, 0.1f}));
    a->SetMesh(rope);
    EXPECT_EQ(&a->mesh(), rope.get());
    // A height of 2 shows that the cylinder is back; the custom mesh was 3 high.
    a->SetMesh(nullptr);
    EXPECT_NEAR(a->mesh().bounds().Size().y, 2.f, 1e-4f);
}

// A model: an object template whose named parts carry their own pose and material.
TEST_F(RenderComponents, ModelTemplatePartsAreChildrenInOrder) {
    // The file is named after the template, and the temporary stream closes at the end of the
    // statement, before InstantiateTemplate reads it.
    std::ofstream(root_ / "Templates" / "Lever_1.yaml") << R"(
name: Lever_1
children:
  - name: Stick
    position: [0, 0.5, 0]
    components:
      - MeshRenderer: {primitive: Cylinder, radius: 0.05, height: 1, color: "#c0c0c0ff"}
  - name: Knob
    position: [0, 1.1, 0]
    components:
      - MeshRenderer: {primitive: Sphere, radius: 0.12, color: "#ff2020ff", outline: 2}
)";
    Load("objects:\n  - {name: Holder, position: [0, 0, 5]}\n");
    GameObject* lever = w.InstantiateTemplate("Lever_1", &w.Find("Holder")->transform());
    ASSERT_TRUE(lever);
    ASSERT_EQ(lever->transform().childCount(), 2);
    // Children keep the order of the template text, so index 1 is the second entry.
    Transform* knob = lever->transform().GetChild(1);
    EXPECT_EQ(knob->gameObject().name(), "Knob");
    auto* mr = knob->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->primitive.type, PrimitiveType::Sphere);
    EXPECT_NEAR(mr->material()->color.r, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(mr->material()->GetFloat("_Outline"), 2.f);
    system.Collect();
    const MeshDraw* d = DrawOf("Knob");
    ASSERT_TRUE(d);
    // The lever has no position of its own, so Knob's (0, 1.1, 0) is added to Holder's (0, 0, 5).
    ExpectNear(Vec3(d->world[3]), {0.f, 1.1f, 5.f});
    EXPECT_TRUE(DrawOf("Stick"));
}

TEST_F(RenderComponents, BadRenderDataNamesFileLineAndField) {
    struct Case {
        const char* components;
        const char* field;
        const char* text;
    };
    const Case cases[] = {
        {"{MeshRenderer: {primitive: Teapot}}", "primitive", "unknown member 'Teapot'"},
        {"{MeshRenderer: {blend: Glass}}", "blend", "unknown member 'Glass'"},
        {"{Camera: {cullingMask: [Default, Nowhere]}}", "cullingMask", "no layer named 'Nowhere'"},
        {"{Camera: {clearFlags: Skybox}}", "clearFlags", "unknown member 'Skybox'"},
        {"{ParticleSystem: {bursts: [[0, -3]]}}", "bursts[0]", "negative count"},
        {"{ParticleSystem: {colorOverLifetime: [[0]]}}", "colorOverLifetime", "expected a key [time, colour]"},
        {"{TextMesh: {anchor: Middle}}", "anchor", "unknown member 'Middle'"},
        {"{MeshRenderer: {texture: nothing_here}}", "texture", "no asset named 'nothing_here'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Puts the component on the fourth line of the text, which is the line the error has to
        // name. Changing this layout means changing the ":4" below.
        const std::string yaml = std::string("objects:\n  - name: X\n    components:\n      - ") + c.components + "\n";
        auto err = w.LoadSceneFromText(yaml, "bad.yaml", "Bad");
        ASSERT_TRUE(err);
        EXPECT_NE(err->find("bad.yaml:4"), std::string::npos) << *err;
        // For lists the field name includes the index of the bad entry, as in bursts[0].
        EXPECT_NE(err->find(std::string("field '") + c.field + "'"), std::string::npos) << *err;
        EXPECT_NE(err->find(c.text), std::string::npos) << *err;
    }
}

TEST_F(RenderComponents, CamerasSortByDepthAndTheMainOneIsTagged) {
    Load(R"(
objects:
  - name: Console
    position: [0, 10, 0]
    components:
      - Camera: {depth: 1, clearFlags: DepthOnly, cullingMask: [OptionFloor], rect: [0.5, 0.5, 0.5, 0.5]}
  - name: Main
    tag: MainCamera
    position: [0, 1, -10]
    components:
      - Camera: {fieldOfView: 40, backgroundColor: "#102030ff"}
)");
    Camera* main = Camera::main();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->gameObject().name(), "Main");
    system.Collect();
    ASSERT_EQ(system.cameras().size(), 2u);
    // Console comes first in the scene text but has depth 1. Main has the default 0 and must be
    // sorted ahead of it.
    EXPECT_EQ(system.cameras()[0].depth, 0.f);
    EXPECT_FLOAT_EQ(system.cameras()[0].fieldOfView, 40.f);
    const RenderCamera& console = system.cameras()[1];
    EXPECT_EQ(console.clearFlags, ClearFlags::DepthOnly);
    // A list with one layer name becomes a mask with one bit set, here 1 << 9 = 512.
    EXPECT_EQ(console.cullingMask, 1u << kConsoleLayer);
    EXPECT_EQ(console.PixelViewport(540, 960).x, 270);
    main->gameObject().SetActive(false);
    // An inactive camera does not count as the main one, and the untagged Console does not take
    // its place.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponents, CameraScreenPointsHaveTheirOriginAtTheBottomLeft) {
    Load("objects:\n  - {name: Cam, tag: MainCamera, position: [0, 0, -5], components: [{Camera: {}}]}\n");
    const Camera& cam = *Camera::main();
    const Ray centre = cam.ScreenPointToRay({270.f, 480.f});
    ExpectNear(centre.direction, {0.f, 0.f, 1.f});
    // y = 0 is the bottom row: that ray points down.
    EXPECT_LT(cam.ScreenPointToRay({270.f, 0.f}).direction.y, -0.4f);
    // The y component of a unit direction is the sine of its tilt, so 0.4 asks for at least about
    // 23.6 degrees at the screen edge.
    EXPECT_GT(cam.ScreenPointToRay({270.f, 960.f}).direction.y, 0.4f);
    const Vec3 above = cam.WorldToScreenPoint({0.f, 1.f, 0.f});
    // Camera counts y upwards, unlike RenderCamera, whose pixel rows run down: a point above the
    // axis lands above 480.
    EXPECT_GT(above.y, 480.f);
    // z is the distance along the view direction, from the camera at z = -5 to the point at z = 0.
    // ScreenToWorldPoint needs it to undo the projection.
    EXPECT_NEAR(above.z, 5.f, 1e-4f);
    ExpectNear(cam.ScreenToWorldPoint(above), {0.f, 1.f, 0.f}, 1e-3f);
}

TEST_F(RenderComponents, LightAndEnvironmentComeFromTheScene) {
    Load(R"(
objects:
  - name: Sun
    rotation: [90, 0, 0]
    components:
      - Light: {color: [1, 0.5, 0.25, 1], intensity: 0.7, shadowStrength: 0.4}
  - name: Sky
    components:
      - RenderEnvironment: {ambientSkyColor: [0.1, 0.2, 0.3, 1], fog: true, fogStartDistance: 5, fogEndDistance: 50}
)");
    system.Collect();
    // Pitched down 90 degrees, the light shines straight down.
    ExpectNear(system.light().direction, {0.f, -1.f, 0.f});
    EXPECT_FLOAT_EQ(system.light().intensity, 0.7f);
    EXPECT_FLOAT_EQ(system.light().shadowStrength, 0.4f);
    EXPECT_TRUE(system.environment().fog.enabled);
    EXPECT_FLOAT_EQ(system.environment().fog.end, 50.f);
    EXPECT_EQ(system.environment().ambientSky, (Color{0.1f, 0.2f, 0.3f, 1.f}));
    w.Find("Sun")->SetActive(false);  // found while still active
    system.Collect();
    // Collecting again must reset the light, not keep the one from the previous pass.
    EXPECT_FLOAT_EQ(system.light().intensity, 0.f);  // no light: ambient only
}

TEST_F(RenderComponents, ParticleSystemPlaysStopsAndEmitsOnCommand) {
    Load(R"(
objects:
  - name: Fx
    position: [3, 0, 0]
    components:
      - ParticleSystem: {playOnAwake: false, rateOverTime: 40, startSize: [0.2, 0.4], startSpeed: [0, 0],
                         simulationSpace: World, startLifetime: [10, 10], shape: Point}
)");
    auto* ps = w.Find("Fx")->GetComponent<ParticleSystem>();
    Frame();
    // With playOnAwake off, a frame passes without emission although the rate is 40.
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_EQ(ps->startSize(), Vec2(0.2f, 0.4f));
    ps->Emit(5);
    ASSERT_EQ(ps->particleCount(), 5u);
    // Particles simulated in world space start at the object's position. No frame has run since
    // Emit, so they must be placed there at once.
    ExpectNear(ps->emitter().particles()[0].position, {3.f, 0.f, 0.f});
    ps->Play();
    Frame();  // 0.125 s at 40 per second
    // 0.125 s * 40 = 5 new particles on top of the 5 emitted by hand.
    EXPECT_EQ(ps->particleCount(), 10u);
    ps->Stop();
    Frame();
    // Stop ends emission but keeps the particles, which live for ten seconds.
    EXPECT_EQ(ps->particleCount(), 10u);
    ps->SetStartSize(1.f, 1.f);
    ps->Emit(1);
    // Both ends of the range are 1, which makes the random size exact; the newest particle is the
    // last one.
    EXPECT_FLOAT_EQ(ps->emitter().particles().back().startSize, 1.f);
    system.Collect();
    ASSERT_EQ(system.list().particles.size(), 1u);
    // Deactivating stops and clears it.
    GameObject* fx = w.Find("Fx");
    fx->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0u);
    system.Collect();
    EXPECT_TRUE(system.list().particles.empty());
    // Methods are callable by name from data.
    fx->SetActive(true);
    EXPECT_TRUE(ps->InvokeMethod("Emit", 3));
    // Exactly three, so reactivating the object brought back neither the old particles nor the
    // emission.
    EXPECT_EQ(ps->particleCount(), 3u);
}

TEST_F(RenderComponents, TextMeshIsLaidOutAndScaledIntoTheScene) {
    // Without a font there are no glyphs to lay out, so the test is skipped rather than failed.
    if (!Font::Default()) GTEST_SKIP() << "default fonts are not installed";
    Load(R"(
objects:
  - name: Label
    components:
      - TextMesh: {text: "Go 上", fontSize: 24, characterSize: 0.5, anchor: MiddleCenter, color: "#ffff00ff"}
)");
    auto* t = w.Find("Label")->GetComponent<TextMesh>();
    system.Collect();
    ASSERT_EQ(system.list().texts.size(), 1u);
    const TextDraw& d = system.list().texts[0];
    EXPECT_EQ(d.layout->glyphs.size(), 3u);  // the space draws nothing
    EXPECT_EQ(d.color, (Color{1.f, 1.f, 0.f, 1.f}));
    // 24 font pixels at character size 0.5 are 1.2 units, whatever the raster size.
    EXPECT_NEAR(d.unitsPerPixel * static_cast<float>(std::max(24, TextMesh::kMinRasterPixels)), 0.5f * 0.1f * 24.f,
                1e-5f);
    const TextLayoutResult& before = t->layout();
    // With a centred anchor the left and right edges lie equally far from the origin, so their sum
    // is about zero. Half a font pixel is allowed for rounding.
    EXPECT_NEAR(before.contentMin.x + before.contentMax.x, 0.f, 0.5f);
    t->text = "Go";
    // The text is changed by a plain field write, so layout() has to detect it and lay the text
    // out anew.
    EXPECT_EQ(t->layout().glyphs.size(), 2u);
}

TEST_F(RenderComponents, NewestSystemIsCurrentUntilItGoes) {
    EXPECT_EQ(RenderSystem::Current(), &system);
    {
        RenderSystem inner(w, {.gpu = false});
        // A second system over the same world takes over as the current one. When it is destroyed
        // at the end of the block, the fixture's system must be current again rather than a null
        // or dangling pointer.
        EXPECT_EQ(RenderSystem::Current(), &inner);
    }
    EXPECT_EQ(RenderSystem::Current(), &system);
}

}  // namespace
}  // namespace pl
