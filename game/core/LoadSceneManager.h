#pragma once
// Turns the current level into a scene name and switches scenes. Lives on a start-scene object
// that survives every scene load (unless isTest).
//
// Build order: the start scene and "Game_1", "Game_2", "Game_wwj" hold build indices 0 to 3;
// every scene above is a level or bonus scene.
#include <functional>
#include <string>

#include "time/Behaviour.h"

namespace plumbline {

class LoadSceneManager : public pl::Behaviour {
    PL_COMPONENT(LoadSceneManager)
public:
    static constexpr const char* kLevelScenePrefix = "Scene_";
    static constexpr const char* kBonusScenePrefix = "Bonus_";
    static constexpr const char* kHomeScene = "Game_1";
    static constexpr const char* kSkinScene = "Game_2";
    static constexpr const char* kClawScene = "Game_wwj";
    // Build indices up to this one are the start scene and the three named scenes.
    static constexpr int kLastNonLevelBuildIndex = 3;

    // When false the object survives scene loads.
    bool isTest = false;

    // The manager created last, or nullptr.
    static LoadSceneManager* Instance();

    // "Scene_" + the scene number the level order table gives for GameData's LevelID. Empty when
    // the store or the table row is missing; every caller asks in order to open the scene, so
    // that is reported as a failed load (World::sceneLoadFailed, with the table's document and
    // row) and the player is told.
    std::string GetLevelId_SceneIndex() const;
    // "Bonus_" + the scene number the bonus order table gives for GameData's BonusLevelId; as above.
    std::string GetBonusLevel_SceneName() const;
    // Loads the named scene, replacing the current one (at the end of this frame).
    void LoadSceneDirect(const std::string& sceneName);
    // The scene the current level (or bonus level, in the bonus state) opens; empty when there is
    // none, without a word (the load itself reports that).
    std::string LevelSceneAhead() const;
    // Starts reading that scene on a worker thread, so that opening it later skips the parse.
    void PreloadLevelScene() const;
    // True when the active scene is a level scene (build index above 3) whose level controller
    // is waiting in BeforeStart.
    bool JudgeIsInBeforeStart() const;

    // The level library reports through this whether a level controller exists and is in
    // BeforeStart (the controller lives above this folder, so it registers itself).
    static void SetLevelControllerProbe(std::function<bool()> isControllerInBeforeStart);

    void Awake() override;
    void OnDestroy() override;
    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
