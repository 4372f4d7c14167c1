#pragma once
// The services the result panels reach, each a no-op when its manager is absent (a panel shown
// in a scene without the start scene's survivors, as in tests and designer previews).
#include <string>

#include "presentation/SoundEffects.h"

namespace pl { class Transform; }

namespace plumbline {

class ResultsCalls {
public:
    // The level variant when no configuration manager runs: ordinary play.
    static constexpr int kOrdinaryVariant = 1;

    static void PlaySound(SoundEffects effect, float volume);
    static void PlayClick();
    static void MissionCustom(int name, int level, int place);
    static int LevelVariant();
    static void ShowBanner();
    static void ShowHidePanel(const std::string& name, bool show);
    static void LoadScene(const std::string& sceneName);
    // "Scene_<n>" of the current level; empty when it cannot be told.
    static std::string LevelSceneName();
    // The current bonus level's scene name (LoadSceneManager::GetBonusLevel_SceneName).
    static std::string BonusSceneName();
    // The bridge's answer, false without a bridge.
    static bool CanPlayVideo();
    // Shows child 0 of a video button while no video is ready and child 1 once one is.
    static void ShowVideoLook(pl::Transform* button, bool ready);
};

}  // namespace plumbline
