#pragma once
// Our own publisher kit for the desktop, behind the kit interface: the consent dialog (a panel
// with an answer for adverts and one for analytics, and a confirm button), the ad-unit settings
// (scene data), the cross-promotion rectangle placed by its five numbers, advert analytics into
// the event log, and a debugger overlay. The dialog's texts follow the device language.
#include <functional>
#include <string>
#include <vector>

#include "services/PublisherKit.h"
#include "time/Behaviour.h"

namespace pl {
class RectTransform;
class Text;
}  // namespace pl

namespace plumbline {

class SimulatedPublisherKit : public pl::Behaviour, public PublisherKit {
    PL_COMPONENT(SimulatedPublisherKit)
public:
    static constexpr float kPercent = 100.f;
    // Where the kit keeps the last dialog's answers.
    static constexpr const char* kAdConsentKey = "SimKit_AdConsent";
    static constexpr const char* kAnalyticsConsentKey = "SimKit_AnalyticsConsent";
    // The dialog's answer buttons.
    static constexpr int kAnswerAds = 1;
    static constexpr int kAnswerAnalytics = 2;

    // ---- scene data: the ad-unit settings ----
    std::string bannerAdUnitiOS, bannerAdUnitAndroid;
    std::string interstitialAdUnitiOS, interstitialAdUnitAndroid;
    std::string rewardedAdUnitiOS, rewardedAdUnitAndroid;
    std::string crossPromoAdUnitiOS, crossPromoAdUnitAndroid;
    float crossPromoX = 0.f, crossPromoY = 0.f, crossPromoW = 0.f, crossPromoH = 0.f, crossPromoR = 0.f;
    // ---- scene data: the pieces on screen ----
    pl::Ref<pl::GameObject> consentDialog;
    // Each answer button's "no" look (shown while the answer is no) and "yes" look.
    pl::Ref<pl::GameObject> adsNoLook, adsYesLook, analyticsNoLook, analyticsYesLook;
    pl::Ref<pl::GameObject> crossPromo;
    pl::Ref<pl::GameObject> debugger;
    pl::Ref<pl::Text> debuggerText;
    // The dialog's texts and their Chinese wording, in the same order.
    std::vector<pl::Ref<pl::Text>> textList;
    std::vector<std::string> textContentList_zh;

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;

    // The dialog's buttons.
    void OnClickAnswer(int which);
    void OnClickConfirm();
    void OnClickCloseDebugger();

    // PublisherKit
    const AdUnitSettings& Settings() const override;
    void SetConsentHandlers(std::function<void()> opened, std::function<void()> completed) override;
    void ShowConsentDialog() override;
    bool IsConsentDialogOpen() const override;
    bool AdConsent() const override { return adConsent_; }
    bool AnalyticsConsent() const override { return analyticsConsent_; }
    void StartCrossPromo(const std::string& adUnitId) override;
    bool HasCrossPromo() const override { return crossPromoStarted_; }
    void ShowCrossPromo(float x, float y, float w, float h, float r) override;
    void HideCrossPromo() override;
    bool CrossPromoVisible() const;
    void TrackLoad(KitAdType type, const std::string& adUnitId, const std::string& placement,
                   const std::string& network) override;
    void TrackLoadFailed(KitAdType type, const std::string& network, int errorCode,
                         const std::string& placement) override;
    void TrackShow(KitAdType type, const std::string& placement, const std::string& network) override;
    void TrackShowFailed(KitAdType type, const std::string& placement, const std::string& network,
                         int errorCode) override;
    void TrackComplete(KitAdType type, const std::string& placement, const std::string& network) override;
    void ShowDebugger() override;

private:
    void RefreshAnswers();
    void RefreshDebugger();

    mutable AdUnitSettings settings_;
    std::function<void()> opened_, completed_;
    bool adConsent_ = false, analyticsConsent_ = false;
    bool crossPromoStarted_ = false;
    std::string crossPromoUnit_;
};

}  // namespace plumbline
