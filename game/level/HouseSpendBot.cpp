/*
 * Plays the home and building scenes automatically by tapping their buttons, spending coins until
 * nothing more can be bought. OnScene stores the scene and restarts the progress through it; Frame
 * then waits for the pause to run out and the finger to be idle before passing control to
 * HomeFrame or BuildFrame. Every tap goes through Tap, which starts a new pause, so the interface
 * can react before the next decision. HomeFrame works through the kinds of house items and then
 * opens the building scene, where BuildFrame buys steps and finally goes back.
 */
#include "level/HouseSpendBot.h"

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "core/GameData.h"
#include "home/BuildManager.h"
#include "home/BuildPanel.h"
#include "home/HomePanel.h"
#include "home/HouseItem.h"
#include "home/HouseStyleItem.h"
#include "home/HouseStyleData.h"
#include "level/PlayBot.h"
#include "level/components/MainPanel.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace plumbline {

namespace {
constexpr const char* kHomeScene = "Game_1";
constexpr const char* kBuildScene = HomePanel::kDefaultBuildScene;
constexpr const char* kHomeBuildButton = "Canvas/HomePanel/BuildBtn";
constexpr const char* kBuildBackButton = "Canvas/BuildPanel/BackBtn";
// How close to its resting place the sliding home button must be.
constexpr float kInPlace = 1.f;

// A button scaled down to nothing is still active, so the scale is tested as well.
bool Shown(pl::Transform* t) { return t && t->gameObject().activeInHierarchy() && t->lossyScale().x > 0.f; }

// Without game data the balance counts as 0.
int Coins() {
    GameData* data = GameData::Instance();
    return data ? data->CoinAllNum() : 0;
}
}  // namespace

// Needs a level that has the home scene, enough coins, and a level other than lastShopLevel_,
// which prevents a second trip at the same level.
bool HouseSpendBot::WantsToShop(int level, int coins) const {
    return level >= kFirstLevelWithHome && level != lastShopLevel_ && coins >= kMinCoinsToShop;
}

pl::Transform* HouseSpendBot::HomeButtonReady(pl::World& world) {
    MainPanel* panel = world.FindObjectOfType<MainPanel>();
    pl::Transform* button = panel ? panel->homeBtnTrans.Get() : nullptr;
    // While the button slides, a tap could miss it. An offset of 0.6 from its resting place is
    // accepted; one of 3 returns null, so the caller has to ask again.
    if (!Shown(button) || glm::length(button->localPosition() - panel->LocalPosHomeBtn()) > kInPlace) return nullptr;
    return button;
}

bool HouseSpendBot::Plays(const std::string& scene) { return scene == kHomeScene || scene == kBuildScene; }

void HouseSpendBot::OnScene(const std::string& scene) {
    scene_ = scene;
    wait_ = kSceneSettle;
    // The walk through the kinds starts over on every scene change.
    kind_ = 0;
    kindOpened_ = false;
}

void HouseSpendBot::Tap(PlayBot& finger, pl::Transform* t) {
    finger.Tap(PlayBot::PointOfUi(t));
    wait_ = kTapGap;
}

void HouseSpendBot::Frame(pl::World& world, PlayBot& finger, float dt) {
    // The pause runs down even while the finger is busy, so it counts from the tap request and not
    // from the end of the touch.
    wait_ -= dt;
    if (wait_ > 0.f || !finger.Idle()) return;
    if (scene_ == kHomeScene) HomeFrame(world, finger);
    else if (scene_ == kBuildScene) BuildFrame(world, finger);
}

void HouseSpendBot::HomeFrame(pl::World& world, PlayBot& finger) {
    HomePanel* panel = world.FindObjectOfType<HomePanel>();
    if (!panel) return;
    if (kind_ < panel->houseItemList.size()) {
        HouseItem* tile = panel->houseItemList[kind_].Get();
        if (!kindOpened_) {
            // Set before the tap, so each kind's tile is tapped at most once even if the selection
            // does not change. If the kind is already selected, the search goes on in the same
            // frame.
            kindOpened_ = true;
            if (tile && panel->currentSelectHouseItemID != tile->ItemIndex()) {
                Tap(finger, &tile->transform());
                return;
            }
        }
        // The cheapest locked coin style this player can pay for, else a video style whose video is ready.
        HouseStyleItem *best = nullptr, *video = nullptr;
        // With 250 coins and prices 300, 100 and 200, the 100 style wins; at equal prices the
        // earlier one stays. Among ready video styles the last one in the list is kept.
        for (auto& ref : panel->houseStyleItemList) {
            HouseStyleItem* style = ref.Get();
            if (!style || !style->gameObject().activeSelf() || style->IsUnlocked() == HouseStyleItem::kUnlocked) continue;
            if (style->UnLockType() == HouseStyleData::kUnlockByVideo && Shown(style->vedioIconTrans.Get())) video = style;
            if (style->UnLockType() != HouseStyleData::kUnlockByCoins || style->PriceNum() > Coins()) continue;
            if (!best || style->PriceNum() < best->PriceNum()) best = style;
        }
        if (best || video) {
            HouseStyleItem* pick = best ? best : video;
            pl::log::Info("autoplay: unlocks house style {} of kind {} {}", pick->ItemIndex(),
                          panel->currentSelectHouseItemID, best ? "for " + std::to_string(best->PriceNum()) + " coins" : "by video");
            ++stylesBought_;
            // kind_ is left unchanged, so the same kind is searched again after the pause until it
            // offers nothing more.
            Tap(finger, &pick->transform());
            return;
        }
        // No tap was made, so the next kind follows on the next frame without a pause.
        ++kind_;
        kindOpened_ = false;
        return;
    }
    // Reached once all kinds are done.
    if (pl::GameObject* build = world.Find(kHomeBuildButton)) Tap(finger, &build->transform());
}

void HouseSpendBot::BuildFrame(pl::World& world, PlayBot& finger) {
    BuildManager* build = BuildManager::Instance();
    BuildPanel* panel = world.FindObjectOfType<BuildPanel>();
    if (!build || !panel) return;
    // Nothing is tapped while an upgrade runs; leaving is put off too.
    if (build->Upgrading()) return;
    pl::Transform* button = panel->ButtonGroup();
    const int price = build->GetUnLockCoinNum();
    // A negative price is never paid. That case, too few coins or a hidden button all lead to the
    // back button below.
    if (price >= 0 && price <= Coins() && Shown(button)) {
        if (button->localScale().x < 1.f) return;  // still popping back in
        pl::log::Info("autoplay: builds house step {} for {}", build->currentLevelNum, price);
        ++stepsBuilt_;
        Tap(finger, button);
        return;
    }
    if (pl::GameObject* back = world.Find(kBuildBackButton)) Tap(finger, &back->transform());
}

}  // namespace plumbline
