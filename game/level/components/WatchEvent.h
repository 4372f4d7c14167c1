#pragma once
// A touchable, animated object of the home scene: when enabled it stages its reaction (animator
// trigger, move and turn to a goal), when disabled it goes back to where it was; a press fires
// its click trigger and is handed on to whoever listens (the home manager), as is the release.
#include <string>

#include "base/Event.h"
#include "base/MathUtil.h"
#include "base/Object.h"
#include "time/Behaviour.h"
#include "time/Routine.h"
#include "ui/PointerHandlers.h"

namespace pl { class Animator; }

namespace plumbline {

class WatchEvent : public pl::Behaviour, public pl::IPointerDownHandler, public pl::IPointerUpHandler {
    PL_COMPONENT(WatchEvent)
public:
    static constexpr float kDefaultAniTime = 0.5f;

    // Raised on every press and release of any WatchEvent, after its own click trigger.
    static inline pl::Event<void(WatchEvent&, pl::PointerEventData&)> PointerDownEvent;
    static inline pl::Event<void(WatchEvent&, pl::PointerEventData&)> PointerUpEvent;

    pl::Ref<pl::Animator> ani;
    std::string ani_cameraWatch, ani_click, ani_default;
    pl::Ref<pl::Transform> responseTrans;
    pl::Ref<pl::Transform> tarTrans;
    float time_wait = 0;
    float time_ani = kDefaultAniTime;
    bool isNeedPlayAni = false;
    std::string aniName;
    bool isNeedMove = false;
    bool isNeedRoate = false;
    pl::Vec3 pos_init{0};
    pl::Quat rota_init{1, 0, 0, 0};

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerDown(pl::PointerEventData& e) override;
    void OnPointerUp(pl::PointerEventData& e) override;

    // Fires the camera-watch trigger (the home panel calls it for a group's first object).
    void PlayCameraWatchAni();

private:
    pl::Routine WaitPlayResponseAfterActive();
    void Fire(const std::string& trigger);
    bool remembered_ = false;
};

}  // namespace plumbline
