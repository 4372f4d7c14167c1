#pragma once
// The one way the game asks for adverts and learns how they ended. A panel sets the reward kind
// it wants (VedioBackType), asks for a rewarded video and later receives that kind through
// CallBackEvent. Off the phone, and in a debug build, every advert counts as watched at once and
// the advert layer is never touched. Lives on a start-scene object that survives scene loads.
#include <string>

#include <cstdint>  // base/Event.h uses uintptr_t without including it

#include "base/Event.h"
#include "services/CallBackType.h"
#include "time/Behaviour.h"

namespace pl { class DeviceInfo; }

namespace plumbline {

class AdLayer;
class SDK_Event;

class GameBridge : public pl::Behaviour {
    PL_COMPONENT(GameBridge)
public:
    static constexpr const char* kLanguageChinese = "zh";
    static constexpr const char* kLanguageEnglish = "en";
    // End signals from the advert layer.
    static constexpr const char* kRewardEarned = "0";
    static constexpr const char* kAdClosed = "1";
    static constexpr const char* kAdFailed = "2";
    // Rewarded-video end signals needed for a payout: the reward and the close.
    static constexpr int kSignalsForPayout = 2;

    // The live bridge, or nullptr.
    static GameBridge* Instance();
    // Device facts to read the language from (tests); nullptr goes back to the running app's.
    static void UseDevice(const pl::DeviceInfo* device);
    // Takes the phone's path on the desktop, over the simulated advert network (--ads simulated):
    // the bridge then counts as on an Android phone.
    static void UseSimulatedPhone(bool on);

    // ---- settings (scene data) ----
    bool IsChineseVersion = false;       // build for the Chinese market
    bool IsDebugForZarn = false;         // publisher test build
    bool IsNeedOpenABTestPanel = false;  // A/B test build: the loading panel chooses the variants
    pl::Ref<SDK_Event> sDK_Event;        // the analytics component
    // The placeholder advert components and the advert layer of a phone build.
    pl::Ref<pl::Component> vedio, inter, banner;
    pl::Ref<pl::Component> adReady;

    // Advert results as (kind, info).
    pl::Event<CallBackHandle> CallBackEvent;
    // Raised by TriVedioReadyEvent.
    pl::Event<VedioReadyHandle> VedioReadyEvent;
    // End signals of the current rewarded video seen so far (0..2).
    int vedioJudgeNum = 0;
    // The store's isDebugVersion, copied when the scene starts.
    bool isDebug = false;

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The kind delivered when the current rewarded video pays out.
    CallBackType VedioBackType() const { return vedioBackType; }
    void SetVedioBackType(CallBackType type) { vedioBackType = type; }
    // The kind delivered when the current interstitial ends.
    CallBackType InserType() const { return inserType; }
    void SetInserType(CallBackType type) { inserType = type; }
    // True when the device language is Chinese (simplified or traditional); fixed at creation.
    bool IsChineseLanguage() const { return isChineseLanguage; }

    // May a rewarded video / an interstitial be played now.
    bool SureIsCanPlayVedio();
    bool SureIsCanPlayInserAds();
    // Plays a rewarded video; the result comes through CallBackEvent.
    void OnClickPlayVedio();
    // Plays an interstitial; the result comes through CallBackEvent.
    void OnClickPlayInserAd();
    // A rewarded-video end signal from the advert layer: "0" reward earned, "1" closed, "2" failed.
    void VedioComplete(const std::string& vedioInfo);
    // An interstitial end signal: "1" closed, "2" failed to show; "0" is ignored.
    void InserComplete(const std::string& inserInfo);

    void OnClickShowBanner();
    void OnClickHideBanner();
    // Shows / hides the cross-promotion rectangle.
    void ShowMERC();
    void HideMERC();

    // True on Android only.
    static bool IsAndroidOS();
    // "zh" when the device language is Chinese, else "en".
    std::string GetLanguage() const;
    // Raises VedioReadyEvent if it has listeners.
    void TriVedioReadyEvent();
    // Adverts go through the advert layer (a phone, not a debug build).
    bool UsesAdLayer() const { return !SimulatesAds(); }

private:
    // On Android or iPhone, where the advert layer exists.
    static bool IsOnDevice();
    // Debug build or off the phone: adverts are simulated.
    bool SimulatesAds() const { return isDebug || !IsOnDevice(); }
    AdLayer* Ads() const;
    void Deliver(CallBackType type);
    void PayOut();
    void ReportInterstitialEnd();

    // A simulated advert ends in the bridge's next Update, after the caller has finished its own
    // steps (its start report comes before the end, as on a phone).
    void EndSimulatedAdverts();

    CallBackType vedioBackType = CallBackType::None;
    bool simulatedVideoPending_ = false;
    bool simulatedInterPending_ = false;
    CallBackType inserType = CallBackType::InserCallBack;
    bool isChineseLanguage = false;
};

}  // namespace plumbline
