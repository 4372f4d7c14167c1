// The advert layer on the phone's path over the simulated advert network: load retries, the
// order of a rewarded video's end signals, and the consent dialog's cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "core/GameData.h"
#include "core/PlayerPrefs.h"
#include "presentation/SetPanel.h"
#include "scene/GameObject.h"
#include "services/AdReady.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"
#include "services/AnalyticsSettings.h"
#include "services/GameBridge.h"
#include "services/SDK_Event.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedPublisherKit.h"
#include "ui/Button.h"
#include "ui/SpriteLibrary.h"
#include "ui/UiComponents.h"

namespace plumbline::test {
namespace {

// Drives the advert layer through a GameBridge set to behave as a phone, over a simulated network
// and publisher kit. A test calls the bridge or presses a button in the scene, runs frames so that
// loads, shows and signals move on, then reads unit states, the signals the bridge delivered and
// the rows of an event log. The phone path and the network's options are static and must be set
// before the scene loads. Start therefore comes after SetUp and after any stored preferences, and
// it also fetches the component pointers the tests use.
constexpr const char* kAdScene = R"(
objects:
  - name: GameData
    components:
      - GameData: {isDebugVersion: false}
  - name: LoadSceneManager
    components:
      - LoadSceneManager: {isTest: true}
  - name: GameBridge
    components:
      - GameBridge: {sDK_Event: "@GameBridge:SDK_Event", adReady: "@GameBridge:AdReady"}
      - SDK_Event: {}
      - AdReady: {sdk: "@GameBridge/AdCanvas:SimulatedAdNetwork", kit: "@GameBridge/AdCanvas:SimulatedPublisherKit"}
    children:
      - template: Ads/AdCanvas
  - name: Canvas
    components:
      - Canvas: {}
      - UIManager: {}
    children:
      - template: UI/SetPanel
)";

// UnitState looks units up by these names, so they must match the ids the network uses on the
// simulated Android phone.
constexpr const char* kInter = "sim-inter-android";
constexpr const char* kRewarded = "sim-rewarded-android";
constexpr const char* kBanner = "sim-banner-android";
using State = SimulatedAdNetwork::State;
using K = CallBackType;

// Loading is kept out of SetUp so that a test can first store preferences and choose rates, and
// can clear the world and call Start again for its next case.
class AdReadyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR, std::string(PLUMBLINE_BINARY_DIR) + "/assets"});
        // The resource cache and the sprite library are static, so whatever an earlier test left
        // there is dropped once the roots are set.
        pl::Resources::ClearCache();
        pl::SpriteLibrary::Clear();
        pl::RegisterUiComponents();
        ASSERT_TRUE(log.Open(dir.path()));
        // One object fills all three service roles and the advert kit's, so their reports end in
        // the single log that Count reads.
        AnalyticsServices::Use(&analytics, &analytics, &analytics);
        AnalyticsServices::UseAdKit(&analytics);
        analytics.Initialize();
        analytics.StartService("app", "channel");
        GameBridge::UseSimulatedPhone(true);
        // Assigning an empty value restores the defaults before the one needed switch is set;
        // TearDown does the same so that no rate reaches the next test.
        SimulatedAdNetwork::options() = {};
        SimulatedAdNetwork::options().simulated = true;
    }
    void TearDown() override {
        GameBridge::UseSimulatedPhone(false);
        // The kit pointer refers to a member of this fixture and must not outlive it.
        AnalyticsServices::UseAdKit(nullptr);
        SimulatedAdNetwork::options() = {};
        // An open consent dialog holds the time scale at 0, and a test that stops early could
        // leave it so.
        pl::Time::SetTimeScale(1.f);
        GameTest::TearDown();
    }
    // Loads the scene with the network's rates, then runs its start-up frame.
    void Start(bool consentApplies, float fill = 1.f, float loadSeconds = 0.5f) {
        // The options are written before Load so that the network starts with them. To change a
        // rate later, a test sets the field on net, as the retry test does with fillRate.
        auto& o = SimulatedAdNetwork::options();
        o.consentApplies = consentApplies;
        o.fillRate = fill;
        o.loadSeconds = loadSeconds;
        Load(kAdScene, "Start");
        Frame();
        bridge = GameBridge::Instance();
        ads = AdReady::Instance();
        net = world.FindObjectOfType<SimulatedAdNetwork>();
        kit = world.FindObjectOfType<SimulatedPublisherKit>();
        ASSERT_TRUE(bridge && ads && net && kit);
        ASSERT_TRUE(bridge->UsesAdLayer());
    }
    // Frames of the unscaled clock (the game's time scale may be 0).
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame. Were kDt 1/60 s, 0.1 s would give 6 frames
        // even if the division came out just under 6.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) Frame();
    }
    bool Until(const std::function<bool()>& done, float limitSeconds) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame. Conditions with side effects, such as the retry test's
        // watch, rely on this sampling between frames.
        for (int i = 0, n = static_cast<int>(limitSeconds / kDt); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // An object by path, found also while inactive.
    pl::GameObject* Go(const std::string& path) {
        // The path is split at its first slash: "Canvas/SetPanel/Card" finds the root "Canvas",
        // then "SetPanel/Card" below it. Without a slash the root itself is returned, and a
        // missing object gives null.
        const size_t slash = path.find('/');
        pl::GameObject* root = world.Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        pl::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    void Press(const std::string& path) {
        pl::GameObject* go = Go(path);
        // Click is called without any pointer input, so this check stands in for the player being
        // able to see the button.
        ASSERT_TRUE(go && go->activeInHierarchy()) << path;
        auto* button = go->GetComponent<pl::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    void Listen() {
        // Needs the pointers set by Start. The rewarded unit's state is copied inside the callback
        // because the test must know what it was when the close was heard, not some frames later.
        bridge->CallBackEvent.Add(this, [this](CallBackType type, const std::string&) {
            delivered.push_back(type);
            if (type == K::VedioClosed) rewardedOnClose = net->UnitState(kRewarded);
        });
    }
    int Count(const std::string& service, const std::string& kind, const std::string& name) {
        int n = 0;
        // The whole log is read on each call and keeps the rows of earlier cases, so tests that
        // loop over cases compare with a count taken beforehand.
        for (auto& e : log.ReadAll()) n += e.service == service && e.kind == kind && e.name == name;
        return n;
    }

    // Must stay above analytics, which takes a reference to it and so has to be built after it and
    // destroyed before it.
    EventLog log;
    EventLogAnalytics analytics{log};
    GameBridge* bridge = nullptr;
    AdReady* ads = nullptr;
    SimulatedAdNetwork* net = nullptr;
    SimulatedPublisherKit* kit = nullptr;
    std::vector<CallBackType> delivered;
    // Starts at a value no test expects, so a close that is never heard fails the check for
    // Loading.
    State rewardedOnClose = State::NotLoaded;
};

TEST_F(AdReadyTest, FailedLoadsRetryAfterADoublingDelayCappedAt64sAndASuccessResetsIt) {
    constexpr float kLoad = 0.1f;
    Start(false, /*fill=*/0.f, kLoad);
    // When each unit starts a load, on the game clock.
    std::vector<float> interLoads, rewardedLoads;
    State lastInter = State::NotLoaded, lastRewarded = State::NotLoaded;
    // Records a time only when a unit enters Loading, not while it stays there. A failed load
    // leaves that state for the length of the delay, so each retry counts once.
    const auto watch = [&] {
        const State i = net->UnitState(kInter), r = net->UnitState(kRewarded);
        if (i == State::Loading && lastInter != State::Loading) interLoads.push_back(pl::Time::time());
        if (r == State::Loading && lastRewarded != State::Loading) rewardedLoads.push_back(pl::Time::time());
        lastInter = i;
        lastRewarded = r;
        // Nine starts are needed to measure eight delays between them.
        return interLoads.size() >= 9 && rewardedLoads.size() >= 9;
    };
    // The delays add up to 254 s and the eight failed loads to 0.8 s, so 300 s leaves room for the
    // extra frames.
    ASSERT_TRUE(Until(watch, 300.f)) << interLoads.size() << " interstitial and " << rewardedLoads.size()
                                     << " rewarded loads, the last at " << interLoads.back();
    // The delay doubles from 2 s and reaches 64 s at the sixth failure; the last two entries prove
    // that it stops growing there.
    const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t k = 0; k < expected.size(); ++k) {
        // The load takes kLoad; its failure reaches the layer a frame later.
        EXPECT_NEAR(interLoads[k + 1] - interLoads[k] - kLoad, expected[k], 3 * kDt) << "interstitial retry " << k + 1;
        EXPECT_NEAR(rewardedLoads[k + 1] - rewardedLoads[k] - kLoad, expected[k], 3 * kDt) << "rewarded retry " << k + 1;
    }
    EXPECT_EQ(Count("adkit", "load_failed", "interstitial"), 8) << "every failed load is reported; the ninth is loading";
    EXPECT_EQ(Count("adkit", "load_failed", "banner"), 1) << "a banner does not retry";

    // The next retry fills: the count starts again, and the next failure waits 2 s.
    net->fillRate = 1.f;
    // The pending retry may be a full 64 s away, so the limit covers that and the load.
    ASSERT_TRUE(Until([&] { return net->UnitState(kInter) == State::Loaded; }, 70.f));
    // The layer hears of the load a frame after the unit's state changes, and only then resets its
    // count.
    Frame();
    EXPECT_EQ(ads->check->interstitialRetryAttempt, 0);
    // Closing the interstitial starts the next load, which has to fail for the first delay to be
    // measured again.
    net->fillRate = 0.f;
    bridge->OnClickPlayInserAd();
    Seconds(0.2f);
    ASSERT_TRUE(net->IsShowingFullScreen());
    // The close button must be active before Press accepts it, so the interstitial runs its full
    // length.
    Seconds(net->interstitialSeconds);
    Press("GameBridge/AdCanvas/FullScreen/CloseBtn");
    interLoads.clear();
    // The load may already have begun with the press. Resetting the last state makes watch count
    // it as a new start.
    lastInter = State::NotLoaded;
    ASSERT_TRUE(Until([&] { watch(); return interLoads.size() >= 2; }, 10.f));
    EXPECT_NEAR(interLoads[1] - interLoads[0] - kLoad, 2.f, 3 * kDt);
}

TEST_F(AdReadyTest, ARewardedVideoPaysOnlyWhenWatchedToTheEndAndIsReloadedBeforeTheBridgeHearsTheClose) {
    struct Case {
        const char* name;
        float watchSeconds;
        std::vector<CallBackType> expected;
    };
    Start(false);
    const float full = net->rewardedSeconds;
    // Both cases share the first three signals. The reward kind comes only after a full watch, and
    // after the close, so a listener cannot take the close itself as proof of a reward.
    const Case cases[] = {
        {"watched to the end", full + 0.2f, {K::ShowADS, K::ClothADS, K::VedioClosed, K::VedioGetSkin}},
        {"closed early", full / 2, {K::ShowADS, K::ClothADS, K::VedioClosed}},
    };
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        // In the second case this waits for the reload that the first case's close began.
        ASSERT_TRUE(Until([&] { return bridge->SureIsCanPlayVedio(); }, 5.f)) << "the video loads";
        // The kind set here is the one delivered as the reward, so it is chosen before the video
        // starts.
        bridge->SetVedioBackType(K::VedioGetSkin);
        bridge->OnClickPlayVedio();
        Seconds(c.watchSeconds);
        ASSERT_TRUE(net->IsShowingFullScreen());
        Press("GameBridge/AdCanvas/FullScreen/CloseBtn");
        Seconds(0.1f);
        EXPECT_FALSE(net->IsShowingFullScreen());
        EXPECT_EQ(delivered, c.expected);
        EXPECT_EQ(rewardedOnClose, State::Loading) << "reloaded before the bridge heard the close";
        EXPECT_FALSE(bridge->SureIsCanPlayVedio()) << "not ready until the next video has loaded";
    }
    EXPECT_EQ(Count("adkit", "complete", "rewarded"), 1);
    EXPECT_EQ(Count("adkit", "show", "rewarded"), 2);
    // Revenue is logged for the early close too: it follows the show, while the completion above
    // follows the watching.
    EXPECT_EQ(Count("attribution", "ad_revenue", SimulatedAdNetwork::kSdkName), 2) << "each shown video pays";
}

TEST_F(AdReadyTest, AFailedShowEndsThePanelsWaitAndReloads) {
    Start(false);
    Listen();
    // Both units must be loaded first, so that what fails below is the show and not a missing
    // advert.
    ASSERT_TRUE(Until([&] { return bridge->SureIsCanPlayVedio() && ads->IsCanPlayInter(); }, 5.f));
    net->showFailRate = 1.f;
    bridge->SetVedioBackType(K::VedioGetSkin);
    bridge->OnClickPlayVedio();
    bridge->SetInserType(K::Inser_levelComplete);
    bridge->OnClickPlayInserAd();
    Seconds(0.1f);
    // Both play calls run before a frame passes, so the two ShowADS come first. The video then
    // reports its failure in place of the reward, while the interstitial still delivers its own
    // kind, so a panel waiting for it can go on.
    EXPECT_EQ(delivered, (std::vector<CallBackType>{K::ShowADS, K::ShowADS, K::ClothADS, K::VedioPlayFailed,
                                                    K::Inser_levelComplete}));
    EXPECT_FALSE(net->IsShowingFullScreen());
    EXPECT_EQ(net->UnitState(kRewarded), State::Loading);
    EXPECT_EQ(net->UnitState(kInter), State::Loading);
    EXPECT_TRUE(GameData::Instance()->IsCanPlayInserAds()) << "a failed interstitial starts no cool-down";
    EXPECT_EQ(Count("adkit", "show_failed", "rewarded"), 1);
    EXPECT_EQ(Count("adkit", "show_failed", "interstitial"), 1);
}

TEST_F(AdReadyTest, Consent) {
    struct Case {
        const char* name;
        bool applies;
        const char* storedAds;      // nullptr: nothing stored
        const char* storedAnalytics;
        bool dialog;                // the dialog opens at start-up
        bool answerAds, answerAnalytics;
        bool crossPromoShows;
    };
    // Where consent applies, a missing or a refused stored answer opens the dialog. The third case
    // grants adverts but refuses analytics and expects no cross promotion, so one grant is not
    // enough.
    const Case cases[] = {
        {"applies, both stored true", true, "True", "true", false, false, false, true},
        {"applies, nothing stored, both granted", true, nullptr, nullptr, true, true, true, true},
        {"applies, analytics refused", true, "True", "False", true, true, false, false},
        {"does not apply", false, nullptr, nullptr, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to look like a first launch: objects, preferences and running routines of
        // the previous case all go before Start loads the scene again.
        world.Clear();
        PlayerPrefs::DeleteAll();
        pl::RoutineScheduler::Current().Clear();
        if (c.storedAds) PlayerPrefs::SetString("save_ad_state", c.storedAds);
        if (c.storedAnalytics) PlayerPrefs::SetString("save_anaLysics_state", c.storedAnalytics);
        const int forgotBefore = Count("attribution", "forget", "desktop");
        Start(c.applies);
        Seconds(net->initSeconds + 0.1f);
        EXPECT_EQ(ads->IsNeedGDPR(), c.applies);
        EXPECT_EQ(kit->IsConsentDialogOpen(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(pl::Time::timeScale(), 0.f) << "the game waits while the dialog is open";
            // Seconds counts frames, so it still passes time while the game's time scale is 0.
            Seconds(1.f);
            EXPECT_EQ(net->UnitState(kInter), State::NotLoaded) << "nothing loads before the answers";
            // The button flips its row. The kit's own consent keys were deleted with the
            // preferences, so both rows begin refused and one press grants.
            if (c.answerAds) Press("GameBridge/AdCanvas/Consent/Card/AdsRow/Answer");
            if (c.answerAnalytics) Press("GameBridge/AdCanvas/Consent/Card/AnalyticsRow/Answer");
            Press("GameBridge/AdCanvas/Consent/Card/ConfirmBtn");
            EXPECT_EQ(pl::Time::timeScale(), 1.f);
            EXPECT_EQ(PlayerPrefs::GetString("save_ad_state"), c.answerAds ? "True" : "False");
            EXPECT_EQ(PlayerPrefs::GetString("save_anaLysics_state"), c.answerAnalytics ? "True" : "False");
            EXPECT_EQ(net->hasUserConsent(), c.answerAds);
            // Refusing analytics sends exactly one forget request, and granting it sends none.
            EXPECT_EQ(Count("attribution", "forget", "desktop") - forgotBefore, c.answerAnalytics ? 0 : 1);
        }
        // A load takes Start's default 0.5 s and at most about 0.1 s has passed since it began, so
        // the units are still seen in Loading rather than Loaded.
        for (const char* unit : {kInter, kRewarded, kBanner})
            EXPECT_EQ(net->UnitState(unit), State::Loading) << unit << " loads once the consent is settled";

        bridge->ShowMERC();
        EXPECT_EQ(kit->CrossPromoVisible(), c.crossPromoShows);
        // The settings panel hides the rectangle while open, and shows it on close only where
        // consent allows; its privacy button is there only where consent applies.
        bridge->HideMERC();
        pl::GameObject* panel = Go("Canvas/SetPanel");
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        Frame();
        EXPECT_EQ(Go("Canvas/SetPanel/Card/PrivacyBtn")->activeSelf(), c.applies);
        Press("Canvas/SetPanel/Card/CloseBtn");
        EXPECT_FALSE(panel->activeSelf());
        // The rectangle was hidden before the panel opened, so if it is visible now the panel's
        // close showed it.
        EXPECT_EQ(kit->CrossPromoVisible(), c.crossPromoShows);
    }
}

TEST_F(AdReadyTest, ThePrivacyButtonReopensTheDialogWhichHidesTheSettingsAndLoadsNothingAgain) {
    PlayerPrefs::SetString("save_ad_state", "True");
    PlayerPrefs::SetString("save_anaLysics_state", "True");
    // The kit keeps its answers under keys of its own, apart from the two above. With both at 1
    // the rows open as granted, so the single press on the adverts row below revokes it.
    PlayerPrefs::SetInt(SimulatedPublisherKit::kAdConsentKey, 1);
    PlayerPrefs::SetInt(SimulatedPublisherKit::kAnalyticsConsentKey, 1);
    Start(true);
    Seconds(net->initSeconds + 0.1f);
    ASSERT_FALSE(kit->IsConsentDialogOpen());
    ASSERT_TRUE(Until([&] { return bridge->SureIsCanPlayVedio(); }, 5.f));
    Go("Canvas/SetPanel")->SetActive(true);
    Frame();
    Press("Canvas/SetPanel/Card/PrivacyBtn");
    EXPECT_TRUE(kit->IsConsentDialogOpen());
    EXPECT_FALSE(Go("Canvas/SetPanel")->activeSelf());
    EXPECT_EQ(pl::Time::timeScale(), 0.f);
    Press("GameBridge/AdCanvas/Consent/Card/AdsRow/Answer");  // revokes advert consent
    Press("GameBridge/AdCanvas/Consent/Card/ConfirmBtn");
    EXPECT_EQ(PlayerPrefs::GetString("save_ad_state"), "False");
    // A second round of loading would show here as Loading.
    EXPECT_EQ(net->UnitState(kRewarded), State::Loaded) << "the loaded video stays; only the first close loads";
    bridge->ShowMERC();
    EXPECT_FALSE(kit->CrossPromoVisible());
}

// With the advert layer running the attribution service starts, so once the mission service has
// started too the retention check of a Chinese build runs and stores its keys, and milestones
// reach the attribution log; on the (simulated) Android phone a closed interstitial sends its own.
TEST_F(AdReadyTest, TheAdvertLayerStartsAttributionSoRetentionAndMilestonesAreSent) {
    struct Case {
        const char* name;
        const char* storedDay3;  // nullptr: the first check
        bool day3Sent;
    };
    // With no stored date the first check only stores its dates. A date long past makes the same
    // check send the third-day event once and mark it as sent.
    const Case cases[] = {
        {"first start", nullptr, false},
        {"a start after the third day began", "2000-01-01 00:00:00", true},
    };
    const AnalyticsSettings& tokens = AnalyticsSettings::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Clear();
        PlayerPrefs::DeleteAll();
        pl::RoutineScheduler::Current().Clear();
        if (c.storedDay3) PlayerPrefs::SetString(SDK_Event::kDateTime3Key, c.storedDay3);
        const int d3Before = Count("attribution", "event", tokens.token_d3_retained);
        Start(false);
        ASSERT_TRUE(analytics.IsRunning()) << "the advert layer started the attribution service";
        SDK_Event* events = bridge->sDK_Event.Get();
        // Set before the mission service reports its start, because that call lets the retention
        // check go ahead.
        events->isChinese = true;
        events->SetInitState(true, false);  // the mission service's starter
        // The check runs after a fixed delay, so its keys are read only once that has passed.
        Seconds(SDK_Event::kJudgeDayDelay + 0.1f);
        EXPECT_FALSE(PlayerPrefs::GetString(SDK_Event::kDateTime3Key).empty());
        if (!c.storedDay3) {
            EXPECT_FALSE(PlayerPrefs::GetString(SDK_Event::kDateTime7Key).empty()) << "set on the first check";
        }
        EXPECT_EQ(PlayerPrefs::GetString(SDK_Event::kDay3Key, "false"), c.day3Sent ? "true" : "false");
        EXPECT_EQ(Count("attribution", "event", tokens.token_d3_retained) - d3Before, c.day3Sent ? 1 : 0);
    }

    bridge->CallBackEvent.Add(this, [](CallBackType, const std::string&) {});
    // Goes on in the scene of the last case, where the attribution service is already running.
    ASSERT_TRUE(Until([&] { return bridge->SureIsCanPlayInserAds(); }, 5.f));
    bridge->OnClickPlayInserAd();
    Seconds(net->interstitialSeconds + 0.1f);
    Press("GameBridge/AdCanvas/FullScreen/CloseBtn");
    Seconds(0.1f);
    // No count is taken beforehand because this test shows only one interstitial.
    EXPECT_EQ(Count("attribution", "event", tokens.token_watch_interstitial), 1);
}

}  // namespace
}  // namespace plumbline::test
