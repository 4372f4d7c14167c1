// Buttons bound in scene data to OnClickBtn(int), clicked through the pointer service.
#include "UiTestSupport.h"

namespace pl::test {
namespace {

// On a 540 x 960 screen (canvas scale 0.5): StartBtn's centre is canvas (540, 560), screen
// (270, 280), 150 x 60 on screen; HomeBtn spans canvas (40, 1720)-(200, 1880), centre screen
// (60, 900).
const char* kScene = R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: MainPanel
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
          - ClickProbe: {}
        children:
          - name: StartBtn
            components:
              - RectTransform: {sizeDelta: [300, 120], anchoredPosition: [0, -400]}
              - Image: {color: "#ff8800ff"}
              - Button: {onClick: {target: "@Canvas/MainPanel:ClickProbe", method: OnClickBtn, arg: 3}}
          - name: HomeBtn
            components:
              - RectTransform: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [160, 160], anchoredPosition: [40, -40]}
              - Image: {}
              - Button:
                  transition: Scale
                  onClick:
                    - {target: "@Canvas/MainPanel", method: OnClickBtn, arg: 11}
                    - {target: "@../:ClickProbe", method: OnClickBtn, arg: 12}
)";

// Points are screen pixels from the bottom-left. StartBtn spans (195, 250) to (345, 310) and
// HomeBtn (20, 860) to (100, 940), so both points are centres; the offsets in the tests below are
// chosen against these edges.
const Vec2 kStart{270, 280};
const Vec2 kHome{60, 900};

// Loads the scene anew for each test and keeps pointers to its one ClickProbe and two buttons. The
// pointers belong to the world and are valid only while it holds those objects.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The tap points above are worked out for this size; on another screen the canvas scale
        // changes and they miss the buttons.
        SetScreen(540, 960);
        auto err = world.LoadSceneFromText(kScene, "buttons.yaml", "buttons");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the three
        // pointers unchecked.
        ASSERT_FALSE(err) << *err;
        probe = world.FindObjectOfType<ClickProbe>();
        start = world.Find("Canvas/MainPanel/StartBtn")->GetComponent<Button>();
        home = world.Find("Canvas/MainPanel/HomeBtn")->GetComponent<Button>();
        ASSERT_TRUE(probe && start && home);
    }
    ClickProbe* probe = nullptr;
    Button* start = nullptr;
    Button* home = nullptr;
};

TEST_F(ButtonTest, TapCallsTheBoundMethodsInOrder) {
    Tap(kStart);
    EXPECT_EQ(probe->clicks, std::vector<int>{3});
    // HomeBtn has two calls in its list. The first names just the object and lets the method pick
    // the component; the second goes through the parent and names the component. Both end at the
    // same probe, in list order.
    Tap(kHome);
    EXPECT_EQ(probe->clicks, (std::vector<int>{3, 11, 12}));
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameStillClicks) {
    // Both events arrive before a frame is played. Looking only at whether the pointer is down at
    // frame time would miss the click.
    Input::Press(kStart);
    Input::Release(kStart);
    Frame();
    Frame();
    EXPECT_EQ(probe->clicks, std::vector<int>{3});
}

TEST_F(ButtonTest, ReleaseElsewhereDoesNotClick) {
    Input::Press(kStart);
    Frame();
    // 200 to the right is x = 470, past the button's right edge at 345, so the release happens
    // outside.
    Input::Move(kStart + Vec2(200, 0));
    Frame();
    Input::Release(kStart + Vec2(200, 0));
    Frame();
    // Now the other way round: the press at y = 480 is above the top edge at 310 and the pointer
    // slides onto the button before the release. A click needs both ends on the button.
    Input::Press(kStart + Vec2(0, 200));
    Frame();
    Input::Move(kStart);
    Frame();
    Input::Release(kStart);
    Frame();
    EXPECT_TRUE(probe->clicks.empty());
}

TEST_F(ButtonTest, NonInteractableButtonsIgnorePresses) {
    start->interactable = false;
    Tap(kStart);
    EXPECT_TRUE(probe->clicks.empty()) << "button switched off";
    EXPECT_EQ(start->GetComponent<UiImage>()->stateTint(), start->disabledColor);

    start->interactable = true;
    // The button's own flag is back on, so only the group on its parent can block this tap.
    world.Find("Canvas/MainPanel")->AddComponent<CanvasGroup>()->interactable = false;
    Tap(kStart);
    EXPECT_TRUE(probe->clicks.empty()) << "group above switched off";
    // The disabled look follows the combined state, not just the button's own flag, which is true
    // here.
    EXPECT_EQ(start->GetComponent<UiImage>()->stateTint(), start->disabledColor);
}

TEST_F(ButtonTest, PressFeedbackWhileHeld) {
    auto* image = start->GetComponent<UiImage>();
    Input::Press(kStart);
    Frame();
    EXPECT_EQ(image->stateTint(), start->pressedColor);
    ui.BuildDrawList();
    Input::Release(kStart);
    Frame();
    EXPECT_EQ(image->stateTint(), start->normalColor);

    // HomeBtn is set to the Scale transition in the scene, so its feedback shows in the transform
    // where StartBtn's shows in the tint.
    Transform& t = home->transform();
    Input::Press(kHome);
    Frame();
    EXPECT_EQ(t.localScale(), Vec3(home->pressedScale));
    Input::Release(kHome);
    Frame();
    EXPECT_EQ(t.localScale(), Vec3(1.f));
}

TEST_F(ButtonTest, CodeHearsTheClickAfterTheBinding) {
    size_t seenByCode = 0;
    int raised = 0;
    // The lambda holds references to locals of this test, so it must not be called after the test
    // body ends.
    start->onClick.Add(this, [&] {
        // Counts the probe's clicks from inside the listener: 1 means the scene binding has
        // already run, 0 would mean the listener came first.
        seenByCode = probe->clicks.size();
        ++raised;
    });
    Tap(kStart);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seenByCode, 1u);
}

TEST_F(ButtonTest, CopiedPanelsCallTheirOwnCopies) {
    GameObject* panel = world.Find("Canvas/MainPanel");
    // The copy has the same parent and layout, so its buttons lie exactly over the originals and
    // one point covers both.
    GameObject* copy = world.Instantiate(*panel, panel->transform().parent());
    Tap(kStart);  // the copy is the later sibling, so on top
    EXPECT_TRUE(probe->clicks.empty());
    // The binding was written as a path to the original panel. The 3 arrives here only if copying
    // pointed it at the probe inside the copy; otherwise it would land in the first probe.
    EXPECT_EQ(copy->GetComponent<ClickProbe>()->clicks, std::vector<int>{3});
}

TEST(ButtonBindingErrors, NameFileLineAndField) {
    // There is no fixture here to do it, so the component types are registered before any scene
    // text names them.
    RegisterUiComponents();
    ComponentRegistry::Instance().Register<ClickProbe>();
    struct Case {
        const char* name;
        const char* binding;
        const char* message;
    } cases[] = {
        {"method the target lacks", R"({target: "@Canvas/Panel:ClickProbe", method: Nope})",
         "ClickProbe has no method 'Nope'"},
        {"no component has the method", R"({target: "@Canvas", method: OnClickBtn})",
         "has no component with a method 'OnClickBtn'"},
        {"missing method", R"({target: "@Canvas/Panel"})", "missing 'method'"},
        {"missing target", R"({method: OnClickBtn, arg: 1})", "missing 'target'"},
        {"unknown key", R"({target: "@Canvas/Panel", method: OnClickBtn, argument: 3})", "unknown key 'argument'"},
        {"target not found", R"({target: "@Canvas/Nobody", method: OnClickBtn})", "unresolved reference"},
        {"argument is a list", R"({target: "@Canvas/Panel", method: OnClickBtn, arg: [1, 2]})", "expected 'arg'"},
        {"not a binding", R"(OnClickBtn)", "expected a method binding"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so objects from one load can't satisfy a reference in the
        // next.
        World w;
        const std::string yaml = std::string(R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Panel
        components: [ClickProbe: {}]
        children:
          - name: Btn
            components:
              - Image: {}
              - Button: {onClick: )") + c.binding + "}\n";
        auto err = w.LoadSceneFromText(yaml, "bad_button.yaml", "bad");
        // Stops the whole test, not just this case, because the checks below dereference the
        // error.
        ASSERT_TRUE(err) << c.name;
        EXPECT_NE(err->find("bad_button.yaml:12"), std::string::npos) << c.name << ": " << *err;
        EXPECT_NE(err->find("onClick"), std::string::npos) << c.name << ": " << *err;
        EXPECT_NE(err->find(c.message), std::string::npos) << c.name << ": " << *err;
    }
}

TEST(ButtonBindingArgs, TakeTheirTypeFromData) {
    RegisterUiComponents();
    ComponentRegistry::Instance().Register<ClickProbe>();
    // The expected argument carries a type as well as a value: a bare 3 is an int, a quoted "3"
    // stays a string, and ~, the YAML null, becomes the empty alternative.
    struct Case {
        const char* text;
        MethodArg expected;
    } cases[] = {
        {"3", 3}, {"-2", -2}, {"0.5", 0.5f}, {"true", true}, {"tap", std::string("tap")},
        {"\"3\"", std::string("3")}, {"~", std::monostate{}},
    };
    for (const Case& c : cases) {
        World w;
        const std::string yaml = std::string(R"(
objects:
  - name: Btn
    components:
      - ClickProbe: {}
      - Button: {onClick: {target: "@Btn", method: OnClickBtn, arg: )") + c.text + "}}\n";
        ASSERT_FALSE(w.LoadSceneFromText(yaml, "args.yaml", "args")) << c.text;
        const Button* b = w.Find("Btn")->GetComponent<Button>();
        // A single map in place of a list still gives one call. The size is checked first so that
        // reading entry 0 is valid.
        ASSERT_EQ(b->onClickBinding.calls.size(), 1u);
        EXPECT_EQ(b->onClickBinding.calls[0].arg, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace pl::test
