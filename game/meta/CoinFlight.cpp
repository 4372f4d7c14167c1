/*
 * Splits a coin amount over a burst of cloned pictures and pays it out piece by piece as they
 * land. Launch creates the clones, scatters them and starts one routine per clone on the owner;
 * each routine waits, flies its clone to the destination, reports its share and destroys it.
 */
#include "meta/CoinFlight.h"

#include <utility>

#include "base/Random.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "tween/Tweens.h"

namespace plumbline {

void CoinFlight::Launch(pl::Behaviour& owner, pl::UiImage& coin, int num, Spread spread,
                        const pl::AnimationCurve& ease, pl::Ref<pl::Transform> destination,
                        std::function<void(int)> onLand) {
    // 100 coins give a share of 6 and a rest of 10: 15 * 6 + 10 = 100. Below 15 coins the share is
    // 0, so the fifteen fly with nothing and the last one carries all.
    const int share = num / kFlightParts;
    const int rest = num - kFlightParts * share;
    pl::World& world = owner.world();
    pl::Transform& pic = coin.transform();
    for (int i = 0; i <= kFlightParts; ++i) {
        const int coins = i < kFlightParts ? share : rest;
        pl::GameObject* clone = world.Instantiate(coin.gameObject(), pic.parent());
        if (!clone) continue;
        clone->SetActive(true);
        // An even split, such as 30 coins at 2 each, leaves nothing for the extra clone, so it is
        // removed before it flies.
        if (i == kFlightParts && coins == 0) {
            world.Destroy(clone);
            continue;
        }
        pl::Transform& ct = clone->transform();
        const pl::Vec3 scatter(static_cast<float>(pl::Random::Range(spread.minX, spread.maxX)),
                               static_cast<float>(pl::Random::Range(spread.minY, spread.maxY)), 0.f);
        auto move = pl::Tweens::LocalMove(ct, pic.localPosition() + scatter, kBurstTime);
        if (!ease.empty()) move.SetEase(ease);
        owner.StartRoutine(WaitFlyToDestination(world, pl::Ref<pl::Transform>(&ct), coins, ease, destination, onLand));
    }
}

// clang 14 cannot emit the call-type check's prologue for a coroutine that is not a method
// ("cannot represent a difference across sections"), so the sanitizer build leaves it out here.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
pl::Routine CoinFlight::WaitFlyToDestination(pl::World& world, pl::Ref<pl::Transform> clone, int coins,
                             pl::AnimationCurve ease, pl::Ref<pl::Transform> destination,
                             std::function<void(int)> onLand) {
    // The pause is 0.2 + 0.4 * 0.75 = 0.5 s, so a clone rests 0.1 s after its 0.4 s burst. The
    // random flight time then spreads the landings between 0.7 and 1.0 s after launch.
    co_await pl::Wait(kLandingPause);
    const float time = pl::Random::Range(kLandMinTime, kLandMaxTime);
    if (pl::Transform* c = clone.Get()) {
        const pl::Vec3 to = destination ? destination->position() : c->position();
        auto move = pl::Tweens::Move(*c, to, time);
        if (!ease.empty()) move.SetEase(ease);
    }
    co_await pl::Wait(time);
    // Runs even if the clone has gone meanwhile, so its coins are still reported.
    if (onLand) onLand(coins);
    co_await pl::Wait(kAfterLandPause);
    if (pl::Transform* c = clone.Get()) world.Destroy(&c->gameObject());
}

}  // namespace plumbline
