#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "meta/SkinChangeManager.h"

namespace plumbline::test {
namespace {

constexpr float kEps = 1e-3f;

// The skin scene: an inactive console template resting at (0, 0, 10) and the preview manager.
constexpr const char* kSkinScene = R"(
objects:
  - name: GameData
    components: [{GameData: {}}]
  - name: Stage
    children:
      - template: Console/OptionFloor
        name: Template
        active: false
        position: [0, 0, 10]
      - name: Confetti
        active: false
  - name: SkinChange
    components:
      - SkinChangeManager: {trans_optionTemplate: "@Stage/Template", successEffetct: "@Stage/Confetti"}
)";

class SkinChangeManagerTest : public ConsoleTest {
protected:
    SkinChangeManager& LoadSkinScene(int wornSkin) {
        store.SetString("Skin_SelectedID", std::to_string(wornSkin) + "/0");
        Load(kSkinScene, "Game_2");
        Frame();
        SkinChangeManager* m = SkinChangeManager::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The look a preview wears: the name of its first base copy, or "" for the own look.
    static std::string LookOf(pl::Transform* preview) {
        pl::Transform* base = preview->Find("Floor/Kind180/Base");
        return base && base->childCount() > 0 ? base->GetChild(0)->gameObject().name() : "";
    }
};

TEST_F(SkinChangeManagerTest, ThePreviewStartsInTheWornSkin) {
    SkinChangeManager& m = LoadSkinScene(4);
    pl::Transform* preview = m.currentOptionTrans.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->gameObject().activeInHierarchy());
    EXPECT_EQ(preview->parent(), nullptr) << "cloned without a parent";
    EXPECT_EQ(LookOf(preview), "GZT_4");
    EXPECT_EQ(LookOf(world.Find("Stage")->transform().Find("Template")), "") << "the template is never dressed";
}

TEST_F(SkinChangeManagerTest, AChangeSlidesTheNewPreviewInAndTheOldOneOutAndAway) {
    SkinChangeManager& m = LoadSkinScene(0);
    pl::Ref<pl::Transform> first = m.currentOptionTrans;
    m.ChangeOneOption(2);
    pl::Ref<pl::Transform> second = m.currentOptionTrans;
    ASSERT_TRUE(second);
    EXPECT_EQ(LookOf(second.Get()), "GZT_2");
    EXPECT_NEAR(second->localPosition().z, 14.f, kEps) << "starts 4 behind the resting place";
    RunFor(0.25f);
    EXPECT_NEAR(second->localPosition().z, 10.f, kEps);
    EXPECT_NEAR(first->localPosition().z, 6.f, kEps);
    // A second change within 0.5 s: both old previews go, each 0.5 s after its own change.
    m.ChangeOneOption(3);
    pl::Ref<pl::Transform> third = m.currentOptionTrans;
    RunFor(0.2f);  // 0.45 s after the first change
    EXPECT_TRUE(first) << "not yet";
    EXPECT_TRUE(second);
    RunFor(0.1f);  // 0.55 s after the first change
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    RunFor(0.25f);  // 0.55 s after the second change
    EXPECT_FALSE(second);
    ASSERT_TRUE(third);
    EXPECT_EQ(LookOf(third.Get()), "GZT_3");
}

TEST_F(SkinChangeManagerTest, TheCelebrationIsACopyBesideTheTemplate) {
    SkinChangeManager& m = LoadSkinScene(0);
    m.PlaySuccessEffect();
    pl::Transform& stage = world.Find("Stage")->transform();
    int shown = 0;
    for (pl::Transform* child : stage.children())
        if (child->gameObject().name().find("Confetti") != std::string::npos && child->gameObject().activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(stage.Find("Confetti")->gameObject().activeSelf()) << "the template effect stays hidden";
}

}  // namespace
}  // namespace plumbline::test
