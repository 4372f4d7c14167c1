#include "FuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

#include "GameRegistry.h"
#include "app/ReplayFile.h"
#include "base/Log.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/LevelDataManager.h"
#include "core/PlayerPrefs.h"
#include "meta/SkinDataManager.h"
#include "platform/PreferenceStore.h"
#include "scene/DataError.h"
#include "scene/GameObject.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"
#include "scene/World.h"
#include "time/Time.h"
#include "tween/AnimatorController.h"

namespace plumbline::fuzz {
namespace {

namespace fs = std::filesystem;

// Set up once per process: the game's components, the asset roots, a scratch store, a world,
// and the log kept quiet so the fuzzer's own output stays readable.
struct Process {
    fs::path scratch;
    pl::PreferenceStore store;
    pl::World world;

    Process() {
        spdlog::set_level(spdlog::level::off);
        scratch = fs::temp_directory_path() / ("pl-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        pl::World::SetCurrent(&world);
        pl::Time::Reset();
        pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
        store.Open(scratch);
        PlayerPrefs::Use(&store);
        DataManager::Reset();
        RegisterGame();
    }
    // The input as a file, for the readers that take a path.
    std::string Write(const uint8_t* data, size_t size, const char* ending) {
        const fs::path p = scratch / (std::string("input") + ending);
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
        return p.string();
    }
};

Process& P() {
    static Process p;
    return p;
}

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace

int Tables(const uint8_t* data, size_t size) {
    P();
    const std::string_view text = Text(data, size);
    // Every table shape the game reads: the level, bonus and tool tables, then the skin table.
    for (const auto& table : LevelDataManager::Tables()) {
        std::map<int, LevelData> rows;
        std::vector<LevelDataManager::Issue> issues;
        LevelDataManager::ReadTable(text, table.root, table.element, rows, issues);
    }
    std::map<int, SkinData> skins;
    (void)SkinDataManager::ReadTable(text, SkinDataManager::kRoot, SkinDataManager::kElement, skins);
    return 0;
}

namespace {
int ValidateAs(const uint8_t* data, size_t size, bool isTemplate) {
    Process& p = P();
    const std::string path = p.Write(data, size, ".yaml");
    (void)pl::SceneLoader::Validate(p.world, path, isTemplate);
    p.world.Clear();
    return 0;
}
}  // namespace

int Scene(const uint8_t* data, size_t size) { return ValidateAs(data, size, false); }
int Template(const uint8_t* data, size_t size) { return ValidateAs(data, size, true); }

int Controller(const uint8_t* data, size_t size) {
    P();
    try {
        const YAML::Node root = pl::SceneLoader::Parse(std::string(Text(data, size)), "fuzz.controller.yaml");
        (void)pl::AnimatorController::Parse(root, "fuzz.controller.yaml");
    } catch (const pl::DataError&) {
        // Refused with file and line: what bad data should get.
    }
    return 0;
}

int Records(const uint8_t* data, size_t size) {
    Process& p = P();
    // One input line per record, in the order the game reads them at start.
    static const char* const kKeys[] = {"GameMainData_Kelvarn", "Music", "Skin_SelectedID", "Cloth_LockInfoID",
                                        "BonusState"};
    std::string_view text = Text(data, size);
    for (const char* key : kKeys) {
        const size_t nl = text.find('\n');
        const std::string_view piece = text.substr(0, nl);
        PlayerPrefs::SetString(key, std::string(piece));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    pl::GameObject* go = p.world.CreateObject("GameData");
    GameData* gd = go->AddComponent<GameData>();
    // Whatever was stored, the state read back is one a level can be played from.
    if (gd->LevelID() < 1 || gd->CoinAllNum() < 0) __builtin_trap();
    p.world.Clear();
    for (const char* key : kKeys) PlayerPrefs::DeleteKey(key);
    return 0;
}

int Replay(const uint8_t* data, size_t size) {
    Process& p = P();
    const std::string path = p.Write(data, size, ".replay");
    std::string error;
    (void)pl::ReplayFile::Read(path, error);
    return 0;
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"tables", &Tables, "Config", ".xml"},
        {"scenes", &Scene, "Scenes", ".yaml"},
        {"templates", &Template, "Templates", ".yaml"},
        {"controllers", &Controller, "Animations", ".yaml"},
        {"records", &Records, "", ""},
        {"replays", &Replay, "", ""},
    };
    return targets;
}

}  // namespace plumbline::fuzz
