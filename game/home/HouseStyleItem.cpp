/*
 * Shows a style as locked or unlocked and passes its tap to the HomePanel above it. InitSkin must
 * come before SetLockState, which reads the unlock type and price stored there to choose the
 * badge. TriggerUnlocked is the animated way from locked to unlocked, while SetLockState puts the
 * tile into either state at once.
 */
#include "home/HouseStyleItem.h"

#include "home/HomePanel.h"
#include "home/HouseStyleData.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

void HouseStyleItem::Describe(pl::Reflect& r) {
    r.Field("iconImage", iconImage);
    r.Field("SelectIamge", SelectIamge);
    r.Field("text_coinNum", text_coinNum);
    r.Field("adsBtn_bgImage", adsBtn_bgImage);
    r.Method("OnClickBtn", &HouseStyleItem::OnClickBtn);
    r.Method("OnPointEnter", &HouseStyleItem::OnPointEnter);
}

void HouseStyleItem::Awake() {
    // A locked icon sits where the template puts it (above its badge); unlocked ones centre.
    if (iconImage) iconLockedPos_ = iconImage->transform().localPosition();
}

// Each time the tile is enabled the flag is set again, whatever it was before.
void HouseStyleItem::OnEnable() { isCanPopCoinNotEnough = true; }

// The badge is the parent of the price text, so hiding it hides the text along with it.
pl::Transform* HouseStyleItem::PriceBadge() const { return text_coinNum ? text_coinNum->transform().parent() : nullptr; }

void HouseStyleItem::SetShown(pl::Transform* t, bool on) const {
    if (t) t->gameObject().SetActive(on);
}

void HouseStyleItem::InitSkin(int index, std::shared_ptr<pl::Sprite> sprite, int type, int price) {
    itemIndex = index;
    unlockType = type;
    priceNum = price;
    if (iconImage && sprite) iconImage->SetSprite(std::move(sprite));
    if (SelectIamge) SetShown(&SelectIamge->transform(), false);
    if (adsBtn_bgImage) {
        loadingIconTrans.Reset(adsBtn_bgImage->transform().GetChild(kLoadingIconChild));
        vedioIconTrans.Reset(adsBtn_bgImage->transform().GetChild(kVideoIconChild));
    }
}

void HouseStyleItem::SetLockState(int state) {
    isUnlocked = state;
    pl::Transform* video = adsBtn_bgImage ? &adsBtn_bgImage->transform() : nullptr;
    if (state == kUnlocked) {
        if (iconImage) iconImage->transform().SetLocalPosition(pl::Vec3(0));
        SetShown(video, false);
        SetShown(PriceBadge(), false);
        return;
    }
    if (iconImage) iconImage->transform().SetLocalPosition(iconLockedPos_);
    // Every type other than coins gets the video badge, and the price text is written only for
    // coins.
    const bool coins = unlockType == HouseStyleData::kUnlockByCoins;
    if (coins && text_coinNum) text_coinNum->SetText(std::to_string(priceNum));
    SetShown(PriceBadge(), coins);
    SetShown(video, !coins);
}

void HouseStyleItem::SetSelectState(bool selected) {
    if (!SelectIamge) return;
    pl::Transform& frame = SelectIamge->transform();
    SetShown(&frame, selected);
    if (!selected) return;
    // The old pop is stopped and the scale set to 0, so that choosing the style again replays the
    // pop from the start.
    pl::Tweens::KillTweensOf(&frame);
    frame.SetLocalScale(pl::Vec3(0));
    pl::Tweens::Sequence()
        .Append(pl::Tweens::Scale(frame, kFrameScale, kPopTime))
        .Append(pl::Tweens::Scale(frame, 1.f, kPopBackTime));
}

void HouseStyleItem::UpdateVedioLoadingIcon(bool ready) {
    // The two icons matter only inside a locked tile's video badge; other tiles are left as they
    // are.
    if (isUnlocked != kLocked || unlockType != HouseStyleData::kUnlockByVideo) return;
    SetShown(vedioIconTrans.Get(), ready);
    SetShown(loadingIconTrans.Get(), !ready);
}

void HouseStyleItem::OnPointEnter() {
    pl::Transform& t = transform();
    pl::Tweens::KillTweensOf(&t);
    // A pop cut short may have left the tile between 1 and kPopScale, so it starts again from 1.
    t.SetLocalScale(pl::Vec3(1));
    pl::Tweens::Sequence()
        .Append(pl::Tweens::Scale(t, kPopScale, kPopTime))
        .Append(pl::Tweens::Scale(t, 1.f, kPopBackTime));
}

void HouseStyleItem::TriggerUnlocked() {
    // The icon slides to the centre over kPopTime. Calling SetLockState(kUnlocked) here instead
    // would make it jump there.
    if (iconImage) pl::Tweens::LocalMoveY(iconImage->transform(), 0.f, kPopTime);
    isUnlocked = kUnlocked;
    SetShown(adsBtn_bgImage ? &adsBtn_bgImage->transform() : nullptr, false);
    SetShown(PriceBadge(), false);
    SetSelectState(true);
}

void HouseStyleItem::OnClickBtn() {
    if (HomePanel* panel = gameObject().GetComponentInParent<HomePanel>()) panel->OnClickDecorateItem(*this);
}

}  // namespace plumbline
