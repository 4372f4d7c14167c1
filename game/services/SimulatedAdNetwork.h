#pragma once
// Our own advert network for the desktop, behind the mediation SDK interface: one interstitial,
// one rewarded and one banner unit (ids from the kit's settings) that load after `loadSeconds`
// and fill with probability `fillRate`, fail to show with probability `showFailRate`, each roll
// from a source seeded by --seed. Adverts are really shown: interstitials and rewarded videos
// are full-screen overlays with a countdown and a close button (a rewarded video pays only when
// watched to the end; the interstitial's close appears when its countdown ends), the banner is a
// strip at the bottom centre. Every shown advert pays a revenue figure. Times run on the
// unscaled clock, so a paused game does not stop an advert. Callbacks arrive in a later Update,
// never inside the call that caused them.
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "services/MediationSdk.h"
#include "time/Behaviour.h"

namespace pl {
class App;
class Text;
}  // namespace pl

namespace plumbline {

class SimulatedAdNetwork : public pl::Behaviour, public MediationSdk {
    PL_COMPONENT(SimulatedAdNetwork)
public:
    static constexpr const char* kSdkName = "plumbline_sim";
    static constexpr const char* kNetworkName = "sim_network";
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplay = -23;
    static constexpr int kLastCallbacksShown = 8;

    // What the command line chose.
    struct Options {
        bool simulated = false;  // --ads simulated; otherwise every advert is watched at once
        float fillRate = 1.f;
        float loadSeconds = 1.f;
        float showFailRate = 0.f;
        bool consentApplies = true;  // --consent applies|none
    };
    // Adds --ads, --ad-fill, --ad-load-s, --ad-show-fail and --consent; call before App::Main.
    static void AddCommandLineOptions(pl::App& app);
    static Options& options();

    // ---- scene data ----
    float initSeconds = 0.5f;          // the SDK's start-up
    float interstitialSeconds = 3.f;   // countdown before the interstitial may be closed
    float rewardedSeconds = 5.f;       // watching time that earns the reward
    double interstitialRevenueUsd = 0.012;
    double rewardedRevenueUsd = 0.025;
    double bannerRevenueUsd = 0.0008;
    pl::Ref<pl::GameObject> fullScreen;  // the overlay of interstitials and rewarded videos
    pl::Ref<pl::Text> titleText;
    pl::Ref<pl::Text> countdownText;
    pl::Ref<pl::GameObject> closeButton;
    pl::Ref<pl::GameObject> bannerStrip;
    pl::Ref<pl::GameObject> debugger;
    pl::Ref<pl::Text> debuggerText;
    std::vector<std::string> titles;     // interstitial, rewarded, reward earned, close
    std::vector<std::string> titles_zh;

    // Rates and times for this run (the command line's, unless a test sets them).
    float fillRate = 1.f;
    float loadSeconds = 1.f;
    float showFailRate = 0.f;
    bool consentApplies = true;
    uint64_t seed = 0;

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Update() override;

    // The overlay's close button.
    void OnClickClose();
    void OnClickCloseDebugger();

    // MediationSdk
    std::string SdkName() const override { return kSdkName; }
    void Initialize(std::function<void(bool consentApplies)> initialised) override;
    void SetCallbacks(MediationCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, Kind::Interstitial); }
    void LoadRewarded(const std::string& adUnitId) override { Load(adUnitId, Kind::Rewarded); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsLoaded(adUnitId); }
    bool IsRewardedReady(const std::string& adUnitId) const override { return IsLoaded(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override { ShowFullScreen(adUnitId, Kind::Interstitial); }
    void ShowRewarded(const std::string& adUnitId) override { ShowFullScreen(adUnitId, Kind::Rewarded); }
    void CreateBanner(const std::string& adUnitId) override { Load(adUnitId, Kind::Banner); }
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void SetHasUserConsent(bool consent) override { hasUserConsent_ = consent; }
    void ShowDebugger() override;

    // For tests and the debugger.
    enum class State { NotLoaded, Loading, Loaded, Showing, Failed };
    State UnitState(const std::string& adUnitId) const;
    bool IsShowingFullScreen() const { return !showing_.empty(); }
    bool ShowingRewarded() const;
    // Seconds left on the overlay's countdown.
    float CountdownLeft() const { return countdown_; }
    bool BannerVisible() const;
    bool hasUserConsent() const { return hasUserConsent_; }

private:
    enum class Kind { Interstitial, Rewarded, Banner };
    struct Unit {
        Kind kind = Kind::Interstitial;
        State state = State::NotLoaded;
        float loadLeft = 0.f;
    };
    void Load(const std::string& adUnitId, Kind kind);
    bool IsLoaded(const std::string& adUnitId) const;
    void ShowFullScreen(const std::string& adUnitId, Kind kind);
    void FinishLoad(const std::string& adUnitId, Unit& unit);
    void UpdateBanner();
    void UpdateOverlay();
    MediationAdInfo Info(const std::string& adUnitId, double revenue = 0.0) const;
    double Revenue(Kind kind) const;
    // Runs `call` in the next Update and writes it to the debugger's list.
    void Post(std::string what, std::function<void()> call);
    bool Roll(float probability);
    std::string Title(size_t index) const;
    void RefreshDebugger();

    MediationCallbacks callbacks_;
    std::map<std::string, Unit> units_;
    std::deque<std::function<void()>> pending_;
    std::deque<std::string> lastCallbacks_;
    std::function<void(bool)> initialised_;
    float initLeft_ = -1.f;
    std::mt19937_64 rng_;
    std::string showing_;  // the unit on the overlay
    float countdown_ = 0.f;
    bool rewardEarned_ = false;
    std::string bannerUnit_;
    bool bannerWanted_ = false;
    bool bannerShown_ = false;
    bool hasUserConsent_ = false;
};

}  // namespace plumbline
