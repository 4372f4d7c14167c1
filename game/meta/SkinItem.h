#pragma once
// One tile of the skin panel: the skin's icon, the shade, padlock and price badge of a locked
// skin, the check mark of the worn one and the selection frame. Its button reports the tap to
// the panel, which decides what the tap does.
#include <memory>

#include "base/Object.h"
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace pl {
struct Sprite;
class Text;
class Transform;
class UiImage;
}  // namespace pl

namespace plumbline {

class SkinPanel;

class SkinItem : public pl::Behaviour {
    PL_COMPONENT(SkinItem)
public:
    static constexpr int kOwned = 1;
    static constexpr int kLocked = 0;
    // The click animation: a swell, then back to the tiles' resting scale.
    static constexpr float kClickScale = 0.85f;
    static constexpr float kClickTime = 0.15f;
    static constexpr float kRestScale = 0.8f;
    static constexpr float kRestTime = 0.05f;

    pl::Ref<pl::Transform> trans_select;
    pl::Ref<pl::UiImage> image_icon;
    pl::Ref<pl::Transform> trans_lockMask, trans_lockIcon;
    pl::Ref<pl::Transform> trans_right;
    // The price; its parent is the price badge.
    pl::Ref<pl::Text> text_unlockNum;
    // The panel the tile's button reports to (a clone keeps its template's panel).
    pl::Ref<SkinPanel> skinPanel;

    int ItemIndex() const { return itemIndex; }
    int UnlockNum() const { return unlockNum; }
    int IsAleadyUnLock() const { return isAleadyUnLock; }

    // Takes the skin's id, price and ownership (1 owned) and its icon at the icon's own size.
    void InitItem(int index, int price, int owned, std::shared_ptr<pl::Sprite> icon);
    // Shade, padlock and price badge show exactly when the skin is not owned.
    void SetLockState(bool owned);
    // The skin has just been bought.
    void ChangeUnlCokeState();
    void ChangeSelectState(bool selected);
    void ChangeRightState(bool worn);
    void PlayItemClickAni();
    // The tile's button: hands the tile to the panel.
    void OnClickItem();

    void Describe(pl::Reflect& r) override;

private:
    pl::Routine WaitPlayAni();

    int itemIndex = 0;
    int unlockNum = 0;
    int isAleadyUnLock = kLocked;
};

}  // namespace plumbline
