#pragma once
// The house part of autoplay's spend policy: before a normal level starts, a player with coins
// to spare opens the home scene from the in-level panel's home button, buys every house style it
// can afford and takes those a ready video unlocks (walking the kinds in order), then opens the
// build scene, builds every step it can pay for with coins, and returns to the level with the
// build scene's back button. Each level is visited at most once. Everything goes through the
// pointer, like the rest of the bot.
#include <string>

namespace pl {
class Transform;
class World;
}  // namespace pl

namespace plumbline {

class PlayBot;

class HouseSpendBot {
public:
    // A shop visit is worth it from this many coins.
    static constexpr int kMinCoinsToShop = 200;
    // Game time between two taps, and before the first in a scene (its entrance and pop-ins).
    static constexpr float kTapGap = 0.5f;
    static constexpr float kSceneSettle = 1.2f;
    // The in-level panel's home button is usable from this level on.
    static constexpr int kFirstLevelWithHome = 2;

    // Whether the player at level `level` with `coins` goes shopping before starting it.
    bool WantsToShop(int level, int coins) const;
    // The in-level panel's home button, once it has slid into place; nullptr before.
    static pl::Transform* HomeButtonReady(pl::World& world);
    // The home button was tapped for `level`.
    void LeftForHome(int level) { lastShopLevel_ = level; }
    // Whether `scene` is one of the scenes this bot plays.
    static bool Plays(const std::string& scene);
    // A new scene opened.
    void OnScene(const std::string& scene);
    // One frame in the home or build scene: at most one tap queued on `finger`.
    void Frame(pl::World& world, PlayBot& finger, float dt);

    int stylesBought() const { return stylesBought_; }
    int stepsBuilt() const { return stepsBuilt_; }

private:
    void HomeFrame(pl::World& world, PlayBot& finger);
    void BuildFrame(pl::World& world, PlayBot& finger);
    void Tap(PlayBot& finger, pl::Transform* t);

    std::string scene_;
    int lastShopLevel_ = 0;
    float wait_ = 0.f;
    // The kind being shopped in the home scene.
    size_t kind_ = 0;
    bool kindOpened_ = false;
    int stylesBought_ = 0, stepsBuilt_ = 0;
};

}  // namespace plumbline
