#pragma once
// On the three-lever console: each lever wears the colour of the rope it moves (lever i works
// rope i of the level controller), and a lever with no rope is hidden, so the console shows
// exactly the ropes there are; the levers left are spaced evenly about the console's middle. A rope's colour is the one it has when the scene starts (its
// Rope flash colour of origin, else its drawn RopeLine colour). The knobs are painted when the
// level opens and again each time the console rises, after a worn skin has dressed them; the
// single-stick console of the crane levels is left as it is.
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "level/LevelTypes.h"
#include "scene/Component.h"

namespace pl {
class PhysicsRope;
class Transform;
}  // namespace pl

namespace plumbline {

class GameManager;

class LeverRopeColors : public pl::Component {
    PL_COMPONENT(LeverRopeColors)
public:
    // The lever's model part that carries its colour (0 the shaft, 1 the knob).
    static constexpr int kKnobPart = 1;

    // Paints and hides the levers after the ropes of the level controller.
    void Apply();
    // The colour a rope shows when it is not flashing.
    static pl::Color RopeColor(const pl::PhysicsRope& rope);

    void Start() override;
    void OnDestroy() override;

private:
    void HandleGameStateChangeEvent(StateType type);
    // Centres the shown levers at the spacing the console gives its levers.
    void SpaceShownLevers();

    pl::Ref<GameManager> gameManager_;
};

}  // namespace plumbline
