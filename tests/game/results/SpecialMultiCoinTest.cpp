// The coin multiplier inside the bonus reward panel and on its own: the pin's lock, the coin
// flight's parts, the single payout and the bonus hand-over.
#include <vector>

#include "ResultsFixture.h"
#include "core/UIManager.h"
#include "meta/RewardPanel.h"
#include "meta/SpecialMultiCoin.h"
#include "tween/Animator.h"
#include "ui/Text.h"

namespace plumbline::test {
namespace {

class SpecialMultiCoinTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        LoadScene(PanelScene("      - template: UI/AwardPanel\n"));
        data = GameData::Instance();
        ASSERT_NE(data, nullptr);
        data->SetCoinAllNum(0);
        data->SetLevelID(5);
        UIManager::Instance()->ShowHidePanel("AwardPanel", true, UIManager::kTweenStateDefault);
        coins = Find<SpecialMultiCoin>("Canvas/AwardPanel/MultiCoin");
        ASSERT_NE(coins, nullptr);
        // The pin starts swinging; the multiplier appears 0.5 s after the panel.
        RunFor(0.6f);
    }
    int CloneCount() {
        pl::GameObject* root = Go("Canvas/AwardPanel/MultiCoin");
        int n = 0;
        for (pl::Transform* c : root->transform().children())
            if (c->gameObject().name().starts_with("CoinPlain") || c->gameObject().name().starts_with("CoinVideo"))
                n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Holds the pin at `z` degrees, as the swing would at that moment.
    void HoldPin(float z) {
        pl::GameObject* pin = Go("Canvas/AwardPanel/MultiCoin/PinBg/Pin");
        pin->GetComponent<pl::Animator>()->SetEnabled(false);
        pin->transform().SetLocalRotation(pl::EulerToQuat({0, 0, z}));
        Frame();
    }

    GameData* data = nullptr;
    SpecialMultiCoin* coins = nullptr;
};

TEST_F(SpecialMultiCoinTest, PlainCollectPaysTheBaseInSixteenParts) {
    struct Case { int base; int per; int rest; int clones; };
    for (const Case& c : std::vector<Case>{{500, 33, 5, 16}, {1000, 66, 10, 16}, {15, 1, 0, 15}}) {
        SCOPED_TRACE(c.base);
        // No hand-over, so one panel serves every case.
        coins->videoCallBackType = CallBackType::None;
        data->SetCoinAllNum(0);
        coins->baseCoinNUm = c.base;
        coins->isCanCollectCoin = true;
        std::vector<int> totals;
        coins->OnClickBtn(2);
        Frame();
        EXPECT_EQ(CloneCount(), c.clones);
        for (int i = 0; i < 72; ++i) {  // 1.2 s covers every landing
            Frame();
            if (totals.empty() || totals.back() != data->CoinAllNum()) totals.push_back(data->CoinAllNum());
        }
        EXPECT_EQ(data->CoinAllNum(), c.base);
        // Every arrival adds one part: the even share, the rest once.
        int rests = 0;
        for (size_t i = 1; i < totals.size(); ++i) {
            const int step = totals[i] - totals[i - 1];
            if (step % c.per != 0 || (c.rest && step == c.rest)) ++rests;
        }
        EXPECT_LE(rests, 1);
        // A second press after the coins were taken pays nothing.
        coins->OnClickBtn(2);
        RunFor(1.f);
        EXPECT_EQ(data->CoinAllNum(), c.base);
        EXPECT_EQ(CloneCount(), 0) << "landed clones are destroyed";
    }
}

TEST_F(SpecialMultiCoinTest, PinAtTenDegreesLocksFourAndTheVideoPaysIt) {
    HoldPin(10.f);
    EXPECT_EQ(coins->currentMutiNum, 4);
    EXPECT_EQ(Find<pl::Text>("Canvas/AwardPanel/MultiCoin/MutiCoinBtn/Amount")->text, "2000");
    ASSERT_TRUE(coins->isCanPlayVedio) << "simulated adverts are always ready";
    coins->OnClickBtn(1);
    Frame(0.f);  // the simulated video pays in the bridge's next update, then closes
    EXPECT_FALSE(coins->isCanCollectCoin);
    EXPECT_FALSE(Go("Canvas/AwardPanel/MultiCoin/PinBg/Pin")->GetComponent<pl::Animator>()->enabled())
        << "the pin stays stopped after a paid video";
    EXPECT_FALSE(Active("Canvas/AwardPanel/MultiCoin/PlainBtn"));
    RunFor(1.2f);
    EXPECT_EQ(data->CoinAllNum(), 2000);
}

TEST_F(SpecialMultiCoinTest, ClosedVideoResumesTheSwingAndKeepsTheButtons) {
    HoldPin(25.f);
    coins->isNeedUpdateVideoCoinText = false;
    coins->HandleEventCallBackEvent(CallBackType::VedioClosed, "");
    EXPECT_TRUE(coins->isNeedUpdateVideoCoinText);
    EXPECT_TRUE(Go("Canvas/AwardPanel/MultiCoin/PinBg/Pin")->GetComponent<pl::Animator>()->enabled());
    EXPECT_TRUE(coins->isCanCollectCoin);
    // The other instance's reward kind is not ours.
    coins->HandleEventCallBackEvent(CallBackType::VedioGetCoinSuccess, "");
    EXPECT_TRUE(coins->isCanCollectCoin);
}

TEST_F(SpecialMultiCoinTest, BonusRewardEndsTheBonusStateAndLoadsTheLevel) {
    data->SetCurrentIsInBonusState(true);
    coins->OnClickBtn(2);
    RunFor(1.6f);
    EXPECT_TRUE(data->CurrentIsInBonusState()) << "the hand-over waits 1.7 s after the flight began";
    RunFor(0.2f);
    EXPECT_FALSE(data->CurrentIsInBonusState());
    EXPECT_EQ(data->CoinAllNum(), 500);
    Frame();
    // Level 5 is row 5 of the plain order table: scene 5.
    EXPECT_EQ(world().sceneName(), "Scene_5");
}

}  // namespace
}  // namespace plumbline::test
