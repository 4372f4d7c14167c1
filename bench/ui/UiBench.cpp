// Per-frame cost of the UI on a panel-sized canvas: laying out and collecting the tree, building
// the triangles (text layouts cached), and hit testing. No GL.
#include <benchmark/benchmark.h>

#include <string>

#include "render/Font.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiComponents.h"
#include "ui/UiImage.h"
#include "ui/UiSystem.h"

namespace pl {
namespace {

// `panels` panels of a background, four buttons with a label each, and a filled bar: ten
// graphics a panel.
struct Scene {
    explicit Scene(int panels) {
        RegisterUiComponents();
        GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        for (int p = 0; p < panels; ++p) {
            GameObject* panel = world.CreateObject("Panel" + std::to_string(p), &root->transform());
            // The rect transform is fetched before any graphic is added, and its layout is set
            // through the reference while the object is still bare.
            RectTransform& prt = RectTransform::Of(*panel);
            prt.SetAnchors({0, 0}, {1, 1});
            prt.SetSizeDelta({-40, -40});
            panel->AddComponent<UiImage>()->color = {0, 0, 0, 0.5f};
            for (int b = 0; b < 4; ++b) {
                GameObject* btn = world.CreateObject("Btn", &panel->transform());
                RectTransform& brt = RectTransform::Of(*btn);
                brt.SetSizeDelta({240, 100});
                // The four buttons sit at x = -360, -120, 120 and 360, exactly one button width
                // apart. Each further panel moves its row up by 40, so panel 3 has y = -480.
                brt.SetAnchoredPosition({-360.f + 240.f * b, -600.f + 40.f * p});
                btn->AddComponent<UiImage>();
                btn->AddComponent<Button>();
                GameObject* label = world.CreateObject("Label", &btn->transform());
                RectTransform& lrt = RectTransform::Of(*label);
                lrt.SetAnchors({0, 0}, {1, 1});
                lrt.SetSizeDelta({0, 0});
                Text* t = label->AddComponent<Text>();
                // Odd buttons get Chinese text and even ones Latin, so both kinds of glyph are
                // laid out.
                t->text = b % 2 ? "关卡 " + std::to_string(p) : "Level " + std::to_string(p);
                t->alignment = TextAnchor::MiddleCenter;
            }
            GameObject* bar = world.CreateObject("Bar", &panel->transform());
            RectTransform::Of(*bar).SetSizeDelta({800, 60});
            UiImage* fill = bar->AddComponent<UiImage>();
            fill->type = ImageType::Filled;
            fill->fillAmount = 0.3f;
        }
        ui.SetScreenSize(1080, 2340);
    }
    // The body runs before the members are destroyed, so the objects go while `ui` still exists.
    ~Scene() { world.Clear(); }
    World world;
    // Declared after `world` because it is built from it: members are constructed in order of
    // declaration and destroyed in reverse.
    UiSystem ui{world, UiSystemOptions{.gpu = false}};
};

void BM_LayoutAndCollect(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    // Passing the address on keeps the compiler from dropping the call as unused.
    for (auto _ : state) benchmark::DoNotOptimize(&s.ui.BuildFrame());
    state.counters["graphics"] = static_cast<double>(s.ui.frame().graphics().size());
}
BENCHMARK(BM_LayoutAndCollect)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
    // Tested before the scene is built; the return leaves without entering the timed loop.
    if (!Font::Default()) {
        state.SkipWithError("default fonts not installed");
        return;
    }
    Scene s(static_cast<int>(state.range(0)));
    s.ui.BuildDrawList();  // first layouts rasterise the glyphs
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.BuildDrawList().vertices().data());
    // Builds the list once more outside the timed loop, just to read its size.
    state.counters["vertices"] = static_cast<double>(s.ui.BuildDrawList().vertices().size());
}
BENCHMARK(BM_DrawList)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    // Built once, so the loop times the hit test and not the layout.
    const UiFrame& frame = s.ui.BuildFrame();
    float x = 0;
    for (auto _ : state) {
        // Moves the point 7 pixels a pass along the middle row (1170 of 2340), so hits and misses
        // can mix. It runs 7, 14 and so on to 1085, which is past 1080, and then starts again at
        // 0.
        x = x > 1080 ? 0 : x + 7;
        benchmark::DoNotOptimize(frame.Raycast({x, 1170}));
    }
}
BENCHMARK(BM_Raycast)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pl

BENCHMARK_MAIN();
