#pragma once
// What the advert layer asks of the publisher's kit: the consent dialog with its two answers,
// the ad-unit settings, the cross-promotion rectangle, advert analytics and a debugger.
#include <functional>
#include <string>

namespace plumbline {

// The kit's ad-unit settings: one id per kind and platform, and the cross-promotion rectangle's
// placement: the centre's x and y in percent of the screen's width and height from its
// bottom-left corner, width and height in percent of the screen's width, rotation in degrees.
struct AdUnitSettings {
    std::string bannerIos, bannerAndroid;
    std::string interstitialIos, interstitialAndroid;
    std::string rewardedIos, rewardedAndroid;
    std::string crossPromoIos, crossPromoAndroid;
    float crossPromoX = 0.f, crossPromoY = 0.f, crossPromoW = 0.f, crossPromoH = 0.f, crossPromoR = 0.f;
};

// Advert kinds as the kit's analytics names them.
enum class KitAdType { Interstitial, Rewarded, Banner, CrossPromo };

class PublisherKit {
public:
    virtual ~PublisherKit() = default;
    virtual const AdUnitSettings& Settings() const = 0;

    // The consent dialog; its open and close events go to these handlers.
    virtual void SetConsentHandlers(std::function<void()> opened, std::function<void()> completed) = 0;
    // Opens the dialog (consent applies to this user).
    virtual void ShowConsentDialog() = 0;
    virtual bool IsConsentDialogOpen() const = 0;
    // The answers given in the last dialog.
    virtual bool AdConsent() const = 0;
    virtual bool AnalyticsConsent() const = 0;

    // Cross-promotion: started once, then shown at a placement and hidden.
    virtual void StartCrossPromo(const std::string& adUnitId) = 0;
    // The cross-promotion object exists (started).
    virtual bool HasCrossPromo() const = 0;
    virtual void ShowCrossPromo(float x, float y, float w, float h, float r) = 0;
    virtual void HideCrossPromo() = 0;

    // Advert analytics.
    virtual void TrackLoad(KitAdType type, const std::string& adUnitId, const std::string& placement,
                           const std::string& network) = 0;
    virtual void TrackLoadFailed(KitAdType type, const std::string& network, int errorCode,
                                 const std::string& placement) = 0;
    virtual void TrackShow(KitAdType type, const std::string& placement, const std::string& network) = 0;
    virtual void TrackShowFailed(KitAdType type, const std::string& placement, const std::string& network,
                                 int errorCode) = 0;
    // An advert watched to its end (a rewarded video's reward, an interstitial closed).
    virtual void TrackComplete(KitAdType type, const std::string& placement, const std::string& network) = 0;

    virtual void ShowDebugger() = 0;
};

}  // namespace plumbline
