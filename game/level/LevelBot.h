#pragma once
// A player for a level, on top of PlayBot's finger: it presses the start button, sticks each
// rope end on the target it is told, then works the console's levers while watching the load.
// It sees what a player sees: where things are drawn, which end of the load hangs lower, whether
// the result panel has come up. Which rope a lever works is what a player learns at once from
// the flashing rope: lever i works the rope of end i.
//
// To lose on purpose it is told a wrong target, or to hold a lever too long, or to press the
// push button away from the target.
#include <string>
#include <vector>

#include "base/Object.h"
#include "level/PlayBot.h"

namespace pl { class Transform; }

namespace plumbline {

class LevelBot {
public:
    // Ends closer in height than this count as level; balancing stops.
    static constexpr float kLevelHeightGap = 0.06f;
    // Lever hold while balancing: frames per unit of height gap, within these bounds.
    static constexpr float kHoldFramesPerUnit = 60.f;
    static constexpr int kMinHoldFrames = 4;
    static constexpr int kMaxHoldFrames = 45;
    // Frames to let the load settle between two lever pulls.
    static constexpr int kSettleFrames = 20;
    // Lever deflection that shortens a rope (a pull towards the player).
    static constexpr float kShorten = -1.f;
    static constexpr float kLengthen = 1.f;
    // Lever hold of one pull while lifting.
    static constexpr int kLiftHoldFrames = 30;
    // Frames the stick is held in one direction before the gap is looked at again.
    static constexpr int kSteerChunkFrames = 30;

    explicit LevelBot(PlayBot& finger) : bot_(finger) {}

    // Taps a button of the in-level panel.
    void TapUi(pl::Transform* button);
    // Drags each end onto its target, in order.
    void PlaceEnds(const std::vector<pl::Transform*>& ends, const std::vector<pl::Transform*>& targets);
    // From now on, whenever the finger is free, shortens the rope of the lower end until the
    // ends hang level. `levers` are the console's levers in order. When the level shows a target
    // marker with points for the ends, it pays out the higher end's rope instead, until the ends
    // hang level and no higher than the points.
    void Balance(const std::vector<pl::Transform*>& ends, const std::vector<pl::Transform*>& levers);
    // From now on, whenever the finger is free, shortens the rope of the lower end until the load
    // has risen to `goal`'s height.
    void Lift(pl::Transform* load, pl::Transform* goal, const std::vector<pl::Transform*>& ends,
              const std::vector<pl::Transform*>& levers);
    void StopBalancing() { balancing_ = false; lifting_ = false; steer_ = Steer::Off; }

    // Put-down levels: turns the crane with the stick, watching the load's place on screen
    // against the target's (a turn that widens the gap is reversed), until the target shows
    // green; then lets go and presses the push button.
    void SteerAndPutDown(pl::Transform* stick, pl::Transform* button, pl::Transform* target, pl::Transform* load);
    // True once the last steering has pressed the push button.
    bool putDown() const { return steer_ == Steer::Done; }
    // Whether a target point shows its reached (green) colour.
    static bool ShowsGreen(pl::Transform* target);
    bool balancing() const { return balancing_; }

    // Runs the balancing decision (when the finger is free), then the finger; once per frame
    // before Input::BeginFrame.
    void Tick();

private:
    void BalanceStep();
    // Lowering towards the target marker's points, when one shows; false when none does.
    bool LowerToMarkerStep();
    void LiftStep();
    void SteerStep();
    float ScreenGap() const;
    // The end hanging lowest, or -1; `highest` gets the end hanging highest.
    int LowestEnd(float* gap = nullptr, int* highest = nullptr) const;

    PlayBot& bot_;
    bool balancing_ = false, lifting_ = false;
    std::vector<pl::Ref<pl::Transform>> ends_, levers_;
    pl::Ref<pl::Transform> load_, goal_;

    enum class Steer { Off, Idle, Holding, Done };
    Steer steer_ = Steer::Off;
    pl::Ref<pl::Transform> stick_, button_, target_;
    float steerDir_ = 1.f;
    float gapBefore_ = 0.f;
    int heldFrames_ = 0;
};

}  // namespace plumbline
