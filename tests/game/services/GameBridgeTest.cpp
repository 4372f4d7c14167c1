/*
 * Drives GameBridge through advert requests and end signals and checks which callbacks it
 * delivers, which cool-downs it starts and what reaches the event log. The fixture loads a small
 * scene with the store and the bridge, and puts one EventLogAnalytics behind all three analytics
 * services. Away from the phone, a requested advert ends in the next frame, so tests request, step
 * one frame and then look at the delivered kinds. Banner log lines and the choice of language are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "core/GameData.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"

namespace plumbline::test {
namespace {

constexpr const char* kBridgeScene = R"(
objects:
  - name: GameData
    components:
      - GameData: {isDebugVersion: false}
  - name: GameBridge
    components:
      - GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}
      - SDK_Event: {}
)";

class GameBridgeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(log.Open(dir.path()));
        // The services are installed before the scene loads, so its components already find them
        // when they start.
        AnalyticsServices::Use(&analytics, &analytics, &analytics);
        // This scene has no SDK_GameStats to start the mission service. Without this call the
        // service would drop the custom events that the tests look for.
        analytics.StartService("app", "channel");
        Load(kBridgeScene, "Start");
        Frame();
        bridge = GameBridge::Instance();
        ASSERT_NE(bridge, nullptr);
    }
    // Listens to the bridge, writing down every kind it delivers.
    void Listen() {
        // The handler is registered under the fixture as its owner and also checks that the info
        // text is empty in every delivery.
        bridge->CallBackEvent.Add(this, [this](CallBackType type, const std::string& info) {
            delivered.push_back(type);
            EXPECT_EQ(info, "");
        });
    }
    // Returns the custom events of one name in log order, reading the whole log afresh on each
    // call.
    std::vector<LoggedEvent> Custom(const std::string& name) {
        std::vector<LoggedEvent> out;
        for (auto& e : log.ReadAll())
            if (e.kind == EventLogAnalytics::kCustom && e.name == name) out.push_back(e);
        return out;
    }

    // The log must be declared before analytics, which is constructed from it, since members are
    // initialised in the order of declaration.
    EventLog log;
    EventLogAnalytics analytics{log};
    GameBridge* bridge = nullptr;
    std::vector<CallBackType> delivered;
};

using K = CallBackType;

// A payout needs both the reward signal "0" and the close signal "1", in either order. The kind
// set beforehand is then delivered last, after ClothADS and VedioClosed. A close alone delivers
// just those two, and "2" reports a failure to play.
TEST_F(GameBridgeTest, RewardedVideoEndSignals) {
    struct Case {
        const char* name;
        std::vector<std::string> signals;
        std::vector<CallBackType> expected;
        bool paidOut;
    };
    const Case cases[] = {
        {"reward then close", {"0", "1"}, {K::ClothADS, K::VedioClosed, K::VedioGetSkin}, true},
        {"close then reward", {"1", "0"}, {K::ClothADS, K::VedioClosed, K::VedioGetSkin}, true},
        {"close without reward", {"1"}, {K::ClothADS, K::VedioClosed}, false},
        {"failed to show", {"2"}, {K::ClothADS, K::VedioPlayFailed}, false},
        {"unknown signal", {"7", ""}, {}, false},
    };
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        // Each case starts with no signals counted, so a reward or close left by the case before
        // cannot complete this one. The flag below is restored too, because a payout clears it.
        bridge->vedioJudgeNum = 0;
        GameData::Instance()->SetIsCanPlayRVAds(true);
        bridge->SetVedioBackType(K::VedioGetSkin);
        for (const auto& s : c.signals) bridge->VedioComplete(s);
        EXPECT_EQ(delivered, c.expected);
        // The flag stays true when the video was closed without a reward or failed to show, so the
        // player may ask again at once.
        EXPECT_EQ(GameData::Instance()->IsCanPlayRVAds(), !c.paidOut) << "a payout starts the rewarded cool-down";
    }
}

TEST_F(GameBridgeTest, OffThePhoneARewardedVideoPaysOutInTheNextFrame) {
    EXPECT_TRUE(bridge->SureIsCanPlayVedio());
    // No listener is registered yet, so the simulated end finds nobody to tell and must leave no
    // count behind for the next request.
    bridge->OnClickPlayVedio();
    Frame();
    EXPECT_EQ(bridge->vedioJudgeNum, 0) << "with nobody listening the signals are dropped";

    Listen();
    bridge->SetVedioBackType(K::VedioWWJGetPayNum);
    bridge->OnClickPlayVedio();
    EXPECT_TRUE(delivered.empty()) << "the caller finishes its own steps first";
    Frame();
    // The simulated view sends both reward and close, which is why the requested kind arrives as
    // well.
    EXPECT_EQ(delivered, (std::vector<CallBackType>{K::ClothADS, K::VedioClosed, K::VedioWWJGetPayNum}));
    delivered.clear();
    Frame();
    EXPECT_TRUE(delivered.empty()) << "one request, one view";
    // A late signal of the earlier video counts toward the next one only: the new request resets.
    bridge->VedioComplete("0");
    // The stray reward signal was sent before this request. The request clears it, so the new view
    // still delivers one close and one payout, and no second payout follows from the extra signal.
    bridge->OnClickPlayVedio();
    Frame();
    EXPECT_EQ(delivered, (std::vector<CallBackType>{K::ClothADS, K::VedioClosed, K::VedioWWJGetPayNum}));
    EXPECT_EQ(bridge->VedioBackType(), K::VedioWWJGetPayNum) << "the kind is not reset after a payout";
}

TEST_F(GameBridgeTest, InterstitialEndsDeliverTheKindThenCloseAndReportTheEnd) {
    Listen();
    // The caller names the kind before it asks for the advert, and the bridge delivers that kind
    // when the advert ends.
    bridge->SetInserType(K::Inser_levelComplete);
    GameData::Instance()->SetLevelID(7);
    LogCapture capture;
    bridge->OnClickPlayInserAd();
    Frame();
    EXPECT_NE(capture.Text().find("play Inser"), std::string::npos);
    // The kind comes before ClothADS here, whereas a rewarded video delivers ClothADS first.
    EXPECT_EQ(delivered, (std::vector<CallBackType>{K::Inser_levelComplete, K::ClothADS}));
    EXPECT_FALSE(GameData::Instance()->IsCanPlayInserAds());
    auto ends = Custom("Interstitial_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Param("level"), "Level0007");
    EXPECT_EQ(ends[0].Param("place"), "LevelComplete");

    // In a bonus level the bonus number and the bonus place are reported.
    GameData::Instance()->SetCurrentIsInBonusState(true);
    // With the bonus state on, the number is taken from the bonus level, not from level 7. The
    // parameter key changes to level_Bonus and the place gains its _Bonus ending.
    GameData::Instance()->SetBonusLevelId(3);
    // The end signal is sent directly, without a request, so it reuses the kind that was set
    // above.
    bridge->InserComplete("1");
    ends = Custom("Interstitial_end");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].Param("level_Bonus"), "Level0003");
    EXPECT_EQ(ends[1].Param("place"), "LevelComplete_Bonus");

    // A failure to show lets the waiting flow go on without a cool-down or a report.
    delivered.clear();
    // The earlier ends cleared this flag. It has to be true again for the check below to show that
    // a failure leaves it alone.
    GameData::Instance()->SetIsCanPlayInserAds(true);
    bridge->InserComplete("2");
    bridge->InserComplete("0");
    // The two signals together deliver the kind once and no ClothADS.
    EXPECT_EQ(delivered, std::vector<CallBackType>{K::Inser_levelComplete});
    EXPECT_TRUE(GameData::Instance()->IsCanPlayInserAds());
    EXPECT_EQ(Custom("Interstitial_end").size(), 2u);
}

// A caller reports its request after asking the bridge (the result panel reports the video's
// start after OnClickPlayVedio, the level controller the interstitial's begin after
// OnClickPlayInserAd); the simulated advert still ends after the start is on record.
TEST_F(GameBridgeTest, OffThePhoneTheEventLogKeepsStartBeforeEnd) {
    SDK_Event* events = bridge->sDK_Event.Get();
    ASSERT_NE(events, nullptr);
    GameData::Instance()->SetLevelID(4);
    // Plays the part of a panel that reports its completion when the payout arrives, so
    // RV_complete is logged from inside the bridge's callback.
    bridge->CallBackEvent.Add(this, [events](CallBackType type, const std::string&) {
        if (type == K::VedioGetCoinSuccess) events->Mission_Custom(SDK_Event::kRVComplete, 3, 2);
    });
    // Both adverts are requested before the frame is stepped, and each start is reported after its
    // request. If a request ended its advert at once, the end would be logged ahead of the start.
    bridge->SetVedioBackType(K::VedioGetCoinSuccess);
    bridge->OnClickPlayVedio();
    events->Mission_Custom(SDK_Event::kRVStart, 3, 2);
    bridge->SetInserType(K::Inser_levelComplete);
    bridge->OnClickPlayInserAd();
    events->Mission_Custom(SDK_Event::kInterstitialBegin, 4, SDK_Event::kPlaceLevelComplete);
    Frame();
    std::vector<std::string> order;
    for (auto& e : log.ReadAll())
        if (e.kind == EventLogAnalytics::kCustom) order.push_back(e.name);
    // Both starts come first, then the ends in the order in which the adverts were requested.
    EXPECT_EQ(order, (std::vector<std::string>{"RV_start", "Interstitial_begin", "RV_complete", "Interstitial_end"}));
}

TEST_F(GameBridgeTest, BannerLogLinesOffThePhone) {
    struct Case {
        bool debug;
        bool show;
        std::vector<std::string> lines;
    };
    // The debug switch suppresses "show banner" but not the hide line. The strings, with their
    // trailing spaces and spelling, are compared exactly.
    const Case cases[] = {
        {false, true, {"OnClickShowBanner ", "show banner"}},
        {true, true, {"OnClickShowBanner "}},
        {false, false, {"OnClickHideBanner ", "hide bannaer"}},
        {true, false, {"OnClickHideBanner ", "hide bannaer"}},
    };
    for (const Case& c : cases) {
        bridge->isDebug = c.debug;
        // A new capture for each case holds that case's lines alone, and comparing the whole text
        // also catches an extra line.
        LogCapture capture;
        if (c.show) bridge->OnClickShowBanner();
        else bridge->OnClickHideBanner();
        std::string expected;
        for (const auto& l : c.lines) expected += "[info] " + l + "\n";
        EXPECT_EQ(capture.Text(), expected) << (c.debug ? "debug " : "") << (c.show ? "show" : "hide");
    }
}

TEST_F(GameBridgeTest, LanguageIsChineseForEveryChineseLocale) {
    // The region and encoding do not matter, just the language part. Languages other than Chinese,
    // and the plain C locale, fall back to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"zh_TW.UTF-8", "zh"}, {"zh_HK", "zh"},
        {"en_US.UTF-8", "en"}, {"fr_FR.UTF-8", "en"}, {"ja_JP", "en"}, {"C", "en"},
    };
    for (auto [lang, expected] : cases) {
        SCOPED_TRACE(lang);
        // The old scene is removed and the device replaced before loading, so the new bridge sees
        // the new locale.
        world.Clear();
        device = DeviceWithLang(lang);
        Load(kBridgeScene, "Start");
        GameBridge* b = GameBridge::Instance();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetLanguage(), expected);
        EXPECT_EQ(b->IsChineseLanguage(), std::string(expected) == "zh");
    }
}

}  // namespace
}  // namespace plumbline::test
