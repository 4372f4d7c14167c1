#pragma once
// A level scene played by the level bot: the run's lasting game state is made first, as the
// start scene would leave it, then the level opens; the controller's progress and in-level
// events are recorded.
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/GameData.h"
#include "level/GameManager.h"
#include "level/LevelBot.h"
#include "level/components/OptionFloor.h"

namespace plumbline::test {

inline const char* kLastingObjects = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
)";

class LevelPlayFixture : public SceneFixture {
protected:
    // Time the console takes to rise and the load to settle on its ropes.
    static constexpr float kConsoleRiseSeconds = 1.5f;
    void OpenLevel(const std::string& scene, const char* lastingObjects = kLastingObjects) {
        LoadText(lastingObjects, "Lasting");
        ASSERT_NE(GameData::Instance(), nullptr);
        levelBefore = GameData::Instance()->LevelID();
        Load(scene);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->CalProcessHandleEvent.Add(this, [this](float p) { progress.push_back(p); });
        gm->MyEvent.Add(this, [this](MyEventType e) {
            if (e == MyEventType::SureOver) ++sureOver;
        });
    }
    void TearDown() override {
        if (GameManager* g = GameManager::Instance()) {
            g->CalProcessHandleEvent.RemoveAll(this);
            g->MyEvent.RemoveAll(this);
        }
        SceneFixture::TearDown();
    }

    // One frame with the level bot deciding before the finger moves.
    void PlayFrame() {
        player.Tick();
        pl::Input::BeginFrame();
        app_.Frame(kSceneFrameTime);
    }
    int PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            PlayFrame();
            if (done()) return i;
        }
        return -1;
    }
    bool PlayUntilIdle(int limit = 20 * kFramesPerSecond) {
        return PlayUntil([this] { return bot().Idle(); }, limit) >= 0;
    }
    bool PlayUntilState(StateType s, int limit) {
        return PlayUntil([this, s] { return gm->GameState() == s; }, limit) >= 0;
    }

    // Presses start, waits for the camera, sticks each end on its target.
    void StartAndPlace(const std::vector<std::string>& ends, const std::vector<std::string>& targets) {
        player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->GameState(), StateType::Game);
        Seconds(GameManager::kCameraMoveTime + 0.2f);
        std::vector<pl::Transform*> e, t;
        for (auto& n : ends) e.push_back(T(n));
        for (auto& n : targets) t.push_back(T(n));
        player.PlaceEnds(e, t);
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->currentFinishRopeNum, static_cast<int>(ends.size()));
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        // The console rises and the load is released to physics.
        Seconds(kConsoleRiseSeconds);
    }
    // Crane levels: presses start, which goes straight on to the console, and lets it rise.
    void StartCraneLevel() {
        player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        Seconds(kConsoleRiseSeconds);
    }
    // Steers the crane until `target` shows green under `load`, then presses the push button.
    void PutDownOn(const char* target, const char* load) {
        player.SteerAndPutDown(Levers()[0], OptionFloor::Instance()->buttonTrans.Get(), T(target), T(load));
        ASSERT_GE(PlayUntil([this] { return player.putDown() && bot().Idle(); }, 60 * kFramesPerSecond), 0)
            << "never over " << target;
    }
    // After the first put-down: waits for the second step's console.
    void WaitForSecondStep() {
        ASSERT_TRUE(PlayUntil([this] { return gm->isInState_Step_2 && gm->GameState() == StateType::OptionFloor; },
                              15 * kFramesPerSecond) >= 0)
            << "state " << static_cast<int>(gm->GameState());
    }
    std::vector<pl::Transform*> Levers() {
        std::vector<pl::Transform*> out;
        for (auto& l : OptionFloor::Instance()->optionSelectTransList) out.push_back(l.Get());
        return out;
    }
    std::vector<pl::Transform*> Ts(const std::vector<std::string>& names) {
        std::vector<pl::Transform*> out;
        for (auto& n : names) out.push_back(T(n));
        return out;
    }
    bool OverPanelShown() {
        pl::GameObject* p = Find("Canvas/OverPanel");
        return p && p->activeInHierarchy();
    }

    GameManager* gm = nullptr;
    LevelBot player{bot()};
    std::vector<float> progress;
    int sureOver = 0;
    int levelBefore = 0;
};

}  // namespace plumbline::test
