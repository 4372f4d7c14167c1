#pragma once
// The settings window opened from the in-level panel: a sound button that switches music and
// sound effects together, a vibration button, a privacy button that reopens the advert consent
// dialog (shown only where consent applies), five links to the publisher's pages and a close
// button. Registered with the panel manager as "SetPanel".
#include <string>
#include <vector>

#include "core/UIBase.h"

namespace pl { class Transform; }

namespace plumbline {

class SetPanel : public UIBase {
    PL_COMPONENT(SetPanel)
public:
    static constexpr int kLinkCount = 5;
    static constexpr float kOnAlpha = 1.f;
    static constexpr float kOffAlpha = 0.f;

    bool isCanPlayMusic = true;
    bool isCanPlayVibrationBtn = true;
    pl::Ref<pl::Transform> musicBtnTrans;
    pl::Ref<pl::Transform> vibrationBtnTrans;
    pl::Ref<pl::Transform> privacyBtnTrans;
    // The publisher's pages, links 1 to 5: two social networks, the web site, the video channel,
    // the photo page. Settings of the build.
    std::vector<std::string> publisherLinks;

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
    void Start() override;

    void OnClickMusicBtn();
    void OnClickVirbrationBtn();
    void OnClickPrivacyBtn();
    void OnClickCloseBtn();
    void OpenWebURLBtn(int linkType);

    void UpdateMusicBtnState();
    void UpdateVibrationBtnState();

private:
    static void PlayClick();
    static void UpdateButton(pl::Transform* button, bool on);
};

}  // namespace plumbline
