/*
 * Turns what a level asks for into finger gestures queued on the PlayBot. Balance, Lift and
 * SteerAndPutDown only store their objects and set a mode. Tick then runs once per frame: when the
 * finger is free, the active mode measures the scene and queues its next gesture, and the finger
 * plays one step. Levers are worked in a loop of measuring heights, pulling for a bounded time,
 * settling and measuring again, while steering compares screen gaps between holds of the stick.
 */
#include "level/LevelBot.h"

#include <algorithm>
#include <cmath>

#include "level/components/SuckerPos.h"
#include "level/components/TargetXiPanPos.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"

namespace plumbline {

void LevelBot::TapUi(pl::Transform* button) { bot_.Tap(PlayBot::PointOfUi(button)); }

// Only queues the drags, which play one after another over later Ticks; entries beyond the shorter
// list are ignored.
void LevelBot::PlaceEnds(const std::vector<pl::Transform*>& ends, const std::vector<pl::Transform*>& targets) {
    const size_t n = std::min(ends.size(), targets.size());
    for (size_t i = 0; i < n; ++i) bot_.DragRopeEnd(ends[i], targets[i]);
}

void LevelBot::Balance(const std::vector<pl::Transform*>& ends, const std::vector<pl::Transform*>& levers) {
    ends_.assign(ends.begin(), ends.end());
    levers_.assign(levers.begin(), levers.end());
    // Tick looks at balancing_ before lifting_, so StopBalancing has to come before a Lift that
    // follows a Balance.
    balancing_ = true;
}

void LevelBot::Lift(pl::Transform* load, pl::Transform* goal, const std::vector<pl::Transform*>& ends,
                    const std::vector<pl::Transform*>& levers) {
    ends_.assign(ends.begin(), ends.end());
    levers_.assign(levers.begin(), levers.end());
    load_.Reset(load);
    goal_.Reset(goal);
    lifting_ = true;
}

void LevelBot::SteerAndPutDown(pl::Transform* stick, pl::Transform* button, pl::Transform* target,
                               pl::Transform* load) {
    stick_.Reset(stick);
    button_.Reset(button);
    target_.Reset(target);
    load_.Reset(load);
    // steerDir_ is not reset here, so a new steering first tries the direction the last one ended
    // with.
    steer_ = Steer::Idle;
}

bool LevelBot::ShowsGreen(pl::Transform* target) {
    if (!target) return false;
    // The colour the mark shows: the point's pulsing materials (its mark's fill), else its mesh.
    const pl::Material* m = nullptr;
    if (auto* tip = target->gameObject().GetComponent<SuckerPos>(); tip && !tip->mat_suckerPos.empty())
        m = tip->mat_suckerPos.front().Get();
    else if (auto* mr = target->gameObject().GetComponent<pl::MeshRenderer>())
        m = mr->material();
    if (!m) return false;
    const pl::Color c = m->color;
    // Green must exceed red, so a white or grey mark, where the two are equal, does not count.
    return c.g > c.r;
}

void LevelBot::Tick() {
    // Steering outranks the lever modes and checks for a free finger itself. The finger ticks
    // last, so a gesture queued here by a free finger begins in the same frame.
    if (steer_ == Steer::Idle || steer_ == Steer::Holding) SteerStep();
    else if (bot_.Idle()) {
        if (balancing_) BalanceStep();
        else if (lifting_) LiftStep();
    }
    bot_.Tick();
}

// Horizontal screen distance from the load to the target, as the main camera shows them.
float LevelBot::ScreenGap() const {
    auto l = PlayBot::PointOfWorld(load_ ? load_->position() : pl::Vec3(0.f))();
    auto t = PlayBot::PointOfWorld(target_ ? target_->position() : pl::Vec3(0.f))();
    if (!l || !t) return 0.f;
    // Measured against the size the scene is drawn at by the target, so a view that widens while
    // the crane turns is not taken for a narrowing gap.
    float scale = 1.f;
    if (pl::Camera* cam = pl::Camera::main(); cam && target_) {
        // A point one world unit to the camera's right of the target gives the pixels per unit
        // there. With the load drawn at x 300, the target at 500 and this point at 600, the gap is
        // 200 / 100 = 2 units.
        auto r = PlayBot::PointOfWorld(target_->position() + cam->transform().right())();
        if (r && std::fabs(r->x - t->x) > 1e-3f) scale = std::fabs(r->x - t->x);
    }
    return std::fabs(l->x - t->x) / scale;
}

void LevelBot::SteerStep() {
    if (!bot_.Idle()) return;
    if (steer_ == Steer::Idle) {
        // The gap is taken before the stick moves, as the baseline this hold is judged against.
        gapBefore_ = ScreenGap();
        heldFrames_ = 0;
        bot_.Press(PlayBot::PointOf(stick_.Get()));
        bot_.MoveBy(pl::Vec2(steerDir_ * PlayBot::kFullTiltPixels, 0.f), PlayBot::kTiltFrames);
        steer_ = Steer::Holding;
        return;
    }
    // Holding the stick over.
    if (ShowsGreen(target_.Get())) {
        // There is one finger, so it must let go of the stick before it can reach the button. Done
        // is set as these gestures are queued, so putDown() is already true while they play.
        bot_.Release();
        bot_.Wait(kSettleFrames);
        bot_.Tap(button_.Get());
        steer_ = Steer::Done;
        return;
    }
    // Counts only frames with a free finger, so the press and the tilt are not part of the hold.
    if (++heldFrames_ < kSteerChunkFrames) return;
    // An unchanged gap keeps the direction; going from 2.0 to 2.3 units flips it for the next
    // hold.
    if (ScreenGap() > gapBefore_) steerDir_ = -steerDir_;
    bot_.Release();
    steer_ = Steer::Idle;
}

void LevelBot::LiftStep() {
    pl::Transform* load = load_.Get();
    pl::Transform* goal = goal_.Get();
    const int lowest = LowestEnd();
    // Having arrived does not end the mode: it waits and looks again, so a load that sinks below
    // the goal is pulled up once more.
    if (!load || !goal || lowest < 0 || load->position().y >= goal->position().y) {
        bot_.Wait(kSettleFrames);
        return;
    }
    bot_.TiltLever(levers_[lowest].Get(), kShorten, kLiftHoldFrames);
    bot_.Wait(kSettleFrames);
}

// The marker's points show where the ends should hang. Paying out the higher end's rope both
// levels the load and brings it down; once level, the ends take turns until they are down there.
bool LevelBot::LowerToMarkerStep() {
    TargetXiPanPos* marker = TargetXiPanPos::Instance();
    if (!marker || !marker->gameObject().activeInHierarchy() || marker->transform().childCount() == 0) return false;
    std::vector<SuckerPos*> points;
    marker->transform().GetChild(0)->gameObject().GetComponentsInChildren<SuckerPos>(points, true);
    if (points.empty()) return false;
    float pointsY = 0.f, endsY = 0.f;
    int ends = 0;
    for (SuckerPos* p : points) pointsY += p->transform().position().y;
    pointsY /= static_cast<float>(points.size());
    for (auto& e : ends_)
        if (e) endsY += e->position().y, ++ends;
    float gap = 0.f;
    int highest = -1;
    LowestEnd(&gap, &highest);
    const float above = ends > 0 ? endsY / static_cast<float>(ends) - pointsY : 0.f;
    // Both conditions must hold, so ends that are low enough but uneven still get a pull.
    // Returning true while waiting keeps BalanceStep from shortening a rope and undoing the
    // descent.
    if (highest < 0 || (above <= 0.f && gap < kLevelHeightGap)) {
        bot_.Wait(kSettleFrames);
        return true;
    }
    // The larger error sets the hold. Ends at 2.0 and 2.25 over points at 1.625 give a gap of 0.25
    // and a mean 0.5 too high, so 0.5 * 60 = 30 frames.
    const int hold =
        std::clamp(static_cast<int>(std::max(gap, above) * kHoldFramesPerUnit), kMinHoldFrames, kMaxHoldFrames);
    bot_.TiltLever(levers_[highest].Get(), kLengthen, hold);
    bot_.Wait(kSettleFrames);
    return true;
}

// The index found serves for both lists, since lever i works end i; stopping at the shorter list
// keeps it valid for levers_. Ends that are gone are skipped, and on equal heights the first one
// wins.
int LevelBot::LowestEnd(float* gapOut, int* highestOut) const {
    int lowest = -1, highest = -1;
    float low = 0.f, high = 0.f;
    const size_t n = std::min(ends_.size(), levers_.size());
    for (size_t i = 0; i < n; ++i) {
        pl::Transform* e = ends_[i].Get();
        if (!e) continue;
        const float y = e->position().y;
        if (lowest < 0 || y < low) lowest = static_cast<int>(i), low = y;
        if (highest < 0 || y > high) highest = static_cast<int>(i), high = y;
    }
    if (gapOut) *gapOut = high - low;
    if (highestOut) *highestOut = highest;
    return lowest;
}

void LevelBot::BalanceStep() {
    if (LowerToMarkerStep()) return;
    float gap = 0.f;
    const int lowest = LowestEnd(&gap);
    if (lowest < 0 || gap < kLevelHeightGap) {
        bot_.Wait(kSettleFrames);
        return;
    }
    // A gap of 0.5 holds for 30 frames; a gap of 1 would ask for 60 and is cut to 45, so one pull
    // cannot overshoot far before the next look.
    const int hold = std::clamp(static_cast<int>(gap * kHoldFramesPerUnit), kMinHoldFrames, kMaxHoldFrames);
    bot_.TiltLever(levers_[lowest].Get(), kShorten, hold);
    bot_.Wait(kSettleFrames);
}

}  // namespace plumbline
