#include "core/LoadProblemPanel.h"

#include "base/Log.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "ui/Text.h"

namespace plumbline {

namespace {
const std::string kNoText;
constexpr const char* kEllipsis = "...";
}  // namespace

void LoadProblemPanel::Describe(pl::Reflect& r) {
    r.Field("dialog", dialog);
    r.Field("headingText", headingText);
    r.Field("problemText", problemText);
    r.Field("buttonText", buttonText);
    r.Field("texts", texts);
    r.Field("texts_zh", texts_zh);
    r.Method("OnClickBtn", &LoadProblemPanel::OnClickBtn);
}

void LoadProblemPanel::Awake() {
    // It has to be there for whichever scene fails next.
    world().DontDestroyOnLoad(&gameObject());
    world().sceneLoadFailed.Add(this, [this](const std::string& scene, const std::string& problem) { Show(scene, problem); });
    world().sceneLoaded.Add(this, [this](const std::string&) { Hide(); });
    Hide();
}

void LoadProblemPanel::OnDestroy() {
    world().sceneLoadFailed.RemoveAll(this);
    world().sceneLoaded.RemoveAll(this);
}

void LoadProblemPanel::Show(const std::string& scene, const std::string& problem) {
    backToLevel_ = scene == LoadSceneManager::kHomeScene;
    if (headingText) headingText->SetText(Label(kTextHeading));
    if (problemText) problemText->SetText(ShortText(problem));
    if (buttonText) buttonText->SetText(Label(backToLevel_ ? kTextBackToLevel : kTextGoHome));
    if (pl::GameObject* d = dialog.Get()) d->SetActive(true);
    pl::log::Info("LoadProblemPanel: '{}' could not be opened; the player is told", scene);
}

bool LoadProblemPanel::IsShown() const {
    const pl::GameObject* d = dialog.Get();
    return d && d->activeSelf();
}

std::string LoadProblemPanel::ShortText(const std::string& problem) {
    std::string text = problem;
    for (const std::string& root : pl::Resources::roots()) {
        if (root.empty()) continue;
        const std::string prefix = root.back() == '/' ? root : root + "/";
        for (size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    }
    if (text.size() > kMaxProblemChars) {
        // Cut on a character boundary: UTF-8 continuation bytes are 10xxxxxx.
        size_t cut = kMaxProblemChars;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + kEllipsis;
    }
    return text;
}

void LoadProblemPanel::OnClickBtn(int btnIndex) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, kClickVolume);
    if (btnIndex != kBtnContinue) return;
    LoadSceneManager* loader = LoadSceneManager::Instance();
    std::string scene = LoadSceneManager::kHomeScene;
    if (backToLevel_ && loader) {
        GameData* data = GameData::Instance();
        // A level the tables cannot name is reported (and shown here) by the loader itself.
        scene = data && data->CurrentIsInBonusState() ? loader->GetBonusLevel_SceneName() : loader->GetLevelId_SceneIndex();
        if (scene.empty()) return;
    }
    if (loader) loader->LoadSceneDirect(scene);
    else world().LoadScene(scene);
}

const std::string& LoadProblemPanel::Label(size_t index) const {
    GameBridge* bridge = GameBridge::Instance();
    const std::vector<std::string>& list = bridge && bridge->IsChineseLanguage() && index < texts_zh.size() ? texts_zh : texts;
    return index < list.size() ? list[index] : kNoText;
}

void LoadProblemPanel::Hide() {
    if (pl::GameObject* d = dialog.Get()) d->SetActive(false);
}

}  // namespace plumbline
