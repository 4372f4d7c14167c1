// The panel registry, the panels' Chinese-language variant and the child search by name.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/StringManager.h"
#include "core/UIBase.h"
#include "core/UIManager.h"
#include "scene/ComponentRegistry.h"
#include "ui/RectTransform.h"

namespace plumbline::test {
namespace {

// Adds nothing to UIBase, so what the tests see of a panel is the base class's own behaviour.
class ProbePanel : public UIBase {
    PL_COMPONENT(ProbePanel)
};

class UIManagerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The scenes below name ProbePanel, a type the game's own registration doesn't cover, so
        // it is added before the first load.
        pl::ComponentRegistry::Instance().Register<ProbePanel>();
    }
    UIManager* LoadPanels() {
        // The children cover the cases the registry has to tell apart: active panels, an inactive
        // one and a plain object without a panel. In MainPanel the two text lists are matched by
        // position, so the first Chinese string belongs to Caption and the second to Hint.
        LoadScene(R"(objects:
  - name: GameBridge
    components: [{GameBridge: {}}]
  - name: Canvas
    components: [{Canvas: {}}, {UIManager: {atlas_local: Loading_zh}}]
    children:
      - name: OverPanel
        components: [{ProbePanel: {}}]
      - name: SetPanel
        active: false
        components: [{ProbePanel: {}}]
      - name: Decoration
      - name: MainPanel
        components:
          - ProbePanel:
              imageList: ["@Canvas/MainPanel/Title"]
              textList: ["@Canvas/MainPanel/Caption", "@Canvas/MainPanel/Hint"]
              textContentList: ["铅垂线", "拖动绳子"]
        children:
          - name: Title
            components:
              - RectTransform: {sizeDelta: [300, 80]}
              - Image: {sprite: title}
          - name: Caption
            components: [{Text: {text: "Plumbline"}}]
          - name: Hint
            components: [{Text: {text: "Drag a rope"}}]
)",
                  "Panels");
        return UIManager::Instance();
    }
    pl::GameObject* Child(const char* name) {
        // Nothing is checked for null on the way, so the name has to be a direct child that
        // LoadPanels created.
        return &world().Find("Canvas")->transform().Find(name)->gameObject();
    }
};

TEST_F(UIManagerTest, RegistryHoldsTheDirectChildPanelsByName) {
    UIManager* ui = LoadPanels();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->mPanleDic.size(), 3u) << "OverPanel, SetPanel (inactive too) and MainPanel; not Decoration";
    EXPECT_TRUE(ui->mPanleDic.count("SetPanel"));
    EXPECT_FALSE(ui->mPanleDic.count("Decoration"));
}

TEST_F(UIManagerTest, HidingWithTweenStateOneOrTwoLeavesThePanelActive) {
    UIManager* ui = LoadPanels();
    struct Case {
        int tweenState;
        bool activeAfterHide;
    };
    for (Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{0, false}}) {
        // The panel is shown again before each hide, because states 3 and 0 leave it inactive and
        // the next case would otherwise start from the wrong state.
        ui->ShowHidePanel("OverPanel", true, UIManager::kTweenStateDefault);
        ASSERT_TRUE(Child("OverPanel")->activeSelf());
        ui->ShowHidePanel("OverPanel", false, c.tweenState);
        EXPECT_EQ(Child("OverPanel")->activeSelf(), c.activeAfterHide) << "tweenState " << c.tweenState;
    }
    ui->ShowHidePanel("SetPanel", true, UIManager::kTweenStateDefault);
    EXPECT_TRUE(Child("SetPanel")->activeSelf()) << "showing activates an inactive panel";
}

TEST_F(UIManagerTest, AnUnregisteredChildIsFoundByNameAndAnUnknownNameChangesNothing) {
    UIManager* ui = LoadPanels();
    ui->ShowHidePanel("Decoration", false, UIManager::kTweenStateDefault);
    EXPECT_FALSE(Child("Decoration")->activeSelf()) << "a child without a panel is still found by name";
    EXPECT_TRUE(ui->mPanleDic.count("Decoration")) << "and registered from then on";

    // The size is taken after Decoration has joined the registry, so it compares against four
    // entries and not the three found at load.
    const size_t before = ui->mPanleDic.size();
    // The capture starts right before the call, so the text holds the messages of this call and
    // not those of the scene load.
    LogCapture log;
    ui->ShowHidePanel("BuildPanel", true, UIManager::kTweenStateDefault);
    EXPECT_NE(log.text().find("PANEL CanNot  Found:BuildPanel"), std::string::npos) << log.text();
    EXPECT_EQ(ui->mPanleDic.size(), before);
}

TEST_F(UIManagerTest, ChineseLanguageSwapsSpritesAndTexts) {
    struct Case {
        const char* language;
        const char* sprite;
        const char* caption;
        const char* hint;
    };
    for (Case c : {Case{"en", "title", "Plumbline", "Drag a rope"}, Case{"zh", "title_zh", "铅垂线", "拖动绳子"}}) {
        SCOPED_TRACE(c.language);
        world().Clear();  // the bridge survives loads and reads the language once
        // The language has to be set after the old bridge is gone and before the new one is
        // loaded, or the panels would follow the previous case.
        device_.OverrideLanguage(c.language);
        LoadPanels();
        Frame();  // the panels' start step
        auto* title = Find<pl::UiImage>("Canvas/MainPanel/Title");
        // A null sprite would crash the name check below, so the test stops here with a message
        // that points to the assets.
        ASSERT_TRUE(title->sprite) << "the packed Loading atlases are missing";
        EXPECT_EQ(title->sprite->name, c.sprite);
        EXPECT_EQ(Find<pl::Text>("Canvas/MainPanel/Caption")->text, c.caption);
        EXPECT_EQ(Find<pl::Text>("Canvas/MainPanel/Hint")->text, c.hint);
        // The resize is checked for Chinese only. The scene gives the image 300 by 80, so matching
        // the sprite's size shows that the panel changed it after the swap.
        if (std::string(c.language) == "zh") {
            const pl::Vec2 size = title->sprite->size;
            const pl::Rect r = pl::RectTransform::Of(title->gameObject()).rect();
            EXPECT_FLOAT_EQ(r.width, size.x) << "resized to the Chinese sprite's own size";
            EXPECT_FLOAT_EQ(r.height, size.y);
        }
    }
}

TEST_F(UIManagerTest, FindChildByNamePrefersEarlierBranchesAtAnyDepth) {
    LoadScene(R"(objects:
  - name: Root
    children:
      - name: A
        children:
          - name: B
            children: [{name: Target, tag: deep}]
      - name: Target
        tag: shallow
)",
              "Tree");
    pl::Transform& root = world().Find("Root")->transform();
    // Both matches share a name, and the tags tell them apart. The search goes down A and B to the
    // deep Target before it looks at A's sibling; a search level by level would return the shallow
    // one.
    pl::Transform* hit = StringManager::FindChildByName(&root, "Target");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().tag(), "deep") << "the earlier sibling's branch is searched first";
    EXPECT_EQ(StringManager::FindChildByName(&root, "B")->parent()->gameObject().name(), "A");
    EXPECT_EQ(StringManager::FindChildByName(&root, "Root"), nullptr) << "the parent itself is not a descendant";
    EXPECT_EQ(StringManager::FindChildByName(&root, "Missing"), nullptr);
}

}  // namespace
}  // namespace plumbline::test
