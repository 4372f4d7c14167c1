#include "core/LoadSceneManager.h"

#include <optional>

#include "base/Log.h"
#include "core/GameData.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace plumbline {

namespace {
pl::Ref<LoadSceneManager> g_instance;
std::function<bool()> g_levelProbe;

// The scene name, or empty after reporting why there is none as a failed load of `wanted`.
std::string SceneName(pl::World& world, const char* prefix, std::optional<int> number, const std::string& wanted,
                      const std::string& problem) {
    if (number) return prefix + std::to_string(*number);
    pl::log::Error("LoadSceneManager: no scene for {}: {}", wanted, problem);
    world.sceneLoadFailed(wanted, problem);
    return {};
}
}  // namespace

LoadSceneManager* LoadSceneManager::Instance() { return g_instance.Get(); }

void LoadSceneManager::SetLevelControllerProbe(std::function<bool()> isControllerInBeforeStart) {
    g_levelProbe = std::move(isControllerInBeforeStart);
}

void LoadSceneManager::Awake() {
    g_instance.Reset(this);
    if (!isTest) world().DontDestroyOnLoad(&gameObject());
}

void LoadSceneManager::OnDestroy() {
    if (g_instance.Get() == this) g_instance.Reset();
}

std::string LoadSceneManager::GetLevelId_SceneIndex() const {
    GameData* data = GameData::Instance();
    if (!data) {
        pl::log::Error("LoadSceneManager: no GameData for the level scene");
        return {};
    }
    std::string problem;
    const std::optional<int> number = data->CurrentLevelSceneNumber(&problem);
    return SceneName(world(), kLevelScenePrefix, number, "level " + std::to_string(data->LevelID()), problem);
}

std::string LoadSceneManager::GetBonusLevel_SceneName() const {
    GameData* data = GameData::Instance();
    if (!data) {
        pl::log::Error("LoadSceneManager: no GameData for the bonus scene");
        return {};
    }
    std::string problem;
    const std::optional<int> number = data->CurrentBonusSceneNumber(&problem);
    return SceneName(world(), kBonusScenePrefix, number, "bonus level " + std::to_string(data->BonusLevelId()), problem);
}

void LoadSceneManager::LoadSceneDirect(const std::string& sceneName) {
    if (sceneName.empty()) {
        pl::log::Error("LoadSceneManager: asked to load a scene without a name");
        return;
    }
    pl::log::Info("LoadSceneManager: loading scene '{}'", sceneName);
    world().LoadScene(sceneName);
}

std::string LoadSceneManager::LevelSceneAhead() const {
    GameData* data = GameData::Instance();
    if (!data) return {};
    const bool bonus = data->CurrentIsInBonusState();
    const std::optional<int> number = bonus ? data->CurrentBonusSceneNumber() : data->CurrentLevelSceneNumber();
    return number ? (bonus ? kBonusScenePrefix : kLevelScenePrefix) + std::to_string(*number) : std::string();
}

void LoadSceneManager::PreloadLevelScene() const {
    if (std::string scene = LevelSceneAhead(); !scene.empty()) world().PreloadScene(scene);
}

bool LoadSceneManager::JudgeIsInBeforeStart() const {
    if (world().sceneBuildIndex() <= kLastNonLevelBuildIndex) return false;
    return g_levelProbe && g_levelProbe();
}

void LoadSceneManager::Describe(pl::Reflect& r) {
    r.Field("isTest", isTest);
    r.Method("LoadSceneDirect", &LoadSceneManager::LoadSceneDirect);
}

}  // namespace plumbline
