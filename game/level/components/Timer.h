#pragma once
// A level countdown shown as MM:SS in a scene text and a UI text; when it reaches 00:00 the
// level controller fails the level. It holds while the level is won, lost or being revived.
#include <string>

#include "base/Object.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace pl {
class TextMesh;
class Text;
}  // namespace pl

namespace plumbline {

class Timer : public pl::Behaviour {
    PL_COMPONENT(Timer)
public:
    static constexpr int kDefaultSeconds = 120;
    static constexpr float kTick = 1.f;
    static constexpr int kSecondsPerMinute = 60;

    pl::Ref<pl::TextMesh> text_scene;
    pl::Ref<pl::Text> text_UI;
    int num = kDefaultSeconds;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnDisable() override;

    // Seconds as two-digit minutes, a colon and two-digit seconds ("02:00", "01:09").
    static std::string Format(int seconds);

private:
    static bool LevelIsOver();
    pl::Routine WaitCircleTime();
    void ShowTime();
};

}  // namespace plumbline
