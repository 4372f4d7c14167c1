/*
 * UiTest points the process-wide services at its own world before each test, so tests begin from
 * the same 1080 x 1920 screen and a reset pointer. A test builds objects with the Make functions,
 * drives them with Frame or Tap, then checks rectangles or what the two recording components
 * collected. Pointer state goes from Input through the pointer source into ui. A fixture that
 * overrides SetUp or TearDown has to call the base version too, since the current world is set and
 * dropped there.
 */
#pragma once
// A world with the UI registered, a UI system fed by the pointer service, and builders for
// small canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/Input.h"
#include "scene/ComponentRegistry.h"
#include "scene/Reflect.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/PointerEventData.h"
#include "ui/PointerHandlers.h"
#include "ui/RectTransform.h"
#include "ui/SpriteLibrary.h"
#include "ui/Text.h"
#include "ui/UiComponents.h"
#include "ui/UiImage.h"
#include "ui/UiSystem.h"

namespace pl::test {

inline void ExpectNear(Vec2 a, Vec2 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

// The suffix on each message tells which of the four values is off, as one call can fail several
// checks.
inline void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol) << what << " x";
    EXPECT_NEAR(r.y, y, tol) << what << " y";
    EXPECT_NEAR(r.width, w, tol) << what << " width";
    EXPECT_NEAR(r.height, h, tol) << what << " height";
}

// Records OnClickBtn(int) calls, as the game's panels take them.
class ClickProbe : public Component {
    PL_COMPONENT(ClickProbe)
public:
    std::vector<int> clicks;
    void OnClickBtn(int i) { clicks.push_back(i); }
    // Publishes the method under its name, so a click binding that holds only the string can reach
    // it.
    void Describe(Reflect& r) override { r.Method("OnClickBtn", &ClickProbe::OnClickBtn); }
};

// Logs every pointer event it hears, with the delta for drags.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    PL_COMPONENT(PointerLog)
public:
    std::vector<std::string> events;
    std::vector<Vec2> dragDeltas;
    // A copy of the latest event of whichever kind, still readable after the dispatch has ended.
    PointerEventData last;
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Log("begin", e); }
    void OnDrag(PointerEventData& e) override {
        Log("drag", e);
        // Only drag events add a delta, so this list lines up with the "drag" entries and not with
        // "begin" or "end".
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData& e) override { Log("end", e); }

private:
    void Log(const char* what, PointerEventData& e) {
        // The object's name comes first, so a press on an object called Img reads "Img.down".
        events.push_back(gameObject().name() + "." + what);
        last = e;
    }
};

class UiTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        ComponentRegistry::Instance().Register<ClickProbe>();
        ComponentRegistry::Instance().Register<PointerLog>();
        Resources::SetRoots({std::string(PLUMBLINE_BINARY_DIR) + "/assets", PLUMBLINE_ASSET_DIR});
        SpriteLibrary::Clear();
        Input::Reset();
        Canvas::SetScreenSize(1080, 1920);
        World::SetCurrent(&world);
        ui.SetScreenSize(1080, 1920);
        // The source reads Input's frame each time it is called and keeps no copy of its own.
        ui.SetPointerSource([] {
            const PointerFrame& f = Input::frame();
            return UiPointer{f.down, f.held, f.up, f.position};
        });
    }
    void TearDown() override {
        // Objects are destroyed while their world is still the current one.
        world.Clear();
        World::SetCurrent(nullptr);
        Input::Reset();
    }

    void SetScreen(int w, int h) { ui.SetScreenSize(w, h); }
    // One frame as the app runs it: pointer state, UI events, the world's passes.
    void Frame() {
        // Input has to advance first, because ui gets its pointer from Input's current frame.
        Input::BeginFrame();
        ui.BeginFrame();
        world.RunUpdate();
        world.RunLateUpdate();
        world.EndFrame();
    }
    // Press and release fall in two separate frames, so a tap runs the world's passes twice.
    void Tap(Vec2 p) {
        Input::Press(p);
        Frame();
        Input::Release(p);
        Frame();
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = world.CreateObject(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // An element under `parent` with anchors, pivot, size delta and anchored position.
    RectTransform* MakeRect(Component* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 sizeDelta, Vec2 anchoredPosition = Vec2(0.f)) {
        GameObject* go = world.CreateObject(name, &parent->transform());
        RectTransform& rt = RectTransform::Of(*go);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        // With both anchors at one point the size delta is the size itself; with anchors {0, 0}
        // and {1, 1} a zero delta fills the parent.
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(anchoredPosition);
        return &rt;
    }
    // A centred-anchor image of a size at a canvas position relative to the parent's centre.
    UiImage* MakeImage(Component* parent, const std::string& name, Vec2 size, Vec2 pos = Vec2(0.f)) {
        RectTransform* rt = MakeRect(parent, name, RectTransform::kCentre, RectTransform::kCentre,
                                     RectTransform::kCentre, size, pos);
        return rt->gameObject().AddComponent<UiImage>();
    }

    // Declared before ui, which is built on it: members are destroyed in reverse order, so ui goes
    // first.
    World world;
    UiSystem ui{world, UiSystemOptions{.gpu = false}};
};

}  // namespace pl::test
