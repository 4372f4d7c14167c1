#pragma once
// Fades and gates a whole branch: alpha multiplies every graphic below (groups nest by
// multiplying), interactable=false makes the buttons below ignore presses, blocksRaycasts=false
// lets pointer hits pass through the branch.
#include "scene/GameObject.h"

namespace pl {

class CanvasGroup : public Component {
    PL_COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether the groups above `go` (its own included) all allow interaction.
    static bool AllowsInteraction(const GameObject& go);

    void Describe(Reflect& r) override;
};

}  // namespace pl
