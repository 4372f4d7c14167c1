#pragma once
// The autoplay player's handling of the phone's advert screens (with --ads simulated): it
// answers the consent dialog (yes to both, or no to both), watches a rewarded video to its end
// and an interstitial until it may be closed, then presses the overlay's close button. It also
// tells the player when a rewarded video it asked for ended without paying (failed to show or
// closed early), so the offer can be taken again or turned down.
#include <cstdint>
#include <functional>

namespace pl { class World; }

namespace plumbline {

class PlayBot;

class AdvertBot {
public:
    // Game time an advert screen's button must be shown before it is pressed.
    static constexpr float kReactSeconds = 0.3f;

    AdvertBot(PlayBot& finger, bool consentYes) : finger_(finger), consentYes_(consentYes) {}
    ~AdvertBot();

    // Works an advert screen that is up; true while one is (the rest of the player waits).
    bool Frame(pl::World& world, float dt);
    // A rewarded video ended without paying since the last call.
    bool TakeVideoUnpaid();

    // Called with "consent", "rewarded" or "interstitial" once per screen, while it shows.
    std::function<void(const char*)> shot;

private:
    void Listen();

    PlayBot& finger_;
    bool consentYes_;
    float shownTime_ = 0.f;
    bool listening_ = false;
    bool closedUnpaid_ = false;   // closed, payout not yet seen
    bool unpaid_ = false;
    bool shotTaken_ = false;
};

}  // namespace plumbline
