#pragma once
// The back button of the home, skin and claw machine scenes: it returns the player to the level
// they came from, the bonus level when the game state is in its bonus state.
#include "core/UIBase.h"

namespace plumbline {

class BackPanel : public UIBase {
    PL_COMPONENT(BackPanel)
public:
    static constexpr int kBtnBack = 1;
    static constexpr float kClickVolume = 1.f;
    // No analytics place: the back press is not reported.
    static constexpr int kNoPlace = -1;

    // Analytics place of the back press ("BackSkinOrHome"): 14 home, 15 skins; kNoPlace for none.
    int backPlace = kNoPlace;

    // Every press plays the click first; kBtnBack returns to the level.
    void OnClickBtn(int btnIndex);
    // Loads the current bonus scene in the bonus state, else the current level's scene; then
    // deactivates the panel.
    void ReturnToLevel();

    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
