#include "level/components/Timer.h"

#include <fmt/format.h>

#include "level/GameManager.h"
#include "render/TextMesh.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Text.h"

namespace plumbline {

void Timer::Describe(pl::Reflect& r) {
    r.Field("text_scene", text_scene);
    r.Field("text_UI", text_UI);
    r.Field("num", num);
}

void Timer::Start() { StartRoutine("WaitCircleTime", WaitCircleTime()); }

void Timer::OnDisable() {
    if (text_scene) text_scene->gameObject().SetActive(false);
}

std::string Timer::Format(int seconds) {
    return fmt::format("{:02d}:{:02d}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

bool Timer::LevelIsOver() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    const StateType s = gm->GameState();
    return s == StateType::Success || s == StateType::Failed || s == StateType::ReviveState;
}

pl::Routine Timer::WaitCircleTime() {
    ShowTime();
    while (num > 0) {
        co_await pl::Wait(kTick);
        // The clock holds while the level is over, so a won level is never failed by it later
        // and a revived one goes on from the time it had.
        if (LevelIsOver()) continue;
        --num;
        ShowTime();
    }
    if (GameManager* gm = GameManager::Instance()) gm->OnFail_KuangziOrJiaZi();
}

void Timer::ShowTime() {
    const std::string s = Format(num);
    if (text_scene) text_scene->text = s;
    if (text_UI) text_UI->SetText(s);
}

}  // namespace plumbline
