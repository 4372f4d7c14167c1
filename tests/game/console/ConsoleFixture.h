#pragma once
// A game world with the engine's render and physics components, frames that also advance
// tweens, and a scene holding one option floor console built from its template.
#include <string>

#include "GameTestSupport.h"
#include "level/components/OptionFloor.h"
#include "meta/SkinDataManager.h"
#include "physics/PhysicsComponents.h"
#include "render/MeshRenderer.h"
#include "render/RenderComponents.h"
#include "scene/Layers.h"
#include "tween/TweenEngine.h"

namespace plumbline::test {

class ConsoleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pl::RegisterRenderComponents();
        pl::RegisterPhysicsComponents();
        pl::Layers::LoadFile(std::string(PLUMBLINE_ASSET_DIR) + "/Settings/Layers.yaml");
        SkinDataManager::Instance().Reset();
    }
    void TearDown() override {
        pl::TweenEngine::Current().KillAll();
        SkinDataManager::Instance().Reset();
        OptionFloor::SetCameraReceiver(nullptr);
        GameTest::TearDown();
    }

    void Frame(float dt = kDt) {
        pl::Time::BeginFrame(dt);
        world.RunUpdate();
        pl::RoutineScheduler::Current().Update();
        pl::TweenEngine::Current().Update(pl::Time::deltaTime(), pl::Time::unscaledDeltaTime());
        world.RunLateUpdate();
        world.EndFrame();
    }
    void RunFor(float seconds) {
        const float end = pl::Time::time() + seconds;
        while (pl::Time::time() + kDt * 0.5f < end) Frame();
    }

    // A scene with the store and a console of the given template ("OptionFloor" or
    // "OptionFloor_360"); the store wears skin `wornSkin`.
    OptionFloor& LoadConsole(const std::string& kind = "OptionFloor", int wornSkin = 0) {
        store.SetString("Skin_SelectedID", std::to_string(wornSkin) + "/0");
        Load("objects:\n"
             "  - name: GameData\n"
             "    components: [{GameData: {}}]\n"
             "  - template: Console/" + kind + "\n");
        Frame();
        OptionFloor* floor = OptionFloor::Instance();
        EXPECT_NE(floor, nullptr);
        return *floor;
    }

    // An object by path from a root, inactive ones included.
    pl::Transform* Find(const std::string& path) {
        const size_t slash = path.find('/');
        pl::GameObject* root = world.Find(path.substr(0, slash));
        if (!root) return nullptr;
        return slash == std::string::npos ? &root->transform() : root->transform().Find(path.substr(slash + 1));
    }
    static bool RendererOn(pl::Transform* t) {
        auto* mr = t ? t->gameObject().GetComponent<pl::MeshRenderer>() : nullptr;
        return mr && mr->enabled();
    }
};

}  // namespace plumbline::test
