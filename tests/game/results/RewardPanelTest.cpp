// The bonus reward panel's pop-in timing and the notice panel's product facts.
#include "ResultsFixture.h"
#include "core/UIManager.h"
#include "meta/SthPanel.h"
#include "ui/Text.h"

namespace plumbline::test {
namespace {

using RewardPanelTest = ResultsFixture;

TEST_F(RewardPanelTest, TitleThenLightAndBoxThenTheMultiplier) {
    LoadScene(PanelScene("      - template: UI/AwardPanel\n"));
    UIManager::Instance()->ShowHidePanel("AwardPanel", true, UIManager::kTweenStateDefault);
    const std::string p = "Canvas/AwardPanel/";
    RunFor(0.08f);
    // Zero here and above zero at 0.15 s bracket the start of the title's tween.
    EXPECT_EQ(Scale(p + "Title"), 0.f);
    RunFor(0.07f);  // 0.15 s
    EXPECT_GT(Scale(p + "Title"), 0.f);
    EXPECT_EQ(Scale(p + "Box"), 0.f);
    EXPECT_EQ(Scale(p + "Light"), 0.f);
    RunFor(0.2f);  // 0.35 s
    EXPECT_GT(Scale(p + "Title"), 0.9f);
    EXPECT_GT(Scale(p + "Box"), 0.f);
    // Equal scales in mid-tween show that both parts started together and follow the same curve.
    EXPECT_FLOAT_EQ(Scale(p + "Box"), Scale(p + "Light"));
    EXPECT_EQ(Scale(p + "MultiCoin/PinBg"), 0.f);
    RunFor(0.2f);  // 0.55 s
    EXPECT_GT(Scale(p + "MultiCoin/PinBg"), 0.f);
    EXPECT_EQ(Scale(p + "MultiCoin/PlainBtn"), 0.f) << "the plain button comes 2.2 s later";
    // The button's tween ends at 2.7 + 0.2 = 2.9 s, which leaves 0.1 s of slack before the exact
    // comparison.
    RunFor(2.45f);  // 3.0 s: it began at 2.7 s and took 0.2 s
    EXPECT_FLOAT_EQ(Scale(p + "MultiCoin/PlainBtn"), 1.f);
}

TEST_F(RewardPanelTest, ChineseDevicesReadChineseTexts) {
    device_.OverrideLanguage("zh");
    LoadScene(PanelScene("      - template: UI/AwardPanel\n      - template: UI/OverPanel\n",
                         "{atlas_local: Main_zh}"));
    UIManager::Instance()->ShowHidePanel("AwardPanel", true, UIManager::kTweenStateDefault);
    UIManager::Instance()->ShowHidePanel("OverPanel", true, UIManager::kTweenStateDefault);
    Frame();
    EXPECT_EQ(Find<pl::Text>("Canvas/AwardPanel/Title/Label")->text, "奖励关卡完成！");
    EXPECT_EQ(Find<pl::Text>("Canvas/AwardPanel/MultiCoin/PlainBtn/Caption")->text, "领取");
    EXPECT_EQ(Find<pl::Text>("Canvas/OverPanel/Failed/Title/Label")->text, "关卡失败");
    EXPECT_EQ(Find<pl::Text>("Canvas/OverPanel/Failed/NoThanks/Label")->text, "不了，重试");
}

TEST_F(RewardPanelTest, NoticeShowsTheBuildAndClosesOnOk) {
    LoadScene(PanelScene("      - template: UI/SthPanel\n        active: true\n"));
    // The expected texts are the build's own macros, so a new version needs no change here.
    EXPECT_EQ(Find<pl::Text>("Canvas/SthPanel/Card/Name")->text, PLUMBLINE_PRODUCT_NAME);
    EXPECT_EQ(Find<pl::Text>("Canvas/SthPanel/Card/Version")->text, PLUMBLINE_VERSION);
    // The handler is called directly, so this covers what it does and not the button's wiring.
    Find<SthPanel>("Canvas/SthPanel")->OnClickOKBtn();
    EXPECT_FALSE(Active("Canvas/SthPanel"));
}

}  // namespace
}  // namespace plumbline::test
