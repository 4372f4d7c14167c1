#pragma once
// Checks a laid-out UI frame the way a player's eye and finger meet it:
//   - every visible button lies fully on the screen and is at least kMinButtonDp tall (its own
//     scale, a press or a pulse, left out; see Canvas.h for the dp);
//   - no visible text runs off the screen or off the pill, button or card its box sits on (the
//     nearest drawn element above it), and no two texts of one panel (one child of a root
//     canvas) overlap.
// A button or text still scaling in (below kShownScale of its canvas), sliding (its middle moved
// since the audit last looked), fully faded, or wholly beyond the screen's edges (slid out of
// view) is not shown and is skipped, and so is a button
// whose middle something else drawn over it would take the press from (a panel over the one
// it is on). Pure CPU, on the frame's layout.
#include <string>
#include <unordered_map>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

class UiFrame;

struct UiLayoutProblem {
    std::string object;  // the element's path in the scene, e.g. "Canvas/OverPanel/NoThanks"
    std::string what;    // what is wrong, with the figures
};

class UiLayoutAudit {
public:
    static constexpr float kMinButtonDp = 48.f;
    static constexpr float kShownScale = 0.9f;
    // Pixels an element may poke past an edge, or two texts into each other (rounding).
    static constexpr float kTolerancePixels = 1.f;

    // The problems of `frame` on a screen of `screen` pixels (the view, origin bottom-left).
    std::vector<UiLayoutProblem> Check(const UiFrame& frame, Vec2 screen);
    // Notes where each element is, so the next Check knows what is sliding.
    void Note(const UiFrame& frame);
    // Forgets what was noted (a new scene).
    void Forget() { centres_.clear(); }

private:
    // Element middles as last noted; an element not noted before counts as still.
    std::unordered_map<const void*, Vec2> centres_;
    bool Moved(const void* element, Vec2 centre) const;
};

}  // namespace pl
