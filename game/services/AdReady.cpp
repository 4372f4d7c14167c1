/*
 * Every advert request here runs through `check`, the provider that Start builds only when the
 * bridge takes the phone path and both scene components are present. Start installs the consent
 * handlers and ad unit ids before it initialises the mediation SDK, whose callback then either
 * loads adverts or raises the consent dialog. While the dialog is open, game time stands still;
 * its completion restarts time, stores both answers in PlayerPrefs and passes them on. Later
 * consent questions are answered from those stored texts, not from the kit.
 */
#include "services/AdReady.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "core/LoadSceneManager.h"
#include "core/PlayerPrefs.h"
#include "core/UIManager.h"
#include "scene/Reflect.h"
#include "services/AnalyticsServices.h"
#include "services/AttributionEx.h"
#include "services/AttributionService.h"
#include "services/GameBridge.h"
#include "services/MediationSdk.h"
#include "services/PublisherKit.h"
#include "time/Routine.h"
#include "time/Time.h"

namespace plumbline {

namespace {
pl::Ref<AdReady> g_instance;
constexpr const char* kSetPanel = "SetPanel";
}  // namespace

AdReady* AdReady::Instance() { return g_instance.Get(); }

void AdReady::Describe(pl::Reflect& r) {
    r.Field("sdk", sdk);
    r.Field("kit", kit);
    r.Method("LoadReward", &AdReady::LoadReward);
    r.Method("LoadInter", &AdReady::LoadInter);
    r.Method("LoadBanner", &AdReady::LoadBanner);
    r.Method("ShowGDPR", &AdReady::ShowGDPR);
    r.Method("ShowDebugger", &AdReady::ShowDebugger);
    r.Method("ShowDebugger1", &AdReady::ShowDebugger1);
}

void AdReady::Awake() { g_instance.Reset(this); }

// Clears the pointer only while it still names this object, so destroying an older instance does
// not drop a newer one that took its place in Awake.
void AdReady::OnDestroy() {
    if (g_instance.Get() == this) g_instance.Reset();
}

// The scene holds plain components, so the interface is found by dynamic_cast on each call. A
// component of another type gives nullptr, which is why callers test the result.
MediationSdk* AdReady::Sdk() const { return dynamic_cast<MediationSdk*>(sdk.Get()); }
PublisherKit* AdReady::Kit() const { return dynamic_cast<PublisherKit*>(kit.Get()); }

void AdReady::Start() {
    GameBridge* bridge = GameBridge::Instance();
    MediationSdk* mediation = Sdk();
    PublisherKit* publisher = Kit();
    // Off the phone the bridge never asks; nothing is loaded and nothing starts.
    if (!bridge || !bridge->UsesAdLayer()) return;
    if (!mediation || !publisher) {
        pl::log::Error("AdReady: no mediation SDK or publisher kit on '{}'", gameObject().name());
        return;
    }
    // Stays false after either early return above, which keeps ShowGDPR and both debugger calls
    // idle; the advert requests are held back by the null `check` instead.
    running_ = true;
    // 1.
    check = std::make_unique<MediationAdProvider>(*mediation, *publisher);
    check->adReady = this;
    check->Initialize();
    // 2.
    publisher->SetConsentHandlers([this] { OnGDPROpen(); }, [this] { OnGDPRComplete(); });
    // 3.
    AttributionEx::Init(bridge->IsChineseVersion, bridge->IsDebugForZarn);
    // 4.
    const AdUnitSettings& s = publisher->Settings();
    // The ad unit ids are static settings of the provider class and are filled in before the SDK
    // is initialised, because its callback may go straight to LoadAds.
    MediationAdProvider::SetBannerAdUnit(s.bannerIos, s.bannerAndroid);
    MediationAdProvider::SetInterstitialAdUnit(s.interstitialIos, s.interstitialAndroid);
    MediationAdProvider::SetRewardedAdUnit(s.rewardedIos, s.rewardedAndroid);
    MediationAdProvider::SetCrossPromo(s.crossPromoIos, s.crossPromoAndroid, s.crossPromoX, s.crossPromoY,
                                       s.crossPromoW, s.crossPromoH, s.crossPromoR);
    // 5.
    mediation->Initialize([this](bool consentApplies) { OnSdkInitialised(consentApplies); });
}

// Where consent applies, only two stored yes answers lead to an immediate load. A first run has
// nothing stored, so it shows the dialog, and the full load then comes from OnGDPRComplete.
void AdReady::OnSdkInitialised(bool consentApplies) {
    PublisherKit* publisher = Kit();
    if (consentApplies) {
        isNeedGDPR = true;
        if (GetIsUserConsentAdAndAnalysics()) check->LoadAds(kLoadAll);
        else if (publisher) publisher->ShowConsentDialog();
    } else {
        check->LoadAds(kLoadAll);
    }
    pl::log::Info("AdReady: mediation started, consent {}", consentApplies ? "applies" : "does not apply");
    GameBridge* bridge = GameBridge::Instance();
    if (bridge && bridge->IsDebugForZarn)
        StartRoutine("WaitShowMediationDebugger", [](AdReady* self) -> pl::Routine {
            // `self` is a parameter, so it is copied into the coroutine frame. A capture would
            // live in the lambda temporary, which is gone by the time this wait ends.
            co_await pl::Wait(kDebuggerDelay);
            self->ShowDebugger();
        }(this));
}

// ---- the bridge's requests ----

bool AdReady::IsCanPlayVedio() { return check && check->IsAdReady(AdKind::Rewarded); }
bool AdReady::IsCanPlayInter() { return check && check->IsAdReady(AdKind::Interstitial); }

void AdReady::showAd() {
    if (check) check->ShowAd(AdKind::Rewarded);
}

void AdReady::showInterstitial() {
    if (check) check->ShowAd(AdKind::Interstitial);
}

void AdReady::showBanner() {
    if (check) check->ShowAd(AdKind::Banner);
}

void AdReady::HideBanner() {
    if (check) check->HideAd(AdKind::Banner);
}

void AdReady::ShowCross() {
    if (!check) return;
    // Where consent applies, one refused answer is enough to hold this kind back; the other show
    // calls make no such test here.
    if (!isNeedGDPR || GetIsUserConsentAdAndAnalysics()) check->ShowAd(AdKind::CrossPromo);
}

void AdReady::HideCross() {
    if (check) check->HideAd(AdKind::CrossPromo);
}

void AdReady::LoadReward() {
    if (check) check->LoadAds(kLoadRewarded);
}

void AdReady::LoadInter() {
    if (check) check->LoadAds(kLoadInterstitial);
}

void AdReady::LoadBanner() {
    if (check) check->LoadAds(kLoadBanner);
}

// The string is the name under which Describe registers the method, so a rename must change both
// places. The same holds for LoadInter below.
void AdReady::WaitLoadReward(float time_wait) { Invoke("LoadReward", time_wait); }
void AdReady::WaitLoadInter(float time_wait) { Invoke("LoadInter", time_wait); }

// ---- consent ----

bool AdReady::ParseStored(const std::string& key) {
    // A key that was never written reads as "False", so an unanswered question counts as a
    // refusal. Lower-casing lets the stored "True" match "true", while a text such as "1" still
    // reads as false. The lambda takes unsigned char because tolower is undefined for negative
    // values.
    std::string v = PlayerPrefs::GetString(key, kFalseText);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "true";
}

bool AdReady::GetIsUserConsentAdAndAnalysics() const {
    return ParseStored(save_ad_state) && ParseStored(save_anaLysics_state);
}

void AdReady::ShowGDPR() {
    if (PublisherKit* publisher = Kit(); publisher && running_) publisher->ShowConsentDialog();
}

void AdReady::ShowDebugger() {
    if (MediationSdk* mediation = Sdk(); mediation && running_) mediation->ShowDebugger();
}

void AdReady::ShowDebugger1() {
    if (PublisherKit* publisher = Kit(); publisher && running_) publisher->ShowDebugger();
}

// Pairs with OnGDPRComplete, which sets the time scale back to 1 and asks for the banner again.
// The settings panel is hidden too, since its privacy button is one way to get here.
void AdReady::OnGDPROpen() {
    pl::log::Info("OnGDPROpen");
    pl::Time::SetTimeScale(kPausedTimeScale);
    if (GameBridge* bridge = GameBridge::Instance()) {
        bridge->HideMERC();
        bridge->OnClickHideBanner();
    }
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel(kSetPanel, false, UIManager::kTweenStateDefault);
}

// Time is restarted before anything that depends on the kit, so a missing publisher cannot leave
// the game paused.
void AdReady::OnGDPRComplete() {
    PublisherKit* publisher = Kit();
    MediationSdk* mediation = Sdk();
    // 1.
    pl::log::Info("OnGDPRComplete");
    pl::Time::SetTimeScale(kRunningTimeScale);
    // 2.
    if (!isInitAds) {
        // Set nowhere else, so the full load runs on the first completion only; reopening the
        // dialog later changes the answers without loading everything again.
        isInitAds = true;
        if (check) check->LoadAds(kLoadAll);
    }
    if (!publisher) return;
    // 3.
    const bool ads = publisher->AdConsent();
    const bool analytics = publisher->AnalyticsConsent();
    // Both answers must be stored before step 6, because GetIsUserConsentAdAndAnalysics reads them
    // back from PlayerPrefs. A changed answer overwrites the earlier one.
    PlayerPrefs::SetString(save_ad_state, ads ? kTrueText : kFalseText);
    PlayerPrefs::SetString(save_anaLysics_state, analytics ? kTrueText : kFalseText);
    // 4.
    if (mediation) mediation->SetHasUserConsent(ads);
    // 5.
    if (!analytics) AnalyticsServices::Attribution().ForgetDevice();
    GameBridge* bridge = GameBridge::Instance();
    // 6.
    LoadSceneManager* loader = LoadSceneManager::Instance();
    // What OnGDPROpen hid through HideMERC comes back only with both consents and in this scene
    // state; the banner below is requested whatever the answers were.
    if (GetIsUserConsentAdAndAnalysics() && loader && loader->JudgeIsInBeforeStart() && bridge) bridge->ShowMERC();
    // 7.
    if (bridge) bridge->OnClickShowBanner();
}

}  // namespace plumbline
