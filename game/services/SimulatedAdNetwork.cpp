/*
 * Imitates an advert SDK with a small state machine per unit, driven by Update. Load moves a unit
 * to Loading, Update counts it down and FinishLoad rolls for Loaded or Failed. Full-screen units
 * share one overlay and one countdown_, with showing_ naming the unit on it; closing returns that
 * unit to NotLoaded, so it has to be loaded again. A banner stays Loaded and only its strip is
 * switched. Outcomes go through Post into pending_, which Update empties before it advances any
 * timer.
 */
#include "services/SimulatedAdNetwork.h"

#include <cmath>
#include <fmt/format.h>

#include "app/App.h"
#include "base/Log.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "services/GameBridge.h"
#include "time/Time.h"
#include "ui/Text.h"

namespace plumbline {

namespace {

// Overlay texts by index in `titles`.
constexpr size_t kTitleInterstitial = 0;
constexpr size_t kTitleRewarded = 1;
constexpr size_t kTitleRewardEarned = 2;
// Keeps the network's rolls apart from the game's own random source under the same seed.
constexpr uint64_t kSeedSalt = 0x5eed0ad5;

const char* StateName(SimulatedAdNetwork::State s) {
    switch (s) {
    case SimulatedAdNetwork::State::NotLoaded: return "not loaded";
    case SimulatedAdNetwork::State::Loading: return "loading";
    case SimulatedAdNetwork::State::Loaded: return "loaded";
    case SimulatedAdNetwork::State::Showing: return "showing";
    case SimulatedAdNetwork::State::Failed: return "failed";
    }
    // Reached only by a value outside the enum.
    return "";
}

}  // namespace

SimulatedAdNetwork::Options& SimulatedAdNetwork::options() {
    // One shared instance, made on first use, carries the parsed choices to Awake.
    static Options o;
    return o;
}

void SimulatedAdNetwork::AddCommandLineOptions(pl::App& app) {
    CLI::App& cli = app.cli();
    Options& o = options();
    CLI::Option* ads = cli.add_option_function<std::string>(
           "--ads",
           [&o](const std::string& v) {
               o.simulated = v == "simulated";
               GameBridge::UseSimulatedPhone(o.simulated);
           },
           "Adverts: off (every advert counts as watched at once) or simulated (our own advert network)")
        ->check(CLI::IsMember({"off", "simulated"}));
    // needs(ads) asks only that --ads is present, not for a certain value, so "--ads off --ad-fill
    // 0.5" parses too.
    cli.add_option("--ad-fill", o.fillRate, "With --ads simulated: share of loads that fill (0..1)")
        ->check(CLI::Range(0.f, 1.f))
        ->needs(ads);
    cli.add_option("--ad-load-s", o.loadSeconds, "With --ads simulated: seconds a load takes")
        ->check(CLI::Range(0.f, 600.f))
        ->needs(ads);
    cli.add_option("--ad-show-fail", o.showFailRate, "With --ads simulated: share of shows that fail (0..1)")
        ->check(CLI::Range(0.f, 1.f))
        ->needs(ads);
    cli.add_option_function<std::string>(
           "--consent", [&o](const std::string& v) { o.consentApplies = v == "applies"; },
           "With --ads simulated: whether the consent dialog applies to this user (applies|none)")
        ->check(CLI::IsMember({"applies", "none"}))
        ->needs(ads);
}

void SimulatedAdNetwork::Describe(pl::Reflect& r) {
    r.Field("initSeconds", initSeconds);
    r.Field("interstitialSeconds", interstitialSeconds);
    r.Field("rewardedSeconds", rewardedSeconds);
    r.Field("interstitialRevenueUsd", interstitialRevenueUsd);
    r.Field("rewardedRevenueUsd", rewardedRevenueUsd);
    r.Field("bannerRevenueUsd", bannerRevenueUsd);
    r.Field("fullScreen", fullScreen);
    r.Field("titleText", titleText);
    r.Field("countdownText", countdownText);
    r.Field("closeButton", closeButton);
    r.Field("bannerStrip", bannerStrip);
    r.Field("debugger", debugger);
    r.Field("debuggerText", debuggerText);
    r.Field("titles", titles);
    r.Field("titles_zh", titles_zh);
    r.Method("OnClickClose", &SimulatedAdNetwork::OnClickClose);
    r.Method("OnClickCloseDebugger", &SimulatedAdNetwork::OnClickCloseDebugger);
}

void SimulatedAdNetwork::Awake() {
    // Overwrites the public rates and times, so a test has to set its own after Awake.
    const Options& o = options();
    fillRate = o.fillRate;
    loadSeconds = o.loadSeconds;
    showFailRate = o.showFailRate;
    consentApplies = o.consentApplies;
    if (pl::App* app = pl::App::Current()) seed = app->options().seed;
    rng_.seed(seed ^ kSeedSalt);
}

// ---- the SDK ----

void SimulatedAdNetwork::Initialize(std::function<void(bool)> initialised) {
    // Seeds again because seed may have changed since Awake; the sequence of rolls starts over
    // with each Initialize.
    rng_.seed(seed ^ kSeedSalt);
    initialised_ = std::move(initialised);
    // Zero or more means start-up is running. With 0.5, the callback comes in the Update where the
    // elapsed time first passes half a second.
    initLeft_ = initSeconds;
}

void SimulatedAdNetwork::Load(const std::string& adUnitId, Kind kind) {
    Unit& unit = units_[adUnitId];
    unit.kind = kind;
    // A unit on screen or already loaded keeps its advert; a second load of a loading unit waits
    // for the first.
    if (unit.state == State::Loaded || unit.state == State::Loading || unit.state == State::Showing) return;
    // NotLoaded and Failed both get here, so calling Load again is how a failed load is retried.
    unit.state = State::Loading;
    unit.loadLeft = loadSeconds;
}

bool SimulatedAdNetwork::IsLoaded(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.state == State::Loaded;
}

SimulatedAdNetwork::State SimulatedAdNetwork::UnitState(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? State::NotLoaded : it->second.state;
}

bool SimulatedAdNetwork::Roll(float probability) {
    std::uniform_real_distribution<float> d(0.f, 1.f);
    // The draw lies in [0, 1), so a probability of 0 never succeeds. Each call uses up a draw, so
    // an added roll shifts later outcomes under the same seed.
    return d(rng_) < probability;
}

MediationAdInfo SimulatedAdNetwork::Info(const std::string& adUnitId, double revenue) const {
    return {adUnitId, kNetworkName, "", revenue};
}

double SimulatedAdNetwork::Revenue(Kind kind) const {
    switch (kind) {
    case Kind::Interstitial: return interstitialRevenueUsd;
    case Kind::Rewarded: return rewardedRevenueUsd;
    case Kind::Banner: return bannerRevenueUsd;
    }
    return 0.0;
}

void SimulatedAdNetwork::Post(std::string what, std::function<void()> call) {
    // The label is listed when the call is queued, before it runs, with the newest in front.
    lastCallbacks_.push_front(std::move(what));
    while (lastCallbacks_.size() > static_cast<size_t>(kLastCallbacksShown)) lastCallbacks_.pop_back();
    pending_.push_back(std::move(call));
}

void SimulatedAdNetwork::FinishLoad(const std::string& adUnitId, Unit& unit) {
    // The state changes now but the callback waits for the next Update, so IsLoaded can be true
    // before the loaded callback arrives.
    if (Roll(fillRate)) {
        unit.state = State::Loaded;
        Post("loaded " + adUnitId, [this, adUnitId] {
            if (callbacks_.loaded) callbacks_.loaded(Info(adUnitId));
        });
    } else {
        unit.state = State::Failed;
        Post(fmt::format("load failed {} ({})", adUnitId, kErrorNoFill), [this, adUnitId] {
            if (callbacks_.loadFailed) callbacks_.loadFailed(adUnitId, kErrorNoFill);
        });
    }
}

void SimulatedAdNetwork::ShowFullScreen(const std::string& adUnitId, Kind kind) {
    Unit& unit = units_[adUnitId];
    unit.kind = kind;
    // Not being ready is tested first and skips the roll. Asking for a loaded unit while another
    // is on the overlay gives -24; a loaded unit with the overlay free gives -23 if its roll falls
    // under showFailRate.
    const int failure = unit.state != State::Loaded || !showing_.empty() ? kErrorNotReady
                        : Roll(showFailRate)                            ? kErrorDisplay
                                                                        : 0;
    if (failure != 0) {
        if (unit.state == State::Loaded) unit.state = State::NotLoaded;  // the advert is used up
        Post(fmt::format("display failed {} ({})", adUnitId, failure), [this, adUnitId, failure] {
            if (callbacks_.displayFailed) callbacks_.displayFailed(Info(adUnitId), failure);
        });
        return;
    }
    unit.state = State::Showing;
    showing_ = adUnitId;
    rewardEarned_ = false;
    countdown_ = kind == Kind::Rewarded ? rewardedSeconds : interstitialSeconds;
    if (fullScreen) fullScreen->SetActive(true);
    if (titleText) titleText->SetText(Title(kind == Kind::Rewarded ? kTitleRewarded : kTitleInterstitial));
    // Needs showing_ and countdown_ set above; it replaces the countdown and close button left by
    // the previous advert without waiting for Update.
    UpdateOverlay();
    const double revenue = Revenue(kind);
    // One posted call carries both callbacks, so the revenue follows the display within the same
    // Update.
    Post("displayed " + adUnitId, [this, adUnitId, revenue] {
        if (callbacks_.displayed) callbacks_.displayed(Info(adUnitId));
        if (callbacks_.revenuePaid) callbacks_.revenuePaid(Info(adUnitId, revenue));
    });
}

void SimulatedAdNetwork::OnClickClose() {
    if (showing_.empty()) return;
    Unit& unit = units_[showing_];
    // An interstitial can be closed once its countdown has run out.
    if (unit.kind == Kind::Interstitial && countdown_ > 0.f) return;
    unit.state = State::NotLoaded;
    // Copied because showing_ is cleared before the posted call runs.
    const std::string id = showing_;
    showing_.clear();
    if (fullScreen) fullScreen->SetActive(false);
    // The reward is posted when the countdown ends and pending_ runs in order, so a video watched
    // to the end reports its reward before it reports hidden.
    Post("hidden " + id, [this, id] {
        if (callbacks_.hidden) callbacks_.hidden(Info(id));
    });
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    bannerUnit_ = adUnitId;
    // Records the wish even if the unit is not loaded yet; Update keeps trying until it is.
    bannerWanted_ = true;
    UpdateBanner();
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    bannerUnit_ = adUnitId;
    // There is one strip and one wish, so the strip goes whichever id is given. The unit stays
    // Loaded and can be shown again without a new load.
    bannerWanted_ = false;
    UpdateBanner();
}

bool SimulatedAdNetwork::ShowingRewarded() const {
    auto it = units_.find(showing_);
    return it != units_.end() && it->second.kind == Kind::Rewarded;
}

bool SimulatedAdNetwork::BannerVisible() const { return bannerStrip && bannerStrip->activeSelf(); }

void SimulatedAdNetwork::UpdateBanner() {
    const bool show = bannerWanted_ && !bannerUnit_.empty() && IsLoaded(bannerUnit_);
    if (bannerStrip) bannerStrip->SetActive(show);
    // Only the change from hidden to shown posts and pays: repeated ShowBanner calls add nothing,
    // but show, hide and show again pays bannerRevenueUsd twice.
    if (show && !bannerShown_) {
        const std::string id = bannerUnit_;
        const double revenue = bannerRevenueUsd;
        Post("expanded " + id, [this, id, revenue] {
            if (callbacks_.displayed) callbacks_.displayed(Info(id));
            if (callbacks_.revenuePaid) callbacks_.revenuePaid(Info(id, revenue));
        });
    }
    bannerShown_ = show;
}

void SimulatedAdNetwork::ShowDebugger() {
    if (debugger) debugger->SetActive(true);
    RefreshDebugger();
}

void SimulatedAdNetwork::OnClickCloseDebugger() {
    if (debugger) debugger->SetActive(false);
}

// ---- each frame ----

void SimulatedAdNetwork::Update() {
    const float dt = pl::Time::unscaledDeltaTime();
    // What was posted last frame arrives now; calls posted by these handlers wait a frame more.
    std::deque<std::function<void()>> due;
    // Swapping empties pending_ first, so a handler that leads to Post never alters the deque
    // being walked.
    due.swap(pending_);
    for (auto& call : due) call();

    if (initLeft_ >= 0.f && (initLeft_ -= dt) < 0.f) {
        // Reset before the callback, so that a callback which calls Initialize again keeps its new
        // countdown.
        initLeft_ = -1.f;
        if (auto cb = std::move(initialised_)) cb(consentApplies);
    }
    // Units due in the same frame roll in id order, because units_ is a sorted map, which keeps a
    // seeded run repeatable. A load started by a handler above already loses this frame's dt.
    for (auto& [id, unit] : units_) {
        if (unit.state != State::Loading) continue;
        if ((unit.loadLeft -= dt) <= 0.f) FinishLoad(id, unit);
    }
    if (!showing_.empty()) {
        Unit& unit = units_[showing_];
        // Testing for a positive value first makes this run once per advert, in the frame that
        // reaches zero: 0.01 left with a dt of 0.02 is clamped to 0.
        if (countdown_ > 0.f && (countdown_ -= dt) <= 0.f) {
            countdown_ = 0.f;
            if (unit.kind == Kind::Rewarded && !rewardEarned_) {
                rewardEarned_ = true;
                if (titleText) titleText->SetText(Title(kTitleRewardEarned));
                // The posted call needs its own copy, since the overlay may be closed before it
                // runs.
                const std::string id = showing_;
                Post("reward received " + id, [this, id] {
                    if (callbacks_.rewardReceived) callbacks_.rewardReceived(Info(id));
                });
            }
        }
        UpdateOverlay();
    }
    // Polls for a wanted banner whose load has not finished; once the strip is up this stops.
    if (bannerWanted_ && !bannerShown_) UpdateBanner();
    if (debugger && debugger->activeSelf()) RefreshDebugger();
}

void SimulatedAdNetwork::UpdateOverlay() {
    if (showing_.empty()) return;
    const Unit& unit = units_[showing_];
    // Rounding up makes 2.1 seconds read "3" and keeps "1" until the end; at zero the text is
    // empty.
    if (countdownText)
        countdownText->SetText(countdown_ > 0.f ? fmt::format("{}", static_cast<int>(std::ceil(countdown_))) : "");
    // A rewarded video may be closed at any time (early closes pay nothing).
    if (closeButton) closeButton->SetActive(unit.kind == Kind::Rewarded || countdown_ <= 0.f);
}

std::string SimulatedAdNetwork::Title(size_t index) const {
    const GameBridge* bridge = GameBridge::Instance();
    // An index past the end of titles_zh falls back to titles, and one past the end of that gives
    // an empty string.
    const auto& list = bridge && bridge->IsChineseLanguage() && index < titles_zh.size() ? titles_zh : titles;
    return index < list.size() ? list[index] : std::string();
}

void SimulatedAdNetwork::RefreshDebugger() {
    if (!debuggerText) return;
    std::string text = fmt::format("{}  fill {:.2f}  load {:.1f} s  show failures {:.2f}\nconsent to adverts: {}\n\n",
                                   kSdkName, fillRate, loadSeconds, showFailRate, hasUserConsent_ ? "yes" : "no");
    // Indexed by the value of Kind, so the names must keep the order of that enum.
    static constexpr const char* kKindNames[] = {"interstitial", "rewarded", "banner"};
    for (const auto& [id, unit] : units_)
        text += fmt::format("{:<12} {:<16} {}\n", kKindNames[static_cast<int>(unit.kind)], id, StateName(unit.state));
    text += "\nlast callbacks:\n";
    for (const std::string& c : lastCallbacks_) text += c + "\n";
    debuggerText->SetText(std::move(text));
}

}  // namespace plumbline
