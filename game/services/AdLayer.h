#pragma once
// What the bridge asks of the on-device advert layer (AdReady). Off the phone the bridge simulates
// every advert and never calls it, unless --ads simulated puts it on the phone's path.
namespace plumbline {

class AdLayer {
public:
    virtual ~AdLayer() = default;
    // Whether a rewarded video / an interstitial is loaded.
    virtual bool IsCanPlayVedio() = 0;
    virtual bool IsCanPlayInter() = 0;
    // Shows the rewarded video; its end comes back through GameBridge::VedioComplete.
    virtual void showAd() = 0;
    // Shows the interstitial; its end comes back through GameBridge::InserComplete.
    virtual void showInterstitial() = 0;
    virtual void showBanner() = 0;
    virtual void HideBanner() = 0;
    // Shows the cross-promotion rectangle where consent allows.
    virtual void ShowCross() = 0;
    virtual void HideCross() = 0;
};

}  // namespace plumbline
