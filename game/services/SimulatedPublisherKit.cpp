/*
 * Stands in for a phone's advert kit with scene objects: a consent dialog, a cross-promotion
 * rectangle and a debugger overlay. The consent answers are read from PlayerPrefs at Awake,
 * flipped in memory by the answer buttons and written back only on confirm, which then calls the
 * completion handler. The two consent flags are the shared state behind the dialog's looks, the
 * consent getters and the debugger text. Advert events pass through one helper to the analytics
 * service, and nothing here loads or plays a banner, interstitial or rewarded advert.
 */
#include "services/SimulatedPublisherKit.h"

#include <fmt/format.h>

#include "core/PlayerPrefs.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "services/AdKitAnalyticsService.h"
#include "services/AnalyticsServices.h"
#include "services/GameBridge.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace plumbline {

namespace {

// The enum value is used directly as an index, so kAdTypes must keep the order of KitAdType and
// have an entry for each value passed in.
const char* TypeName(KitAdType t) { return AdKitAnalyticsService::kAdTypes[static_cast<int>(t)]; }

void Track(const char* action, KitAdType type, EventParams params) {
    AnalyticsServices::AdKit().AdKitEvent(action, TypeName(type), params);
}

}  // namespace

// Binds names to the scene data and to the three button handlers. The consent flags and the
// cross-promotion state are left out because they are set at run time.
void SimulatedPublisherKit::Describe(pl::Reflect& r) {
    r.Field("bannerAdUnitiOS", bannerAdUnitiOS);
    r.Field("bannerAdUnitAndroid", bannerAdUnitAndroid);
    r.Field("interstitialAdUnitiOS", interstitialAdUnitiOS);
    r.Field("interstitialAdUnitAndroid", interstitialAdUnitAndroid);
    r.Field("rewardedAdUnitiOS", rewardedAdUnitiOS);
    r.Field("rewardedAdUnitAndroid", rewardedAdUnitAndroid);
    r.Field("crossPromoAdUnitiOS", crossPromoAdUnitiOS);
    r.Field("crossPromoAdUnitAndroid", crossPromoAdUnitAndroid);
    r.Field("crossPromoX", crossPromoX);
    r.Field("crossPromoY", crossPromoY);
    r.Field("crossPromoW", crossPromoW);
    r.Field("crossPromoH", crossPromoH);
    r.Field("crossPromoR", crossPromoR);
    r.Field("consentDialog", consentDialog);
    r.Field("adsNoLook", adsNoLook);
    r.Field("adsYesLook", adsYesLook);
    r.Field("analyticsNoLook", analyticsNoLook);
    r.Field("analyticsYesLook", analyticsYesLook);
    r.Field("crossPromo", crossPromo);
    r.Field("debugger", debugger);
    r.Field("debuggerText", debuggerText);
    r.Field("textList", textList);
    r.Field("textContentList_zh", textContentList_zh);
    r.Method("OnClickAnswer", &SimulatedPublisherKit::OnClickAnswer);
    r.Method("OnClickConfirm", &SimulatedPublisherKit::OnClickConfirm);
    r.Method("OnClickCloseDebugger", &SimulatedPublisherKit::OnClickCloseDebugger);
}

void SimulatedPublisherKit::Awake() {
    // The kit remembers the last answers itself, as a phone's kit does across runs.
    adConsent_ = PlayerPrefs::GetInt(kAdConsentKey, 0) != 0;
    // A key that was never stored reads as 0, so a first run starts with the answer no.
    analyticsConsent_ = PlayerPrefs::GetInt(kAnalyticsConsentKey, 0) != 0;
}

void SimulatedPublisherKit::Start() {
    const GameBridge* bridge = GameBridge::Instance();
    // Without a bridge the texts keep their scene wording. The loop ends at the shorter list, so 5
    // texts with 3 wordings change only the first 3.
    if (bridge && bridge->IsChineseLanguage())
        for (size_t i = 0; i < textList.size() && i < textContentList_zh.size(); ++i)
            if (textList[i]) textList[i]->SetText(textContentList_zh[i]);
    RefreshAnswers();
}

const AdUnitSettings& SimulatedPublisherKit::Settings() const {
    // Refilled on each call, so changed fields are picked up, and a reference returned earlier
    // shows the new values too. The values are matched by position and must follow the member
    // order of AdUnitSettings.
    settings_ = {bannerAdUnitiOS,       bannerAdUnitAndroid,     interstitialAdUnitiOS, interstitialAdUnitAndroid,
                 rewardedAdUnitiOS,     rewardedAdUnitAndroid,   crossPromoAdUnitiOS,   crossPromoAdUnitAndroid,
                 crossPromoX,           crossPromoY,             crossPromoW,           crossPromoH,
                 crossPromoR};
    return settings_;
}

// ---- consent ----

void SimulatedPublisherKit::SetConsentHandlers(std::function<void()> opened, std::function<void()> completed) {
    // A later call replaces both handlers. Either may be empty, since each is tested before it is
    // called.
    opened_ = std::move(opened);
    completed_ = std::move(completed);
}

void SimulatedPublisherKit::ShowConsentDialog() {
    // A second request while the dialog is up is ignored, so the opened handler runs once per
    // opening.
    if (IsConsentDialogOpen()) return;
    if (consentDialog) consentDialog->SetActive(true);
    RefreshAnswers();
    if (opened_) opened_();
}

bool SimulatedPublisherKit::IsConsentDialogOpen() const { return consentDialog && consentDialog->activeSelf(); }

// Flips one answer, so two clicks restore it; any other number changes nothing. AdConsent() and
// AnalyticsConsent() report the flipped value at once, before it is confirmed.
void SimulatedPublisherKit::OnClickAnswer(int which) {
    if (which == kAnswerAds) adConsent_ = !adConsent_;
    else if (which == kAnswerAnalytics) analyticsConsent_ = !analyticsConsent_;
    RefreshAnswers();
}

void SimulatedPublisherKit::OnClickConfirm() {
    // Also guarantees that consentDialog is not null below, and keeps a repeated click from
    // completing twice.
    if (!IsConsentDialogOpen()) return;
    consentDialog->SetActive(false);
    PlayerPrefs::SetInt(kAdConsentKey, adConsent_ ? 1 : 0);
    PlayerPrefs::SetInt(kAnalyticsConsentKey, analyticsConsent_ ? 1 : 0);
    // Called last, so the handler finds the dialog closed and the answers stored.
    if (completed_) completed_();
}

// Shows exactly one look of each pair. It has to run after every change to the flags, as the looks
// don't follow them by themselves.
void SimulatedPublisherKit::RefreshAnswers() {
    const auto look = [](const pl::Ref<pl::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    look(adsYesLook, adConsent_);
    look(adsNoLook, !adConsent_);
    look(analyticsYesLook, analyticsConsent_);
    look(analyticsNoLook, !analyticsConsent_);
}

// ---- cross-promotion ----

void SimulatedPublisherKit::StartCrossPromo(const std::string& adUnitId) {
    // Only records the start and the unit; the rectangle stays as it is until ShowCrossPromo,
    // which reports this unit.
    crossPromoStarted_ = true;
    crossPromoUnit_ = adUnitId;
}

void SimulatedPublisherKit::ShowCrossPromo(float x, float y, float w, float h, float r) {
    if (!crossPromo) return;
    // Read before activation, so moving a rectangle that is already visible logs no second show
    // event.
    const bool wasVisible = crossPromo->activeSelf();
    if (auto* rt = crossPromo->GetComponent<pl::RectTransform>()) {
        // Percent of the screen, measured from the bottom-left corner to the rectangle's centre.
        const pl::Vec2 screen = pl::Canvas::kReferenceResolution;
        // Both anchors sit in the bottom-left corner, which makes the anchored position an offset
        // from there and the size delta the full size.
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        // Width and height are both percentages of the screen's width, so equal w and h give a
        // square: on a width of 1000, 20 and 20 become 200 by 200. The position below uses the
        // height for y.
        rt->SetSizeDelta({w / kPercent * screen.x, h / kPercent * screen.x});
        rt->SetAnchoredPosition({x / kPercent * screen.x, y / kPercent * screen.y});
        crossPromo->transform().SetLocalEulerAngles({0.f, 0.f, r});
    }
    crossPromo->SetActive(true);
    if (!wasVisible) Track(AdKitAnalyticsService::kShow, KitAdType::CrossPromo, {{"ad_unit", crossPromoUnit_}});
}

void SimulatedPublisherKit::HideCrossPromo() {
    // Hiding logs nothing, but the next ShowCrossPromo counts as a new show.
    if (crossPromo) crossPromo->SetActive(false);
}

bool SimulatedPublisherKit::CrossPromoVisible() const { return crossPromo && crossPromo->activeSelf(); }

// ---- analytics ----

void SimulatedPublisherKit::TrackLoad(KitAdType type, const std::string& adUnitId, const std::string& placement,
                                      const std::string& network) {
    Track(AdKitAnalyticsService::kLoad, type, {{"ad_unit", adUnitId}, {"placement", placement}, {"network", network}});
}

void SimulatedPublisherKit::TrackLoadFailed(KitAdType type, const std::string& network, int errorCode,
                                            const std::string& placement) {
    Track(AdKitAnalyticsService::kLoadFailed, type,
          {{"network", network}, {"error", std::to_string(errorCode)}, {"placement", placement}});
}

void SimulatedPublisherKit::TrackShow(KitAdType type, const std::string& placement, const std::string& network) {
    Track(AdKitAnalyticsService::kShow, type, {{"placement", placement}, {"network", network}});
}

void SimulatedPublisherKit::TrackShowFailed(KitAdType type, const std::string& placement, const std::string& network,
                                            int errorCode) {
    Track(AdKitAnalyticsService::kShowFailed, type,
          {{"placement", placement}, {"network", network}, {"error", std::to_string(errorCode)}});
}

void SimulatedPublisherKit::TrackComplete(KitAdType type, const std::string& placement, const std::string& network) {
    Track(AdKitAnalyticsService::kComplete, type, {{"placement", placement}, {"network", network}});
}

// ---- debugger ----

void SimulatedPublisherKit::ShowDebugger() {
    if (debugger) debugger->SetActive(true);
    // The text is a snapshot taken on opening; later changes appear when the debugger is shown
    // again.
    RefreshDebugger();
}

void SimulatedPublisherKit::OnClickCloseDebugger() {
    if (debugger) debugger->SetActive(false);
}

void SimulatedPublisherKit::RefreshDebugger() {
    if (!debuggerText) return;
    // The {:g} fields drop trailing zeros, so 50.0 prints as 50 and 12.5 stays 12.5.
    debuggerText->SetText(fmt::format(
        "publisher kit\n\nconsent: adverts {}, analytics {}\n\ninterstitial {}\nrewarded {}\nbanner {}\n"
        "cross-promotion {} ({})\nat {:g} {:g} size {:g} x {:g} turned {:g}",
        adConsent_ ? "yes" : "no", analyticsConsent_ ? "yes" : "no", interstitialAdUnitAndroid, rewardedAdUnitAndroid,
        bannerAdUnitAndroid, crossPromoAdUnitAndroid,
        crossPromoStarted_ ? (CrossPromoVisible() ? "showing" : "started") : "not started", crossPromoX, crossPromoY,
        crossPromoW, crossPromoH, crossPromoR));
}

}  // namespace plumbline
