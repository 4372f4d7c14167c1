#pragma once
// The advert layer's adapter to the mediation SDK: holds the ad-unit ids, turns the SDK's
// per-unit callbacks into the bridge's end signals, retries failed loads with a doubling delay
// (2, 4, 8, 16, 32 s, then 64 s each), reports advert revenue to the attribution service and
// advert events to the kit's analytics. The units in use are always the Android ones; the iOS
// ids are stored only.
#include <string>

#include "services/AdKind.h"

namespace plumbline {

class AdReady;
class MediationSdk;
class PublisherKit;
struct MediationAdInfo;

class MediationAdProvider {
public:
    static constexpr float kRetryBaseSeconds = 2.f;
    static constexpr int kMaxRetryExponent = 6;
    static constexpr const char* kNoNetwork = "no_network";
    static constexpr const char* kNoPlacement = "no_placement";

    static std::string interstitialAdUnitiOS, interstitialAdUnitAndroid;
    static std::string rewardedAdUnitiOS, rewardedAdUnitAndroid;
    static std::string bannerAdUnitiOS, bannerAdUnitAndroid;
    static std::string crossPromoAdUnitiOS, crossPromoAdUnitAndroid;
    static float crossPromoXDegrees, crossPromoYDegrees, crossPromoWDegrees, crossPromoHDegrees, crossPromoRDegrees;

    // The Android ids, on every platform.
    static const std::string& interstitialAdUnit() { return interstitialAdUnitAndroid; }
    static const std::string& rewardedAdUnit() { return rewardedAdUnitAndroid; }
    static const std::string& bannerAdUnit() { return bannerAdUnitAndroid; }
    static const std::string& crossPromoAdUnit() { return crossPromoAdUnitAndroid; }

    static void SetInterstitialAdUnit(const std::string& iosAdUnit, const std::string& androidAdUnit);
    static void SetRewardedAdUnit(const std::string& iosAdUnit, const std::string& androidAdUnit);
    static void SetBannerAdUnit(const std::string& iosAdUnit, const std::string& androidAdUnit);
    static void SetCrossPromo(const std::string& iosAdUnit, const std::string& androidAdUnit, float xDegrees,
                              float yDegrees, float wDegrees, float hDegrees, float rDegrees);
    // Seconds before the n-th consecutive failed load is retried: 2^min(6, n).
    static float RetryDelay(int attempt);

    MediationAdProvider(MediationSdk& sdk, PublisherKit& kit) : sdk_(sdk), kit_(kit) {}

    AdReady* adReady = nullptr;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    // Subscribes the handlers to the SDK's callbacks.
    void Initialize();
    void LoadAds(unsigned adsToLoad);
    void ShowAd(AdKind adType, const std::string& placement = {}, const std::string& level = {},
                const std::string& additionalData = {});
    void HideAd(AdKind adType, const std::string& placement = {}, const std::string& level = {},
                const std::string& additionalData = {});
    bool IsAdReady(AdKind adType) const;

    // The SDK's callbacks.
    void OnAdLoaded(const MediationAdInfo& info);
    void OnAdLoadFail(const std::string& adUnitId, int errorCode);
    void OnAdDisplayed(const MediationAdInfo& info);
    void OnAdDisplayFailed(const MediationAdInfo& info, int errorCode);
    void OnAdReceivedReward(const MediationAdInfo& info);
    void OnAdClose(const MediationAdInfo& info);
    void OnAdRevenuePaidEvent(const MediationAdInfo& info);

private:
    enum class Unit { None, Interstitial, Rewarded, Banner };
    // The kind a callback's unit id names, compared in the order interstitial, rewarded, banner.
    static Unit UnitOf(const std::string& adUnitId);
    void TrackAdRevenue(const MediationAdInfo& info);

    MediationSdk& sdk_;
    PublisherKit& kit_;
};

}  // namespace plumbline
