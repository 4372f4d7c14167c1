/*
 * Connects the settings panel's buttons to the game's services. The two toggles are read from
 * GameData at start; a click flips the local copy, writes it back and redraws the button, and the
 * audio manager learns of it through the store's change event. Enabling the panel calls HideMERC,
 * and the close button calls ShowMERC subject to the consent check. Services that are absent are
 * skipped.
 */
#include "presentation/SetPanel.h"

#include "app/App.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "core/UIManager.h"
#include "platform/Browser.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "services/AdReady.h"
#include "services/GameBridge.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {
constexpr const char* kPanelName = "SetPanel";
// Each toggle button must have its "off" overlay as its first child.
constexpr int kOffOverlayChild = 0;
}  // namespace

void SetPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("musicBtnTrans", musicBtnTrans);
    r.Field("vibrationBtnTrans", vibrationBtnTrans);
    r.Field("privacyBtnTrans", privacyBtnTrans);
    r.Field("publisherLinks", publisherLinks);
    r.Method("OnClickMusicBtn", &SetPanel::OnClickMusicBtn);
    r.Method("OnClickVirbrationBtn", &SetPanel::OnClickVirbrationBtn);
    r.Method("OnClickPrivacyBtn", &SetPanel::OnClickPrivacyBtn);
    r.Method("OnClickCloseBtn", &SetPanel::OnClickCloseBtn);
    r.Method("OpenWebURLBtn", &SetPanel::OpenWebURLBtn);
}

void SetPanel::OnEnable() {
    AdReady* ads = AdReady::Instance();
    // Checked on each enabling; without an AdReady the button stays hidden.
    if (privacyBtnTrans) privacyBtnTrans->gameObject().SetActive(ads && ads->IsNeedGDPR());
    if (GameBridge* bridge = GameBridge::Instance()) bridge->HideMERC();
}

void SetPanel::Start() {
    UIBase::Start();
    if (GameData* data = GameData::Instance()) {
        // One button stands for two switches but shows the sound effect one. If sound is on and
        // music off it shows on, and the first click turns both off.
        isCanPlayMusic = data->IsCanPlaySounEffect();
        isCanPlayVibrationBtn = data->IsCanShake();
    }
    UpdateMusicBtnState();
    UpdateVibrationBtnState();
}

// ---- buttons ----

void SetPanel::OnClickMusicBtn() {
    // The click plays before the switch: switching sound off is heard, switching it on is not.
    PlayClick();
    // The local copy flips even without a store, so the button still responds.
    isCanPlayMusic = !isCanPlayMusic;
    if (GameData* data = GameData::Instance()) {
        data->SetIsCanPlaySounEffect(isCanPlayMusic);
        data->SetIsCanPlayBgm(isCanPlayMusic);
    }
    UpdateMusicBtnState();
}

void SetPanel::OnClickVirbrationBtn() {
    PlayClick();
    isCanPlayVibrationBtn = !isCanPlayVibrationBtn;
    if (GameData* data = GameData::Instance()) data->SetIsCanShake(isCanPlayVibrationBtn);
    UpdateVibrationBtnState();
}

void SetPanel::OnClickPrivacyBtn() {
    PlayClick();
    if (AdReady* ads = AdReady::Instance()) ads->ShowGDPR();
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel(kPanelName, false, UIManager::kTweenStateDefault);
}

void SetPanel::OnClickCloseBtn() {
    AdReady* ads = AdReady::Instance();
    // ShowMERC is held back in one case only: consent is needed and has not been given. The null
    // test comes first so that the later calls have an object.
    if (!ads || !ads->IsNeedGDPR() || ads->GetIsUserConsentAdAndAnalysics())
        if (GameBridge* bridge = GameBridge::Instance()) bridge->ShowMERC();
    PlayClick();
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel(kPanelName, false, UIManager::kTweenStateDefault);
}

void SetPanel::OpenWebURLBtn(int linkType) {
    PlayClick();
    // Links are numbered from 1, so link 1 reads entry 0. The list is scene data and may be
    // shorter than kLinkCount or hold empty entries, hence the second check below.
    if (linkType < 1 || linkType > kLinkCount) return;
    const size_t index = static_cast<size_t>(linkType - 1);
    if (index >= publisherLinks.size() || publisherLinks[index].empty()) {
        pl::log::Warn("SetPanel: no address for link {}", linkType);
        return;
    }
    const std::string& url = publisherLinks[index];
    pl::App* app = pl::App::Current();
    // With no app, or in a headless run, the address is only logged and no browser opens.
    if (!app || app->options().headless) {
        pl::log::Info("SetPanel: open {}", url);
        return;
    }
    pl::Browser::OpenUrl(url);
}

// ---- looks ----

void SetPanel::UpdateMusicBtnState() { UpdateButton(musicBtnTrans.Get(), isCanPlayMusic); }
void SetPanel::UpdateVibrationBtnState() { UpdateButton(vibrationBtnTrans.Get(), isCanPlayVibrationBtn); }

void SetPanel::UpdateButton(pl::Transform* button, bool on) {
    if (!button) return;
    // The whole colour is replaced, so any tint on the button image is lost and only the alpha
    // tells on from off.
    if (auto* image = button->gameObject().GetComponent<pl::UiImage>()) image->color = {1.f, 1.f, 1.f, on ? kOnAlpha : kOffAlpha};
    if (pl::Transform* off = button->GetChild(kOffOverlayChild))
        if (auto* overlay = off->gameObject().GetComponent<pl::UiImage>()) overlay->SetEnabled(!on);
}

void SetPanel::PlayClick() {
    // The manager drops the click while sound is off, so callers need not check.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, 1.f);
}

}  // namespace plumbline
