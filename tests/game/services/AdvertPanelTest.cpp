// A rewarded-video panel on the phone's advert path over the simulated network: the bonus reward
// panel's coin multiplier, a video closed early and one watched to the end.
#include <gtest/gtest.h>

#include "core/UIManager.h"
#include "meta/SpecialMultiCoin.h"
#include "results/ResultsFixture.h"
#include "services/SimulatedAdNetwork.h"

namespace plumbline::test {
namespace {

// The "@object:component" references tie AdReady to the simulated network and publisher kit on
// AdCanvas. That object comes from the Ads/AdCanvas template, so the child must keep that name
// under GameBridge for the paths to resolve.
constexpr const char* kScene = R"(objects:
  - name: GameData
    components: [{GameData: {}}]
  - name: GameBridge
    components:
      - GameBridge: {sDK_Event: "@GameBridge:SDK_Event", adReady: "@GameBridge:AdReady"}
      - SDK_Event: {}
      - AdReady: {sdk: "@GameBridge/AdCanvas:SimulatedAdNetwork", kit: "@GameBridge/AdCanvas:SimulatedPublisherKit"}
    children:
      - template: Ads/AdCanvas
  - name: LoadSceneManager
    components: [{LoadSceneManager: {}}]
  - name: Level
    components: [{GameManager: {}}]
  - name: Canvas
    components: [Canvas: {}, UIManager: {}]
    children:
      - template: UI/AwardPanel
)";

class AdvertPanelTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        // The phone switch and the network options are static state, so they are set before the
        // scene loads and put back in TearDown. Otherwise they would carry over into the next
        // test.
        GameBridge::UseSimulatedPhone(true);
        SimulatedAdNetwork::options() = {};
        SimulatedAdNetwork::options().simulated = true;
        SimulatedAdNetwork::options().consentApplies = false;
        LoadScene(kScene);
        data = GameData::Instance();
        ASSERT_NE(data, nullptr);
        // Starting from zero lets the test read the balance at the end directly as the amount
        // paid.
        data->SetCoinAllNum(0);
        data->SetLevelID(5);
        UIManager::Instance()->ShowHidePanel("AwardPanel", true, UIManager::kTweenStateDefault);
        coins = Find<SpecialMultiCoin>("Canvas/AwardPanel/MultiCoin");
        net = world().FindObjectOfType<SimulatedAdNetwork>();
        ASSERT_TRUE(coins && net);
        RunFor(0.6f);
    }
    void TearDown() override {
        GameBridge::UseSimulatedPhone(false);
        SimulatedAdNetwork::options() = {};
        ResultsFixture::TearDown();
    }
    bool ReadyLook() { return Active("Canvas/AwardPanel/MultiCoin/MutiCoinBtn/Ready"); }

    GameData* data = nullptr;
    SpecialMultiCoin* coins = nullptr;
    SimulatedAdNetwork* net = nullptr;
};

TEST_F(AdvertPanelTest, AVideoClosedEarlyPaysNothingAndThePanelPollsUntilTheNextHasLoaded) {
    EXPECT_FALSE(coins->isCanPlayVedio) << "the network is still loading";
    EXPECT_FALSE(ReadyLook());
    // The panel learns of a loaded video by polling, so it can lag behind the network by up to one
    // interval. The wait adds that interval to the initialisation and load times.
    RunFor(net->loadSeconds + net->initSeconds + SpecialMultiCoin::kPollInterval);
    ASSERT_TRUE(coins->isCanPlayVedio);
    EXPECT_TRUE(ReadyLook());

    coins->OnClickBtn(SpecialMultiCoin::kBtnVideo);
    // Half the running time leaves the video on screen with its reward not yet earned.
    RunFor(net->rewardedSeconds / 2);
    ASSERT_TRUE(net->IsShowingFullScreen());
    net->OnClickClose();
    RunFor(0.1f);
    EXPECT_EQ(data->CoinAllNum(), 0) << "closed early: no reward";
    EXPECT_TRUE(coins->isCanCollectCoin);
    EXPECT_FALSE(coins->isCanPlayVedio) << "polling again while the next video loads";
    EXPECT_FALSE(ReadyLook());
    EXPECT_TRUE(coins->IsRoutineRunning("WaitCircleCheckAds"));
    // The network is already initialised, so this wait covers just the next load and one poll.
    RunFor(net->loadSeconds + SpecialMultiCoin::kPollInterval);
    EXPECT_TRUE(coins->isCanPlayVedio);
    EXPECT_TRUE(ReadyLook());

    // Watched to the end, it pays the multiplied coins.
    const int multiplied = coins->currentMutiNum * coins->baseCoinNUm;
    coins->OnClickBtn(SpecialMultiCoin::kBtnVideo);
    // The extra 0.2 s carries the video past its end, so the reward is earned before the close.
    RunFor(net->rewardedSeconds + 0.2f);
    net->OnClickClose();
    RunFor(2.f);
    // Equality also shows that the closed video added nothing and that this one paid once.
    EXPECT_EQ(data->CoinAllNum(), multiplied);
}

}  // namespace
}  // namespace plumbline::test
