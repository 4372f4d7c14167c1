#pragma once
// The spend policy's skin steps, played through the pointer as a player who likes to collect:
// before a level starts, when a locked skin is affordable, it taps the in-level panel's skin
// button; in the skin scene it taps the cheapest locked tile whose price the coin counter covers,
// the coin button once it shows blue, and the back button once the tile shows it owned. One
// visit per level played. Each purchase is reported on the output:
//   skin=<id> price=<coins> coins=<coins after>
// The decision to go uses the stored coins, ownership and skin table (what the player
// remembers); in the skin scene it reads only what the tiles and buttons show.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "level/PlayBot.h"

namespace pl {
class Transform;
class World;
}  // namespace pl

namespace plumbline {

class SkinPanel;

class SkinSpender {
public:
    static constexpr const char* kSkinScene = "Game_2";
    static constexpr const char* kSkinButton = "Canvas/MainPanel/SkinBtn";
    static constexpr const char* kPanel = "Canvas/SkinPanel";
    static constexpr const char* kBackButton = "BackBtn";
    // Game time between seeing what to tap and tapping it.
    static constexpr float kReactSeconds = 0.3f;
    // Game time spent looking at the previewed skin before buying it (the old console has gone).
    static constexpr float kLookSeconds = 0.8f;
    // Longest stay in the skin scene before the bot gives up and goes back.
    static constexpr float kGiveUpSeconds = 10.f;

    SkinSpender(PlayBot& finger, std::FILE* out) : finger_(finger), out_(out) {}

    // Whether a locked skin of the table is affordable with the stored coins.
    static bool LockedSkinAffordable();

    // A level scene before its start: taps the skin button when a visit is due and a locked skin
    // is affordable; true once tapped (the scene is about to change).
    bool LevelFrame(pl::World& world, float dt);
    // One frame in the skin scene: select, buy, go back.
    void SkinSceneFrame(pl::World& world, float dt);
    // A scene opened.
    void OnSceneChanged(const std::string& scene);
    // Called with "preview" as the chosen locked skin shows on the console, before it is bought.
    void SetShot(std::function<void(const char*)> shot) { shot_ = std::move(shot); }
    // A level was played: the next level start may visit the skin scene again.
    void LevelPlayed() { visitDue_ = true; }
    int bought() const { return bought_; }

private:
    enum class Step { Choose, Buy, Leave, Gone };
    // Taps `t` once the finger is free and kReactSeconds have passed since the last step.
    bool TapWhenReady(pl::Transform* t);
    void Leave(SkinPanel& panel);

    PlayBot& finger_;
    std::FILE* out_;
    std::function<void(const char*)> shot_;
    bool visitDue_ = true;
    Step step_ = Step::Choose;
    float stepTime_ = 0.f, sceneTime_ = 0.f;
    int chosen_ = -1, chosenPrice_ = 0;
    int bought_ = 0;
};

}  // namespace plumbline
