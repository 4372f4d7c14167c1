#pragma once
// On a level's main camera: keeps what the player must see inside the part of the screen that
// the in-level panel and the risen console leave free, on any window shape. What must be seen is
// the load, its people, the rope ends still to place, the targets now shown, the hook's goal
// while the load is wound towards it, the spots the people walk to when the level is won, and
// the objects of `framed`. The camera's pose stays the
// level controller's (its moves to the hang, balance and final poses); the fit widens the field
// of view no more than needed and shifts the lens (the image moves, the camera does not turn),
// so a pose that already frames everything in the free part is drawn exactly as placed. While
// the player holds a rope end the view keeps still, and while the crane's stick is held it moves
// only when something would leave the free part.
//
// The free part is the largest rectangle of the screen, in the best shape for what is framed,
// that no shown panel element (an image or a text of the panel "MainPanel", hint hands aside)
// and, while the console is up, the console's band overlaps.
//
// Scene data fields: framed (transforms), margin (canvas units kept clear around the framed
// objects, at the 1920-tall reference), smoothTime (seconds the fit takes to follow a change),
// maxHorizontalFieldOfView (degrees across; the fit never widens beyond it, so a tall window may
// see more above and below but a wide one is never drawn fish-eyed), seeThrough (names of panel
// elements that are only a glow, not a cover).
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "render/Aabb.h"
#include "render/Rect.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace pl {
class Camera;
}

namespace plumbline {

class CameraFit : public pl::Component {
    PL_COMPONENT(CameraFit)
public:
    static constexpr float kDefaultMargin = 24.f;
    static constexpr float kDefaultSmoothTime = 0.15f;
    static constexpr float kDefaultMaxHorizontalFieldOfView = 80.f;
    // The canvas's reference height, which `margin` is given against.
    static constexpr float kReferenceHeight = 1920.f;
    // Panel elements bigger than this share of the screen are backdrops, not covers.
    static constexpr float kBackdropShare = 0.4f;
    static constexpr const char* kPanelName = "MainPanel";

    std::vector<pl::Ref<pl::Transform>> framed;
    float margin = kDefaultMargin;
    float smoothTime = kDefaultSmoothTime;
    float maxHorizontalFieldOfView = kDefaultMaxHorizontalFieldOfView;
    std::vector<std::string> seeThrough{"Glow"};

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void LateUpdate() override;

    // Screen rectangles (pixels, origin bottom-left) that cover the scene now: shown panel
    // elements and the risen console's band.
    std::vector<pl::Rect> Covers();
    // World bounds of what must be seen now.
    std::vector<pl::Aabb> Framed();
    // The free rectangle the last fit framed into (pixels, origin bottom-left).
    pl::Rect freeRect() const { return free_; }
    // The field of view the scene gave the camera.
    float baseFieldOfView() const { return baseFov_; }

private:
    void Fit(bool snap);
    pl::Rect ChooseFree(const std::vector<pl::Rect>& covers, float spanU, float spanV, float aspect) const;

    pl::Ref<pl::Camera> camera_;
    float baseFov_ = 0.f;
    bool fitted_ = false;
    bool holdStill_ = false;  // move only when something would leave the view
    int screenW_ = 0, screenH_ = 0;
    pl::Rect free_{};
    std::vector<pl::Ref<pl::Transform>> people_;
};

}  // namespace plumbline
