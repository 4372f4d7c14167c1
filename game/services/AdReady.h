#pragma once
// The advert layer under the bridge: waits for the mediation SDK to start, runs the consent
// dialog where the SDK says consent applies, loads interstitial, rewarded and banner adverts,
// answers whether an interstitial or a rewarded video is loaded, and shows or hides each kind
// on the bridge's request. Sits on the bridge's object; the SDK and the publisher's kit are
// components given in scene data. Does nothing unless the bridge takes the phone path.
#include <memory>
#include <string>

#include "services/AdLayer.h"
#include "services/MediationAdProvider.h"
#include "time/Behaviour.h"

namespace plumbline {

class MediationSdk;
class PublisherKit;

class AdReady : public pl::Behaviour, public AdLayer {
    PL_COMPONENT(AdReady)
public:
    static constexpr const char* kTrueText = "True";
    static constexpr const char* kFalseText = "False";
    static constexpr float kDebuggerDelay = 2.f;
    static constexpr float kPausedTimeScale = 0.f;
    static constexpr float kRunningTimeScale = 1.f;

    // Scene data: the mediation SDK and the publisher's kit.
    pl::Ref<pl::Component> sdk;
    pl::Ref<pl::Component> kit;

    std::unique_ptr<MediationAdProvider> check;
    bool isInitAds = false;
    bool isNeedGDPR = false;
    std::string save_ad_state = "save_ad_state";
    std::string save_anaLysics_state = "save_anaLysics_state";

    // The live layer, or nullptr.
    static AdReady* Instance();

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsNeedGDPR() const { return isNeedGDPR; }

    // AdLayer
    bool IsCanPlayVedio() override;
    bool IsCanPlayInter() override;
    void showAd() override;
    void showInterstitial() override;
    void showBanner() override;
    void HideBanner() override;
    // Shows the rectangle only when consent does not apply or both consents were granted.
    void ShowCross() override;
    void HideCross() override;

    void LoadReward();
    void LoadInter();
    void LoadBanner();
    void WaitLoadReward(float time_wait);
    void WaitLoadInter(float time_wait);
    // Both stored consent answers read as true.
    bool GetIsUserConsentAdAndAnalysics() const;
    void ShowGDPR();
    void ShowDebugger();
    void ShowDebugger1();
    void OnGDPROpen();
    void OnGDPRComplete();

private:
    void OnSdkInitialised(bool consentApplies);
    static bool ParseStored(const std::string& key);
    MediationSdk* Sdk() const;
    PublisherKit* Kit() const;
    bool running_ = false;
};

}  // namespace plumbline
