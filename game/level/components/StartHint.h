#pragma once
// On the start overlay's hint text: says what this kind of level asks of the player, taken from
// the level controller's tool when the overlay shows: drag the ropes onto the targets (sucker
// and hook levels), steer the arm and press the button (basket and clip levels), or hook the
// ropes on and then steer and press (the plane level). The Chinese text is used when the bridge
// reports the Chinese language. Set again in the first frame after the overlay shows, so it
// wins over the panel's own language swap of that text.
//
// Scene data fields: text_ropes, text_crane, text_plane and their "_zh" forms.
#include <string>

#include "level/LevelTypes.h"
#include "scene/Component.h"

namespace plumbline {

class StartHint : public pl::Component {
    PL_COMPONENT(StartHint)
public:
    std::string text_ropes = "Drag the ropes onto the targets";
    std::string text_ropes_zh = "把绳子拖到目标点上";
    std::string text_crane = "Steer the arm, then press the button";
    std::string text_crane_zh = "用摇杆转动吊臂，再按下按钮";
    std::string text_plane = "Hook the ropes on, then steer and press";
    std::string text_plane_zh = "先把钩子挂上，再用摇杆转动吊臂并按下按钮";

    // The hint for a level of this tool in the given language.
    const std::string& TextFor(ToolType tool, bool chinese) const;

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    bool pending_ = false;
};

}  // namespace plumbline
