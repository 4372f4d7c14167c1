/*
 * Holds the state of one skin tile and switches its child objects on and off to match. InitItem
 * must come first, as it supplies the id and price that the panel reads back later. The tile takes
 * no decision on a tap: it passes itself to the panel, which then calls the state changes and the
 * click animation.
 */
#include "meta/SkinItem.h"

#include <string>

#include "meta/SkinPanel.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {
void Show(pl::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void SkinItem::Describe(pl::Reflect& r) {
    r.Field("trans_select", trans_select);
    r.Field("image_icon", image_icon);
    r.Field("trans_lockMask", trans_lockMask);
    r.Field("trans_lockIcon", trans_lockIcon);
    r.Field("trans_right", trans_right);
    r.Field("text_unlockNum", text_unlockNum);
    r.Field("skinPanel", skinPanel);
    r.Field("itemIndex", itemIndex);
    r.Field("unlockNum", unlockNum);
    r.Field("isAleadyUnLock", isAleadyUnLock);
    r.Method("OnClickItem", &SkinItem::OnClickItem);
    r.Method("PlayItemClickAni", &SkinItem::PlayItemClickAni);
}

void SkinItem::InitItem(int index, int price, int owned, std::shared_ptr<pl::Sprite> icon) {
    itemIndex = index;
    unlockNum = price;
    isAleadyUnLock = owned;
    if (pl::UiImage* image = image_icon.Get()) {
        image->SetSprite(std::move(icon));
        image->SetNativeSize();
    }
    // Any value other than 1 counts as locked, in the look here as well as in the panel's own
    // tests.
    SetLockState(owned == kOwned);
}

void SkinItem::SetLockState(bool owned) {
    Show(trans_lockMask.Get(), !owned);
    Show(trans_lockIcon.Get(), !owned);
    if (pl::Text* price = text_unlockNum.Get()) {
        // Hiding the parent takes the whole badge away, not just the number.
        Show(price->transform().parent(), !owned);
        price->SetText(std::to_string(unlockNum));
    }
}

void SkinItem::ChangeUnlCokeState() {
    isAleadyUnLock = kOwned;
    SetLockState(true);
}

void SkinItem::ChangeSelectState(bool selected) { Show(trans_select.Get(), selected); }

void SkinItem::ChangeRightState(bool worn) { Show(trans_right.Get(), worn); }

void SkinItem::PlayItemClickAni() {
    // A pending shrink or a running tween from an earlier tap would pull against the new one. Both
    // are stopped first, and as the targets are fixed scales, the tile still ends at 0.8.
    StopRoutine("WaitPlayAni");
    pl::Tweens::KillTweensOf(&transform());
    StartRoutine("WaitPlayAni", WaitPlayAni());
}

pl::Routine SkinItem::WaitPlayAni() {
    pl::Tweens::Scale(transform(), kClickScale, kClickTime);
    // Starting the tween does not wait for it, so the routine waits the same 0.15 s before
    // shrinking back.
    co_await pl::Wait(kClickTime);
    pl::Tweens::Scale(transform(), kRestScale, kRestTime);
}

void SkinItem::OnClickItem() {
    if (SkinPanel* panel = skinPanel.Get()) panel->OnClickSkinItem(this);
}

}  // namespace plumbline
