#pragma once
// A style tile of the home panel: the style's icon, its selection frame, and while locked
// either its price badge (bought with coins) or its video badge (waiting or video ready).
#include <memory>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "time/Behaviour.h"

namespace pl {
struct Sprite;
class Text;
class Transform;
class UiImage;
}  // namespace pl

namespace plumbline {

class HouseStyleItem : public pl::Behaviour {
    PL_COMPONENT(HouseStyleItem)
public:
    static constexpr int kUnlocked = 1;
    static constexpr int kLocked = 0;
    // The tile's pop (OnPointEnter): up to kPopScale over kPopTime, back over kPopBackTime.
    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kPopBackTime = 0.1f;
    // The frame's pop: from 0 to kFrameScale over kPopTime, then to 1 over kPopBackTime.
    static constexpr float kFrameScale = 1.05f;
    // Children of the video badge.
    static constexpr int kLoadingIconChild = 0;
    static constexpr int kVideoIconChild = 1;

    pl::Ref<pl::UiImage> iconImage;
    pl::Ref<pl::UiImage> SelectIamge;
    pl::Ref<pl::Text> text_coinNum;
    pl::Ref<pl::UiImage> adsBtn_bgImage;
    pl::Ref<pl::Transform> loadingIconTrans;
    pl::Ref<pl::Transform> vedioIconTrans;
    bool isCanPopCoinNotEnough = true;
    int itemIndex = 0;
    int isUnlocked = kLocked;
    int priceNum = 0;
    int unlockType = 0;

    int ItemIndex() const { return itemIndex; }
    int IsUnlocked() const { return isUnlocked; }
    int PriceNum() const { return priceNum; }
    int UnLockType() const { return unlockType; }

    void InitSkin(int index, std::shared_ptr<pl::Sprite> sprite, int type, int price);
    void SetLockState(int state);
    void SetSelectState(bool selected);
    // For a locked video style: the video icon exactly when `ready`, the waiting icon otherwise.
    void UpdateVedioLoadingIcon(bool ready);
    void OnPointEnter();
    void TriggerUnlocked();
    // Bound to the tile's button: hands the tap to the home panel above it.
    void OnClickBtn();

    void Awake() override;
    void OnEnable() override;
    void Describe(pl::Reflect& r) override;

private:
    pl::Transform* PriceBadge() const;
    void SetShown(pl::Transform* t, bool on) const;
    pl::Vec3 iconLockedPos_{0};
};

}  // namespace plumbline
