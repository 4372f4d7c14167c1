#pragma once
// The scene fixture, watching the level controller of a small scene of the test's own, so it
// runs with real physics, routines and tweens.
#include <vector>

#include "../../scenes/SceneFixture.h"
#include "level/GameManager.h"

namespace plumbline::test {

inline constexpr float kLevelFrameTime = kSceneFrameTime;
inline constexpr int kLevelFps = kFramesPerSecond;

class LevelFixture : public SceneFixture {
protected:
    // Builds the scene, runs its first frame and records the controller's states and progress.
    void LoadText(const std::string& yaml) {
        SceneFixture::LoadText(yaml, "LevelTiny");
        gm_ = GameManager::Instance();
        ASSERT_NE(gm_, nullptr);
        gm_->GameStateChangeEvent.Add(this, [this](StateType s) { states_.push_back(s); });
        gm_->CalProcessHandleEvent.Add(this, [this](float p) { progress_.push_back(p); });
    }

    GameManager* gm_ = nullptr;
    std::vector<StateType> states_;
    std::vector<float> progress_;
};

}  // namespace plumbline::test
