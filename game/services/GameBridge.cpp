/*
 * Passes advert requests to the advert layer or simulates them, and turns end signals into
 * CallBackEvent deliveries. On a device outside debug, a request goes to the layer found through
 * adReady; otherwise it sets a pending flag, and the next Update feeds the same signals into
 * VedioComplete or InserComplete. Both routes therefore share the payout and cool-down code. A
 * panel must set the kind it waits for before the advert ends, because that kind is read at
 * delivery.
 */
#include "services/GameBridge.h"

#include "app/App.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "platform/DeviceInfo.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "services/AdLayer.h"
#include "services/SDK_Event.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace plumbline {

namespace {
pl::Ref<GameBridge> g_instance;
// Not owned: a device passed to UseDevice must stay valid until it is replaced or cleared.
const pl::DeviceInfo* g_device = nullptr;
bool g_simulatedPhone = false;
const std::string kNoInfo;
}  // namespace

GameBridge* GameBridge::Instance() { return g_instance.Get(); }

void GameBridge::UseDevice(const pl::DeviceInfo* device) { g_device = device; }

void GameBridge::UseSimulatedPhone(bool on) { g_simulatedPhone = on; }

void GameBridge::Describe(pl::Reflect& r) {
    r.Field("IsChineseVersion", IsChineseVersion);
    r.Field("IsDebugForZarn", IsDebugForZarn);
    r.Field("IsNeedOpenABTestPanel", IsNeedOpenABTestPanel);
    r.Field("sDK_Event", sDK_Event);
    r.Field("vedio", vedio);
    r.Field("inter", inter);
    r.Field("banner", banner);
    r.Field("adReady", adReady);
    r.Method("OnClickPlayVedio", &GameBridge::OnClickPlayVedio);
    r.Method("OnClickPlayInserAd", &GameBridge::OnClickPlayInserAd);
    r.Method("VedioComplete", &GameBridge::VedioComplete);
    r.Method("InserComplete", &GameBridge::InserComplete);
    r.Method("OnClickShowBanner", &GameBridge::OnClickShowBanner);
    r.Method("OnClickHideBanner", &GameBridge::OnClickHideBanner);
    r.Method("ShowMERC", &GameBridge::ShowMERC);
    r.Method("HideMERC", &GameBridge::HideMERC);
}

void GameBridge::Awake() {
    vedioBackType = CallBackType::None;
    g_instance.Reset(this);
    world().DontDestroyOnLoad(&gameObject());
    // Read once here, so a later change of device language does not alter IsChineseLanguage().
    isChineseLanguage = GetLanguage() != kLanguageEnglish;
}

void GameBridge::Start() {
    GameData* data = GameData::Instance();
    // Without a GameData the bridge counts as a non-debug build; until Start has run, isDebug
    // keeps its default of false.
    isDebug = data && data->isDebugVersion;
}

void GameBridge::Update() {
    if (simulatedVideoPending_ || simulatedInterPending_) EndSimulatedAdverts();
}

void GameBridge::EndSimulatedAdverts() {
    if (simulatedVideoPending_) {
        // Cleared before the signals go out, so a listener that asks for another video during them
        // sets the flag again and that request ends in the next Update.
        simulatedVideoPending_ = false;
        // A simulated full view: the reward, then the close.
        VedioComplete(kRewardEarned);
        VedioComplete(kAdClosed);
    }
    if (simulatedInterPending_) {
        simulatedInterPending_ = false;
        InserComplete(kAdClosed);
    }
}

// ---- readiness ----

bool GameBridge::SureIsCanPlayVedio() {
    if (SimulatesAds()) return true;
    AdLayer* ads = Ads();
    return ads && ads->IsCanPlayVedio();
}

bool GameBridge::SureIsCanPlayInserAds() {
    if (SimulatesAds()) return true;
    GameData* data = GameData::Instance();
    // This cool-down check applies only to real adverts, as the simulated path has already
    // returned true. With no GameData the decision rests on the advert layer alone.
    if (data && !data->IsCanPlayInserAds()) return false;
    AdLayer* ads = Ads();
    return ads && ads->IsCanPlayInter();
}

// ---- rewarded videos ----

void GameBridge::OnClickPlayVedio() {
    // Starts the count afresh, so a signal left from an earlier video, such as a close without a
    // reward, does not help pay out this one.
    vedioJudgeNum = 0;
    if (SimulatesAds()) {
        simulatedVideoPending_ = true;
        return;
    }
    // Sent before the layer is called, so listeners can react before the advert appears.
    if (CallBackEvent.Count() > 0) Deliver(CallBackType::ShowADS);
    if (AdLayer* ads = Ads()) ads->showAd();
}

// Handles the reward and the close in either order. Reward first: the count goes to 1, the close
// makes it 2, and the payout follows VedioClosed. Close first: the count is 1 when VedioClosed is
// sent, and the later reward makes it 2 and pays out. A close alone stops at 1 and pays nothing.
// With no listeners the signal is dropped before it is counted.
void GameBridge::VedioComplete(const std::string& vedioInfo) {
    if (CallBackEvent.Count() == 0) return;
    if (vedioInfo == kRewardEarned) {
        if (++vedioJudgeNum == kSignalsForPayout) PayOut();
    } else if (vedioInfo == kAdClosed) {
        Deliver(CallBackType::ClothADS);
        ++vedioJudgeNum;
        Deliver(CallBackType::VedioClosed);
        if (vedioJudgeNum == kSignalsForPayout) PayOut();
    } else if (vedioInfo == kAdFailed) {
        Deliver(CallBackType::ClothADS);
        Deliver(CallBackType::VedioPlayFailed);
    }
}

void GameBridge::PayOut() {
    // Changed before the delivery, so listeners already see the new state when the reward kind
    // arrives.
    if (GameData* data = GameData::Instance()) data->SetIsCanPlayRVAds(false);
    Deliver(vedioBackType);
}

// ---- interstitials ----

void GameBridge::OnClickPlayInserAd() {
    // A debug build on a phone takes the simulated path as well, matching SimulatesAds().
    if (IsOnDevice() && !isDebug) {
        if (CallBackEvent.Count() > 0) Deliver(CallBackType::ShowADS);
        if (AdLayer* ads = Ads()) ads->showInterstitial();
        return;
    }
    if (!isDebug) pl::log::Info("play Inser");
    simulatedInterPending_ = true;
}

void GameBridge::InserComplete(const std::string& inserInfo) {
    if (CallBackEvent.Count() == 0) return;
    if (inserInfo == kAdClosed) {
        // Only a closed interstitial clears this flag, which SureIsCanPlayInserAds consults
        // through GameData. As at the top of the function, nothing happens when there are no
        // listeners.
        if (GameData* data = GameData::Instance()) data->SetIsCanPlayInserAds(false);
        Deliver(inserType);
        Deliver(CallBackType::ClothADS);
        ReportInterstitialEnd();
    } else if (inserInfo == kAdFailed) {
        // The waiting flow goes on without a cool-down.
        Deliver(inserType);
    }
}

void GameBridge::ReportInterstitialEnd() {
    SDK_Event* events = sDK_Event.Get();
    GameData* data = GameData::Instance();
    if (!events || !data) return;
    // Bonus levels have their own id, so the level number and the place are both chosen by this
    // one state and stay consistent in the report.
    const bool bonus = data->CurrentIsInBonusState();
    const int level = bonus ? data->BonusLevelId() : data->LevelID();
    events->Mission_Custom(SDK_Event::kInterstitialEnd, level,
                           bonus ? SDK_Event::kPlaceLevelCompleteBonus : SDK_Event::kPlaceLevelComplete);
}

// ---- banner and cross-promotion ----

void GameBridge::OnClickShowBanner() {
    pl::log::Info("OnClickShowBanner ");
    if (isDebug) return;
    if (IsOnDevice()) {
        if (AdLayer* ads = Ads()) ads->showBanner();
    } else {
        pl::log::Info("show banner");
    }
}

void GameBridge::OnClickHideBanner() {
    pl::log::Info("OnClickHideBanner ");
    if (IsOnDevice()) {
        if (AdLayer* ads = Ads()) ads->HideBanner();
    } else {
        pl::log::Info("hide bannaer");
    }
}

void GameBridge::ShowMERC() {
    if (!IsOnDevice()) return;
    if (AdLayer* ads = Ads()) ads->ShowCross();
}

void GameBridge::HideMERC() {
    if (!IsOnDevice()) return;
    if (AdLayer* ads = Ads()) ads->HideCross();
}

// ---- platform ----

bool GameBridge::IsAndroidOS() {
#if defined(__ANDROID__)
    return true;
#else
    // Off Android this is true only after UseSimulatedPhone(true), which also makes IsOnDevice()
    // true and so sends adverts through the layer on the desktop.
    return g_simulatedPhone;
#endif
}

bool GameBridge::IsOnDevice() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return true;
#else
    return IsAndroidOS();
#endif
}

std::string GameBridge::GetLanguage() const {
    // A device set through UseDevice wins over the running app's. With neither, or with any
    // language other than "zh", the result is "en"; a device reporting "fr" gives "en".
    const pl::DeviceInfo* device = g_device;
    if (!device)
        if (pl::App* app = pl::App::Current()) device = &app->device();
    if (device && device->Language() == kLanguageChinese) return kLanguageChinese;
    return kLanguageEnglish;
}

void GameBridge::TriVedioReadyEvent() {
    if (VedioReadyEvent.Count() > 0) VedioReadyEvent.Invoke();
}

// adReady holds a plain component, so the cast gives null both when it is unset and when it is not
// an AdLayer; callers check for that.
AdLayer* GameBridge::Ads() const { return dynamic_cast<AdLayer*>(adReady.Get()); }

void GameBridge::Deliver(CallBackType type) { CallBackEvent.Invoke(type, kNoInfo); }

}  // namespace plumbline
