#pragma once
// What the advert layer asks of the mediation SDK: one interstitial and one rewarded unit that
// load, show and answer whether they are loaded; one banner unit created at the bottom centre;
// the user-consent flag; a debugger; an initialised callback saying whether the consent dialog
// applies; and per-unit callbacks. Callbacks arrive on the main thread, never from inside the
// call that caused them.
#include <functional>
#include <string>

namespace plumbline {

// One advert as the SDK describes it in its callbacks.
struct MediationAdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenueUsd = 0.0;
};

// The SDK's per-unit callbacks; unset handlers are skipped.
struct MediationCallbacks {
    std::function<void(const MediationAdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, int errorCode)> loadFailed;
    std::function<void(const MediationAdInfo&)> displayed;  // also a banner's "expanded"
    std::function<void(const MediationAdInfo&, int errorCode)> displayFailed;
    std::function<void(const MediationAdInfo&)> rewardReceived;
    std::function<void(const MediationAdInfo&)> hidden;
    std::function<void(const MediationAdInfo&)> revenuePaid;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;
    // The name advert events carry.
    virtual std::string SdkName() const = 0;
    // Starts the SDK; `initialised(consentApplies)` follows once it is up.
    virtual void Initialize(std::function<void(bool consentApplies)> initialised) = 0;
    virtual void SetCallbacks(MediationCallbacks callbacks) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;
    // Creates the banner unit at the bottom centre of the screen (hidden until shown).
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void ShowDebugger() = 0;
};

}  // namespace plumbline
