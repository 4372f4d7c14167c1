#pragma once
// The coin flight of the result, skin and claw panels: a burst of clones of a coin picture
// that fly on to the counter, each paying its share of the coins when it lands.
#include <functional>

#include "base/Object.h"
#include "scene/AnimationCurve.h"
#include "scene/Transform.h"
#include "time/Behaviour.h"
#include "time/Routine.h"
#include "ui/UiImage.h"

namespace plumbline {

class CoinFlight {
public:
    static constexpr int kFlightParts = 15;  // clones carrying the even share; one more carries the rest
    static constexpr float kBurstTime = 0.4f;
    static constexpr float kLandingPause = 0.2f + kBurstTime * 0.75f;
    static constexpr float kLandMinTime = 0.2f, kLandMaxTime = 0.5f;
    static constexpr float kAfterLandPause = 0.05f;

    // Where the clones scatter to, in the picture's parent's units, before flying on.
    struct Spread {
        int minX, maxX, minY, maxY;
    };

    // Clones `coin` under its parent and starts their flights on `owner`; `onLand` runs with each
    // clone's share as it reaches `destination` (where it stands, when there is none).
    static void Launch(pl::Behaviour& owner, pl::UiImage& coin, int num, Spread spread,
                       const pl::AnimationCurve& ease, pl::Ref<pl::Transform> destination,
                       std::function<void(int)> onLand);

private:
    static pl::Routine WaitFlyToDestination(pl::World& world, pl::Ref<pl::Transform> clone, int coins,
                            pl::AnimationCurve ease, pl::Ref<pl::Transform> destination,
                            std::function<void(int)> onLand);
};

}  // namespace plumbline
