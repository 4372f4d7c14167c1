/*
 * Shows a kind's icon and hands taps to the HomePanel found among the tile's parents, with
 * InitSkin giving the tile the index and name it carries along.
 */
#include "home/HouseItem.h"

#include "home/HomePanel.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "tween/Tweens.h"
#include "ui/UiImage.h"

namespace plumbline {

void HouseItem::Describe(pl::Reflect& r) {
    r.Field("itemIndex", itemIndex);
    r.Field("iconImage", iconImage);
    r.Field("kindsName", kindsName);
    r.Method("OnClickBtn", &HouseItem::OnClickBtn);
}

void HouseItem::InitSkin(int index, std::shared_ptr<pl::Sprite> sprite, const std::string& name) {
    itemIndex = index;
    kindsName = name;
    // Without a sprite the icon keeps its picture, but the index and name above are still taken
    // over.
    if (iconImage && sprite) iconImage->SetSprite(std::move(sprite), name);
}

void HouseItem::BtnShowStateControl(bool chosen) {
    if (iconImage) iconImage->color = chosen ? kChosenColor : kPlainColor;
}

void HouseItem::PlayClickAni() {
    pl::Transform& t = transform();
    // A pop still running is stopped first, or two sequences would drive the same scale.
    pl::Tweens::KillTweensOf(&t);
    pl::Tweens::Sequence()
        .Append(pl::Tweens::Scale(t, kPopScale, kPopTime))
        .Append(pl::Tweens::Scale(t, 1.f, kPopBackTime));
}

void HouseItem::OnClickBtn() {
    if (HomePanel* panel = gameObject().GetComponentInParent<HomePanel>()) panel->OnClickItem_HouseItem(*this);
}

}  // namespace plumbline
