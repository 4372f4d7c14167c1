/*
 * Gets the autoplay player past advert and consent screens and remembers whether a video ended
 * without paying. Frame does one thing at a time: it closes a debugger, then answers the consent
 * dialog, then closes the advert overlay. Alongside that, Listen follows the bridge's callbacks,
 * and TakeVideoUnpaid hands their outcome over once.
 */
#include "level/AdvertBot.h"

#include "level/PlayBot.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedPublisherKit.h"

namespace plumbline {

namespace {

// Lists the callbacks that are no payout; any other type counts as one, including a type added to
// the enum later.
bool Paying(CallBackType t) {
    switch (t) {
    case CallBackType::VedioPlayFailed:
    case CallBackType::VedioClosed:
    case CallBackType::ShowADS:
    case CallBackType::ClothADS:
    case CallBackType::InserCallBack:
    case CallBackType::Inser_levelComplete:
    case CallBackType::InserFailure:
    case CallBackType::None: return false;
    default: return true;
    }
}

}  // namespace

AdvertBot::~AdvertBot() {
    // The handler captures `this`, so it must not stay on the bridge after this object is gone.
    if (GameBridge* bridge = GameBridge::Instance(); bridge && listening_) bridge->CallBackEvent.RemoveAll(this);
}

void AdvertBot::Listen() {
    GameBridge* bridge = GameBridge::Instance();
    // Frame calls this every time: the bridge may not exist yet at first, and the flag keeps the
    // handler from being added twice.
    if (listening_ || !bridge) return;
    listening_ = true;
    bridge->CallBackEvent.Add(this, [this](CallBackType type, const std::string&) {
        if (type == CallBackType::VedioPlayFailed) unpaid_ = true;
        else if (type == CallBackType::VedioClosed) closedUnpaid_ = true;
        else if (Paying(type)) closedUnpaid_ = false;
    });
}

bool AdvertBot::TakeVideoUnpaid() {
    // A close is followed by its payout in the same call, so by now an unpaid close is final.
    const bool unpaid = unpaid_ || closedUnpaid_;
    // Reading clears both flags, so one unpaid video is reported once.
    unpaid_ = closedUnpaid_ = false;
    return unpaid;
}

bool AdvertBot::Frame(pl::World& world, float dt) {
    Listen();
    auto* network = world.FindObjectOfType<SimulatedAdNetwork>();
    auto* kit = world.FindObjectOfType<SimulatedPublisherKit>();
    // A debugger over everything (a publisher test build opens one) is closed first.
    for (pl::GameObject* debugger : {network ? network->debugger.Get() : nullptr, kit ? kit->debugger.Get() : nullptr}) {
        if (!debugger || !debugger->activeInHierarchy()) continue;
        if (pl::Transform* close = debugger->transform().Find("Card/CloseBtn"); close && finger_.Idle())
            finger_.Tap(PlayBot::PointOfUi(close));
        return true;
    }
    const bool consent = kit && kit->IsConsentDialogOpen();
    const bool overlay = network && network->IsShowingFullScreen();
    if (!consent && !overlay) {
        shownTime_ = 0.f;
        shotTaken_ = false;
        return false;
    }
    shownTime_ += dt;
    // The screen still counts as up during the wait, so true is returned and the game below is not
    // played.
    if (!finger_.Idle() || shownTime_ < kReactSeconds) return true;
    if (!shotTaken_ && shot) shot(consent ? "consent" : network->ShowingRewarded() ? "rewarded" : "interstitial");
    shotTaken_ = true;
    const auto tap = [this](pl::GameObject* go) {
        if (!go || !go->activeInHierarchy()) return;
        finger_.Tap(PlayBot::PointOfUi(&go->transform()));
        // Each press restarts the wait, so the next button is pressed only after another
        // kReactSeconds.
        shownTime_ = 0.f;
    };
    if (consent) {
        const auto answerButton = [](const pl::Ref<pl::GameObject>& look) -> pl::GameObject* {
            pl::Transform* answer = look ? look->transform().parent() : nullptr;
            return answer ? &answer->gameObject() : nullptr;
        };
        // One button is pressed per turn: adverts, then analytics, then confirm. An answer that
        // already matches consentYes_ is passed over, so the dialog takes one to three taps.
        if (kit->AdConsent() != consentYes_) tap(answerButton(kit->adsNoLook));
        else if (kit->AnalyticsConsent() != consentYes_) tap(answerButton(kit->analyticsNoLook));
        else if (pl::Transform* confirm = kit->consentDialog ? kit->consentDialog->transform().Find("Card/ConfirmBtn") : nullptr)
            tap(&confirm->gameObject());
        return true;
    }
    // A watching player sits through the countdown, then closes.
    if (network->CountdownLeft() <= 0.f) tap(network->closeButton.Get());
    return true;
}

}  // namespace plumbline
