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

pl::Routine Timer::WaitCircleTime() {
    ShowTime();
    while (num > 0) {
        co_await pl::Wait(kTick);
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
