/*
 * Sends advert requests down to the mediation SDK and spreads its callbacks over the bridge, the
 * loader and the kit. The ad-unit ids are static, so every instance shares them; they must be set
 * before LoadAds, because requests carry them and UnitOf sorts callbacks by comparing against
 * them. Initialize has to run before the first load, or that load's outcome reaches no handler.
 * From then on a closed or failed full-screen advert asks adReady for a fresh load, and a failed
 * load asks it for a delayed one. Both adReady and the bridge may be null, in which case their
 * step is skipped.
 */
#include "services/MediationAdProvider.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "services/AdReady.h"
#include "services/AnalyticsServices.h"
#include "services/AttributionService.h"
#include "services/GameBridge.h"
#include "services/MediationSdk.h"
#include "services/PublisherKit.h"

namespace plumbline {

// Empty until the setters run. Replacing an id after its advert was requested makes later
// callbacks for the old id resolve to Unit::None, so they are dropped.
std::string MediationAdProvider::interstitialAdUnitiOS, MediationAdProvider::interstitialAdUnitAndroid;
std::string MediationAdProvider::rewardedAdUnitiOS, MediationAdProvider::rewardedAdUnitAndroid;
std::string MediationAdProvider::bannerAdUnitiOS, MediationAdProvider::bannerAdUnitAndroid;
std::string MediationAdProvider::crossPromoAdUnitiOS, MediationAdProvider::crossPromoAdUnitAndroid;
float MediationAdProvider::crossPromoXDegrees = 0.f;
float MediationAdProvider::crossPromoYDegrees = 0.f;
float MediationAdProvider::crossPromoWDegrees = 0.f;
float MediationAdProvider::crossPromoHDegrees = 0.f;
float MediationAdProvider::crossPromoRDegrees = 0.f;

void MediationAdProvider::SetInterstitialAdUnit(const std::string& iosAdUnit, const std::string& androidAdUnit) {
    interstitialAdUnitiOS = iosAdUnit;
    interstitialAdUnitAndroid = androidAdUnit;
}

void MediationAdProvider::SetRewardedAdUnit(const std::string& iosAdUnit, const std::string& androidAdUnit) {
    rewardedAdUnitiOS = iosAdUnit;
    rewardedAdUnitAndroid = androidAdUnit;
}

void MediationAdProvider::SetBannerAdUnit(const std::string& iosAdUnit, const std::string& androidAdUnit) {
    bannerAdUnitiOS = iosAdUnit;
    bannerAdUnitAndroid = androidAdUnit;
}

// The five numbers are stored as given, without range checks or conversion, and ShowAd hands them
// to the kit in the same order.
void MediationAdProvider::SetCrossPromo(const std::string& iosAdUnit, const std::string& androidAdUnit,
                                        float xDegrees, float yDegrees, float wDegrees, float hDegrees,
                                        float rDegrees) {
    crossPromoAdUnitiOS = iosAdUnit;
    crossPromoAdUnitAndroid = androidAdUnit;
    crossPromoXDegrees = xDegrees;
    crossPromoYDegrees = yDegrees;
    crossPromoWDegrees = wDegrees;
    crossPromoHDegrees = hDegrees;
    crossPromoRDegrees = rDegrees;
}

float MediationAdProvider::RetryDelay(int attempt) {
    // The exponent is capped before the power is taken: attempt 3 gives 2^3 = 8 seconds, while
    // attempt 10 is cut to 6 and gives 64 instead of 1024.
    return std::pow(kRetryBaseSeconds, static_cast<float>(std::min(kMaxRetryExponent, attempt)));
}

void MediationAdProvider::Initialize() {
    MediationCallbacks c;
    // The handlers capture this, so the provider must stay alive and in place for as long as the
    // SDK can call them.
    c.loaded = [this](const MediationAdInfo& i) { OnAdLoaded(i); };
    c.loadFailed = [this](const std::string& id, int code) { OnAdLoadFail(id, code); };
    c.displayed = [this](const MediationAdInfo& i) { OnAdDisplayed(i); };
    c.displayFailed = [this](const MediationAdInfo& i, int code) { OnAdDisplayFailed(i, code); };
    c.rewardReceived = [this](const MediationAdInfo& i) { OnAdReceivedReward(i); };
    c.hidden = [this](const MediationAdInfo& i) { OnAdClose(i); };
    c.revenuePaid = [this](const MediationAdInfo& i) { OnAdRevenuePaidEvent(i); };
    sdk_.SetCallbacks(std::move(c));
}

// ---- loading ----

void MediationAdProvider::LoadAds(unsigned adsToLoad) {
    // Each bit is tested on its own, so one call can request several kinds.
    if (adsToLoad & kLoadInterstitial) sdk_.LoadInterstitial(interstitialAdUnit());
    if (adsToLoad & kLoadRewarded) sdk_.LoadRewarded(rewardedAdUnit());
    if (adsToLoad & kLoadBanner) sdk_.CreateBanner(bannerAdUnit());
    // Cross-promotion has no bit of its own here: it starts only when every bit of kLoadAll is
    // set. A plain non-zero test would also start it on a partial reload, such as one for the
    // interstitial alone.
    if ((adsToLoad & kLoadAll) == kLoadAll) kit_.StartCrossPromo(crossPromoAdUnit());
}

MediationAdProvider::Unit MediationAdProvider::UnitOf(const std::string& adUnitId) {
    // An unset unit is an empty string too, so without this check an empty id would match the
    // first unit not yet configured.
    if (adUnitId.empty()) return Unit::None;
    // The first match wins if two kinds share an id. The cross-promotion unit is not compared, so
    // its id gives Unit::None.
    if (adUnitId == interstitialAdUnit()) return Unit::Interstitial;
    if (adUnitId == rewardedAdUnit()) return Unit::Rewarded;
    if (adUnitId == bannerAdUnit()) return Unit::Banner;
    return Unit::None;
}

void MediationAdProvider::OnAdLoaded(const MediationAdInfo& info) {
    switch (UnitOf(info.adUnitId)) {
    case Unit::Interstitial:
        // A success ends the run of failures, so the next failed load waits 2 seconds again rather
        // than continuing from the longer delay.
        interstitialRetryAttempt = 0;
        kit_.TrackLoad(KitAdType::Interstitial, info.adUnitId, info.placement, info.networkName);
        break;
    case Unit::Rewarded:
        rewardedRetryAttempt = 0;
        kit_.TrackLoad(KitAdType::Rewarded, info.adUnitId, info.placement, info.networkName);
        break;
    case Unit::Banner:
        kit_.TrackLoad(KitAdType::Banner, info.adUnitId, info.placement, info.networkName);
        break;
    case Unit::None:
        break;
    }
}

void MediationAdProvider::OnAdLoadFail(const std::string& adUnitId, int errorCode) {
    switch (UnitOf(adUnitId)) {
    case Unit::Interstitial:
        // Counted before the delay is computed, so the first failure uses exponent 1. The two
        // full-screen kinds keep separate counters, and trouble with one does not slow the other.
        ++interstitialRetryAttempt;
        if (adReady) adReady->WaitLoadInter(RetryDelay(interstitialRetryAttempt));
        // The failure callback brings only a unit id and a code, so a fixed text stands in for the
        // network name.
        kit_.TrackLoadFailed(KitAdType::Interstitial, kNoNetwork, errorCode, {});
        break;
    case Unit::Rewarded:
        ++rewardedRetryAttempt;
        if (adReady) adReady->WaitLoadReward(RetryDelay(rewardedRetryAttempt));
        kit_.TrackLoadFailed(KitAdType::Rewarded, kNoNetwork, errorCode, kNoPlacement);
        break;
    case Unit::Banner:
        // A failed banner load is only reported; no retry is scheduled from here.
        kit_.TrackLoadFailed(KitAdType::Banner, kNoNetwork, errorCode, {});
        break;
    case Unit::None:
        break;
    }
}

// ---- showing ----

void MediationAdProvider::ShowAd(AdKind adType, const std::string&, const std::string&, const std::string&) {
    // The unnamed text arguments are ignored. Readiness is not checked for the SDK's units, so
    // callers ask IsAdReady first if it matters to them.
    switch (adType) {
    case AdKind::Interstitial: sdk_.ShowInterstitial(interstitialAdUnit()); break;
    case AdKind::Rewarded: sdk_.ShowRewarded(rewardedAdUnit()); break;
    case AdKind::Banner: sdk_.ShowBanner(bannerAdUnit()); break;
    case AdKind::CrossPromo:
        // Before LoadAds has started cross-promotion there is nothing to show, and the request is
        // silently dropped.
        if (kit_.HasCrossPromo())
            kit_.ShowCrossPromo(crossPromoXDegrees, crossPromoYDegrees, crossPromoWDegrees, crossPromoHDegrees,
                                crossPromoRDegrees);
        break;
    }
}

void MediationAdProvider::HideAd(AdKind adType, const std::string&, const std::string&, const std::string&) {
    // Full-screen kinds are ignored here; their end is reported through OnAdClose.
    if (adType == AdKind::Banner) sdk_.HideBanner(bannerAdUnit());
    else if (adType == AdKind::CrossPromo && kit_.HasCrossPromo()) kit_.HideCrossPromo();
}

bool MediationAdProvider::IsAdReady(AdKind adType) const {
    switch (adType) {
    case AdKind::Interstitial: return sdk_.IsInterstitialReady(interstitialAdUnit());
    case AdKind::Rewarded: return sdk_.IsRewardedReady(rewardedAdUnit());
    // These two are not asked about loading, so true does not promise that something will appear:
    // ShowAd still does nothing for cross-promotion that has not started.
    case AdKind::Banner:
    case AdKind::CrossPromo: return true;
    }
    // Reached only by a value outside the listed kinds.
    return false;
}

// Analytics only: the bridge hears nothing until the advert fails, earns its reward or closes.
void MediationAdProvider::OnAdDisplayed(const MediationAdInfo& info) {
    switch (UnitOf(info.adUnitId)) {
    case Unit::Interstitial: kit_.TrackShow(KitAdType::Interstitial, info.placement, info.networkName); break;
    case Unit::Rewarded: kit_.TrackShow(KitAdType::Rewarded, info.placement, info.networkName); break;
    case Unit::Banner: kit_.TrackShow(KitAdType::Banner, info.placement, info.networkName); break;
    case Unit::None: break;
    }
}

void MediationAdProvider::OnAdDisplayFailed(const MediationAdInfo& info, int errorCode) {
    GameBridge* bridge = GameBridge::Instance();
    switch (UnitOf(info.adUnitId)) {
    case Unit::Interstitial:
        // The bridge gets an end signal even though nothing was shown, so a game flow waiting for
        // the advert can go on.
        if (bridge) bridge->InserComplete(GameBridge::kAdFailed);
        // Reloads at once, without the retry delay, and leaves the attempt counter alone, since
        // that counts failed loads only.
        if (adReady) adReady->LoadInter();
        kit_.TrackShowFailed(KitAdType::Interstitial, info.placement, info.networkName, errorCode);
        break;
    case Unit::Rewarded:
        if (bridge) bridge->VedioComplete(GameBridge::kAdFailed);
        if (adReady) adReady->LoadReward();
        kit_.TrackShowFailed(KitAdType::Rewarded, info.placement, info.networkName, errorCode);
        break;
    case Unit::Banner:
        kit_.TrackShowFailed(KitAdType::Banner, info.placement, info.networkName, errorCode);
        break;
    case Unit::None:
        break;
    }
}

void MediationAdProvider::OnAdReceivedReward(const MediationAdInfo& info) {
    // A reward reported for any other unit is ignored, so only the rewarded unit can produce
    // kRewardEarned.
    if (UnitOf(info.adUnitId) != Unit::Rewarded) return;
    kit_.TrackComplete(KitAdType::Rewarded, info.placement, info.networkName);
    if (GameBridge* bridge = GameBridge::Instance()) bridge->VedioComplete(GameBridge::kRewardEarned);
}

// For a rewarded video kAdClosed says only that it has gone; the reward is signalled separately by
// OnAdReceivedReward. A video closed early therefore sends kAdClosed without kRewardEarned.
void MediationAdProvider::OnAdClose(const MediationAdInfo& info) {
    GameBridge* bridge = GameBridge::Instance();
    switch (UnitOf(info.adUnitId)) {
    case Unit::Rewarded:
        if (adReady) adReady->LoadReward();
        if (bridge) bridge->VedioComplete(GameBridge::kAdClosed);
        break;
    case Unit::Interstitial:
        // An interstitial has no reward event, so its closing counts as completion. The rewarded
        // case sends no completion here because the reward handler already does.
        kit_.TrackComplete(KitAdType::Interstitial, info.placement, info.networkName);
        if (adReady) adReady->LoadInter();
        if (bridge) bridge->InserComplete(GameBridge::kAdClosed);
        break;
    default:
        break;
    }
}

// ---- revenue ----

void MediationAdProvider::OnAdRevenuePaidEvent(const MediationAdInfo& info) {
    // Revenue for an id that matches no configured unit is left out of attribution.
    if (UnitOf(info.adUnitId) == Unit::None) return;
    TrackAdRevenue(info);
}

void MediationAdProvider::TrackAdRevenue(const MediationAdInfo& info) {
    AnalyticsServices::Attribution().TrackAdRevenue(sdk_.SdkName(), info.revenueUsd, info.networkName,
                                                    info.adUnitId, info.placement);
    pl::log::Info("ad revenue: placement '{}' network '{}'", info.placement, info.networkName);
}

}  // namespace plumbline
