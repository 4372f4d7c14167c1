#pragma once
// A player for the claw machine, on top of PlayBot's finger: it taps the play button, tilts the
// console's stick to bring the claw over a ball it can see, presses the button once the ball
// under the claw lights up, and collects the prize. A watching player takes the two more plays
// and the skin for a video; a refusing one takes no video, so it plays once and leaves.
#include <string>
#include <vector>

#include "base/Object.h"
#include "level/PlayBot.h"

namespace pl { class Transform; }

namespace plumbline {

class WWJPanel;

class ClawBot {
public:
    // Claw travel below which the claw counts as over its ball (world units).
    static constexpr float kOverBallGap = 0.06f;
    // Gaps below this are steered with a partial tilt, so the claw does not overshoot.
    static constexpr float kFullTiltGap = 0.4f;
    // The carriage's speed at a full tilt (the controller's speed factor), units per second.
    static constexpr float kCarriageSpeed = 2.f;
    // Tilts tried on one ball before another is chosen (it may lie outside the claw's reach).
    static constexpr int kMaxTiltsPerBall = 8;
    // Game time a button must stay fully shown before it is tapped, and the share of its
    // canvas's scale that counts as fully shown (reward buttons pulse a little below 1).
    static constexpr float kReactSeconds = 0.3f;
    static constexpr float kShownScale = 0.9f;
    // Game time after the console starts rising before the stick is taken.
    static constexpr float kConsoleRiseSeconds = 1.2f;
    static constexpr const char* kSkinPrize = "skin";

    explicit ClawBot(PlayBot& finger) : bot_(finger) {}

    // A new visit: forget the last one. `watch` takes the videos.
    void Begin(bool watch);
    // Decides, when the finger is free; once per frame before the finger's Tick.
    void Frame(float dt);
    // Prizes collected this visit, in order: the coins shown ("600") or "skin".
    const std::vector<std::string>& prizes() const { return prizes_; }
    // Grabs started this visit.
    int grabs() const { return grabs_; }

private:
    enum class Phase { Panel, Steering, Grabbing };
    bool TapWhenShown(pl::Transform* t);
    bool Shown(pl::Transform* t) const;
    void PanelFrame(WWJPanel& panel);
    void SteerFrame();
    pl::Transform* ChooseBall();

    PlayBot& bot_;
    bool watch_ = true;
    Phase phase_ = Phase::Panel;
    float phaseTime_ = 0.f, shownTime_ = 0.f;
    pl::Transform* shownWaitingFor_ = nullptr;
    pl::Ref<pl::Transform> target_;
    std::vector<pl::Ref<pl::Transform>> given_up_;
    int tilts_ = 0;
    int grabs_ = 0;
    std::vector<std::string> prizes_;
};

}  // namespace plumbline
