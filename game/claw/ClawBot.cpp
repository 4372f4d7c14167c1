/*
 * Plays the claw machine through a PlayBot finger, making a decision only on frames where that
 * finger is idle. Frame runs a small state machine: Panel taps through prize views, offers and the
 * pay button, Steering tilts the stick towards a chosen ball and presses the grab button, and
 * Grabbing waits for the outcome. Entering and leaving Grabbing follows WWJManager's state, not
 * the bot's own taps. Begin clears what the last visit left behind.
 */
#include "claw/ClawBot.h"

#include <algorithm>
#include <cmath>

#include "claw/CheckWWJ.h"
#include "claw/WWJBall.h"
#include "claw/WWJManager.h"
#include "claw/WWJPanel.h"
#include "level/components/OptionFloor.h"
#include "physics/Collider.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "time/Time.h"
#include "ui/Text.h"

namespace plumbline {

namespace {

constexpr int kReadyLookChild = 1;
// A ball lying lower than this is in the prize chute, out of play.
constexpr float kInPlayHeight = 0.9f;
// The console counts as up once its floor is this close to its raised place.
constexpr float kRisenGap = 0.05f;

// A video button is ready while its child 1 is active; a null button or a missing child counts as
// not ready.
bool VideoReady(pl::Transform* button) {
    pl::Transform* ready = button ? button->GetChild(kReadyLookChild) : nullptr;
    return ready && ready->gameObject().activeInHierarchy();
}

pl::Transform* Child(pl::Transform* t, int i) { return t ? t->GetChild(i) : nullptr; }

bool ActiveInHierarchy(pl::Transform* t) { return t && t->gameObject().activeInHierarchy(); }

}  // namespace

void ClawBot::Begin(bool watch) {
    watch_ = watch;
    phase_ = Phase::Panel;
    phaseTime_ = shownTime_ = 0.f;
    shownWaitingFor_ = nullptr;
    target_.Reset();
    given_up_.clear();
    tilts_ = grabs_ = 0;
    prizes_.clear();
}

// Compares the element's world scale with that of its topmost parent, so the canvas's own scaling
// cancels out. On a canvas scaled 0.5, a button at 0.46 gives 0.92 and counts as shown, while one
// still growing at 0.4 gives 0.8 and does not.
bool ClawBot::Shown(pl::Transform* t) const {
    if (!ActiveInHierarchy(t)) return false;
    pl::Transform* root = t;
    while (root->parent()) root = root->parent();
    const float canvasScale = root->lossyScale().x;
    return canvasScale > 0.f && t->lossyScale().x / canvasScale >= kShownScale;
}

// Needs repeated calls: the first one that finds the button shown starts its clock, and a call at
// least kReactSeconds later taps and returns true. Only one button is timed at once, so asking
// about another restarts the wait, and a button that hides loses the time it had gathered.
bool ClawBot::TapWhenShown(pl::Transform* t) {
    if (!Shown(t)) {
        if (shownWaitingFor_ == t) shownWaitingFor_ = nullptr;
        return false;
    }
    if (shownWaitingFor_ != t) {
        shownWaitingFor_ = t;
        shownTime_ = 0.f;
        return false;
    }
    if (shownTime_ < kReactSeconds) return false;
    bot_.Tap(PlayBot::PointOfUi(t));
    shownWaitingFor_ = nullptr;
    return true;
}

void ClawBot::Frame(float dt) {
    // The clocks run even while the finger is busy or the machine is absent, so waits are measured
    // in game time and not in free frames.
    phaseTime_ += dt;
    shownTime_ += dt;
    WWJManager* machine = WWJManager::Instance();
    WWJPanel* panel = pl::World::Current().FindObjectOfType<WWJPanel>();
    if (!machine || !panel || !bot_.Idle()) return;
    const StateType state = machine->GameState();
    const auto to = [this](Phase p) {
        phase_ = p;
        phaseTime_ = 0.f;
    };
    switch (phase_) {
        case Phase::Panel:
            PanelFrame(*panel);
            break;
        case Phase::Steering:
            if (state == StateType::PutDown) {
                to(Phase::Grabbing);
                break;
            }
            if (state == StateType::OptionFloor) SteerFrame();
            break;
        // Going back to Steering keeps target_ and tilts_, so a missed ball stays the aim with its
        // count, while phaseTime_ restarts and the console gets its rise time again.
        case Phase::Grabbing:
            // A miss brings the console back for another try; a catch shows the prize.
            if (state == StateType::OptionFloor) to(Phase::Steering);
            else if (state == StateType::Success) to(Phase::Panel);
            break;
    }
}

// The views are tested from prizes down to the pay button and an open one returns early, so a
// button behind it is not tapped. Prizes are recorded at the tap that collects them.
void ClawBot::PanelFrame(WWJPanel& panel) {
    pl::Transform* coinView = panel.trans_getCoinContainer.Get();
    pl::Transform* skinView = panel.trans_getSkinContainer.Get();
    if (pl::Transform* collect = Child(coinView, WWJPanel::kCoinCollectChild); ActiveInHierarchy(coinView)) {
        // The label is read before the tap, and a text of "+600" is recorded as "600".
        std::string amount;
        if (pl::Transform* label = Child(Child(coinView, WWJPanel::kCoinPlateChild), WWJPanel::kPlateTextChild))
            if (auto* text = label->gameObject().GetComponent<pl::Text>()) amount = text->text;
        if (TapWhenShown(collect)) prizes_.push_back(amount.empty() || amount[0] != '+' ? amount : amount.substr(1));
        return;
    }
    if (ActiveInHierarchy(skinView)) {
        pl::Transform* take = Child(skinView, WWJPanel::kSkinTakeChild);
        if (watch_) {
            if (VideoReady(take) && TapWhenShown(take)) prizes_.push_back(kSkinPrize);
        } else {
            TapWhenShown(Child(skinView, WWJPanel::kSkinRefuseChild));
        }
        return;
    }
    pl::Transform* offer = panel.trans_btn_getCoin2.Get();
    if (ActiveInHierarchy(offer) && Shown(offer)) {
        if (watch_) {
            if (VideoReady(offer)) TapWhenShown(offer);
        } else {
            TapWhenShown(panel.trans_btn_getCoin2_lost.Get());
        }
        return;
    }
    // A paid play starts with a fresh target and tilt count, but balls given up on earlier in the
    // visit stay excluded.
    if (TapWhenShown(panel.trans_btn_payCoin.Get())) {
        phase_ = Phase::Steering;
        phaseTime_ = 0.f;
        target_.Reset();
        tilts_ = 0;
    }
}

pl::Transform* ClawBot::ChooseBall() {
    WWJManager* machine = WWJManager::Instance();
    pl::Transform* carriage = machine ? machine->trans_moveTrans.Get() : nullptr;
    pl::Camera* cam = pl::Camera::main();
    if (!carriage || !cam) return nullptr;
    std::vector<pl::GameObject*> balls;
    pl::World::Current().FindAllWithTag(WWJBall::kBallTag, balls);
    const pl::Vec3 c = carriage->position();
    pl::Transform* best = nullptr;
    float bestScore = 0.f;
    for (pl::GameObject* go : balls) {
        pl::Transform* t = &go->transform();
        const pl::Vec3 p = t->position();
        if (!go->activeInHierarchy() || p.y < kInPlayHeight) continue;
        if (std::any_of(given_up_.begin(), given_up_.end(), [&](const auto& r) { return r.Get() == t; })) continue;
        // Only what shows on screen.
        const pl::Vec3 s = cam->WorldToScreenPoint(p);
        if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x > pl::Screen::width() || s.y > pl::Screen::height()) continue;
        // A watching player goes for the special balls first, then the nearest.
        const WWJBall* ball = go->GetComponent<WWJBall>();
        const bool special = ball && (ball->curentBallType == BallType::GiftBox || ball->curentBallType == BallType::Perfect);
        // The lowest score wins: horizontal distance minus height, so of two equally near balls
        // the higher one is taken. A ball 1.5 away at height 1.2 scores 0.3. For a watching player
        // a special ball 3 away at height 1 scores -98, which puts it ahead.
        const float score = std::hypot(p.x - c.x, p.z - c.z) - (watch_ && special ? 100.f : 0.f) - p.y;
        if (!best || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    return best;
}

void ClawBot::SteerFrame() {
    OptionFloor* console = OptionFloor::Instance();
    WWJManager* machine = WWJManager::Instance();
    pl::Transform* carriage = machine ? machine->trans_moveTrans.Get() : nullptr;
    if (!console || !carriage || console->optionSelectTransList.empty()) return;
    pl::Transform* floor = console->Floor();
    // The raised floor rests at local zero, so its local height is the distance it still has to
    // travel.
    if (phaseTime_ < kConsoleRiseSeconds || !floor || std::fabs(floor->localPosition().y) > kRisenGap) return;
    pl::Transform* stick = console->optionSelectTransList.front().Get();
    pl::Transform* button = console->buttonTrans.Get();
    if (!stick || !button) return;

    // Only a ball that used up its tilts joins given_up_; one that fell into the chute is already
    // excluded by its height in ChooseBall.
    if (!target_ || target_->position().y < kInPlayHeight || tilts_ >= kMaxTiltsPerBall) {
        if (target_ && tilts_ >= kMaxTiltsPerBall) given_up_.emplace_back(target_.Get());
        target_.Reset(ChooseBall());
        tilts_ = 0;
        if (!target_) {
            // Nothing left to aim for: forget the balls given up on and look again.
            given_up_.clear();
            return;
        }
    }
    const pl::Vec3 c = carriage->position();
    const pl::Vec3 b = target_->position();
    // The stick pushed up moves the claw towards -x, pushed right towards +z.
    const float up = c.x - b.x, right = b.z - c.z;
    const float gap = std::max(std::fabs(up), std::fabs(right));
    CheckWWJ* zone = CheckWWJ::Instance();
    const bool lit = zone && zone->CurrentCollider();
    // After seven tilts a lit ball is accepted even if the claw is not centred, and it need not be
    // target_. Unlit but centred, the count is set to its limit so that the next call drops this
    // ball.
    if (gap < kOverBallGap || (lit && tilts_ >= kMaxTiltsPerBall - 1)) {
        if (lit) {
            bot_.Tap(button);
            ++grabs_;
        } else {
            tilts_ = kMaxTiltsPerBall;  // over it but nothing lights up: try another ball
        }
        return;
    }
    // The longer axis sets the tilt. With up 0.8 and right -0.2 the scale is 1.25, giving
    // deflections 1 and -0.25 at 2 units per second, so 0.4 s of travel. A gap of 0.2 gives a half
    // tilt at 1 unit per second, so 0.2 s. The gap is at least kOverBallGap here, which keeps the
    // speed above zero.
    const float scale = gap >= kFullTiltGap ? 1.f / gap : 1.f / kFullTiltGap;
    const float deflectUp = up * scale, deflectRight = right * scale;
    const float speed = kCarriageSpeed * std::max(std::fabs(deflectUp), std::fabs(deflectRight));
    // The hold is counted in frames, so a zero delta time falls back to a sixtieth of a second to
    // keep the division finite.
    const float dt = pl::Time::deltaTime() > 0.f ? pl::Time::deltaTime() : 1.f / 60.f;
    // The tilt's ramp moves the claw about half its frames' worth.
    const int hold = std::max(0, static_cast<int>(std::lround(gap / speed / dt)) - PlayBot::kTiltFrames / 2);
    bot_.TiltLever(stick, deflectUp, hold, deflectRight);
    ++tilts_;
}

}  // namespace plumbline
