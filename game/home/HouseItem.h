#pragma once
// A kind tile of the home panel: the kind's icon; tapping it chooses the kind.
#include <memory>
#include <string>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "time/Behaviour.h"

namespace pl {
struct Sprite;
class UiImage;
}  // namespace pl

namespace plumbline {

class HouseItem : public pl::Behaviour {
    PL_COMPONENT(HouseItem)
public:
    static constexpr pl::Color kChosenColor{0.37f, 0.57f, 0.95f, 1.f};
    static constexpr pl::Color kPlainColor{1.f, 1.f, 1.f, 1.f};
    // The pop of a tap: up to kPopScale over kPopTime, back to 1 over kPopBackTime after kPopTime.
    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kPopBackTime = 0.1f;

    int itemIndex = 0;
    pl::Ref<pl::UiImage> iconImage;
    std::string kindsName;

    int ItemIndex() const { return itemIndex; }
    const std::string& KindsName() const { return kindsName; }

    void InitSkin(int index, std::shared_ptr<pl::Sprite> sprite, const std::string& name);
    // The chosen look (blue icon) exactly when `chosen`.
    void BtnShowStateControl(bool chosen);
    void PlayClickAni();
    // Bound to the tile's button: hands the tap to the home panel above it.
    void OnClickBtn();

    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
