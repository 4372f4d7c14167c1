#pragma once
// On the level screen: while the player drags a rope end, a faint line joins the finger and the
// rope end, which rides at the steering point above the finger, and a dot marks the finger, so
// the player sees where the end is and which target a release takes: touch input turns that
// target green, and since the end itself hides much of it, the guide turns green with it.
// Hidden whenever no end is dragged.
//
// Scene data fields: line (a UI element with an image, stretched from finger to end), fingerDot
// (a UI element put under the finger), lineWidth (the line's width in canvas units), color_free
// and color_onTarget (the guide's colour off and over a target).
#include "base/MathUtil.h"
#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace plumbline {

class DragGuide : public pl::Component {
    PL_COMPONENT(DragGuide)
public:
    static constexpr float kDefaultLineWidth = 8.f;

    pl::Ref<pl::Transform> line;
    pl::Ref<pl::Transform> fingerDot;
    float lineWidth = kDefaultLineWidth;
    pl::Color color_free{1.f, 1.f, 1.f, 0.55f};
    pl::Color color_onTarget{0.2f, 1.f, 0.35f, 0.85f};

    // Whether the guide shows this frame.
    bool shown() const { return shown_; }
    // The screen points the line joins (valid while shown).
    pl::Vec2 finger() const { return finger_; }
    pl::Vec2 end() const { return end_; }
    // A release now would take a target.
    bool onTarget() const { return onTarget_; }

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool on);

    bool shown_ = true;
    bool onTarget_ = false;
    pl::Vec2 finger_{0}, end_{0};
};

}  // namespace plumbline
