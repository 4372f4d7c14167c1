/*
 * Drives a skin purchase as a small state machine that queues taps on the shared PlayBot.
 * LevelFrame opens the visit from a level, OnSceneChanged resets the steps, and SkinSceneFrame
 * moves from Choose through Buy to Leave and Gone. stepTime_ paces the taps and restarts with each
 * one, while sceneTime_ limits the whole stay. The taps only play out if the bot's Tick runs as
 * well.
 */
#include "level/SkinSpender.h"

#include <charconv>
#include <climits>

#include "core/GameData.h"
#include "meta/SkinDataManager.h"
#include "meta/SkinItem.h"
#include "meta/SkinPanel.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "tween/Tweens.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {

bool Shown(pl::Transform* t) { return t && t->gameObject().activeInHierarchy(); }

// The number a text shows, or nothing.
std::optional<int> NumberOn(const pl::Text* text) {
    // The whole text must be a number: "120" gives 120, while "1,200" or an empty text gives
    // nothing.
    if (!text) return std::nullopt;
    int n = 0;
    const std::string& s = text->text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

const std::string& SpriteOf(pl::Transform* t) {
    static const std::string none;
    pl::UiImage* image = t ? t->gameObject().GetComponent<pl::UiImage>() : nullptr;
    return image && image->sprite ? image->sprite->name : none;
}

}  // namespace

// Ownership is looked up by skin id. An id past the end of a list that has entries counts as
// locked, and a price equal to the stored coins counts as affordable.
bool SkinSpender::LockedSkinAffordable() {
    GameData* data = GameData::Instance();
    if (!data) return false;
    const std::vector<int>& owned = data->Cloth_lock_list();
    for (const auto& [id, row] : SkinDataManager::Instance().AllSkinData()) {
        // Before the ownership list is first read, a player owns only the worn skin.
        const bool has = static_cast<size_t>(id) < owned.size() ? owned[static_cast<size_t>(id)] == SkinItem::kOwned
                                                                 : owned.empty() && id == data->CurrentClothId();
        if (!has && row.UnlockDiamondNum() <= data->CoinAllNum()) return true;
    }
    return false;
}

// Returns true while the visit is pending as well as on the frame that queues the tap, and false
// when there is nothing to visit. A visit that is not affordable stays due.
bool SkinSpender::LevelFrame(pl::World& world, float dt) {
    if (!visitDue_) return false;
    pl::GameObject* go = world.Find(kSkinButton);
    pl::Transform* button = go ? &go->transform() : nullptr;
    pl::UiImage* image = go ? go->GetComponent<pl::UiImage>() : nullptr;
    // Level 1 draws no skin button.
    if (!Shown(button) || !image || !image->enabled() || !LockedSkinAffordable()) return false;
    // The button slides in with the title; the finger waits for it to stop.
    if (!finger_.Idle() || pl::Tweens::IsTweening(button)) {
        // The reaction time counts from the moment the button rests and the finger is free, so any
        // movement starts it again.
        stepTime_ = 0.f;
        return true;
    }
    stepTime_ += dt;
    if (stepTime_ < kReactSeconds) return true;
    finger_.Tap(PlayBot::PointOfUi(button));
    visitDue_ = false;
    return true;
}

// Clears the state of one visit only; visitDue_ and the purchase count carry over between scenes.
void SkinSpender::OnSceneChanged(const std::string&) {
    step_ = Step::Choose;
    stepTime_ = sceneTime_ = 0.f;
    chosen_ = -1;
    chosenPrice_ = 0;
}

// A false result means nothing was queued, so callers stay in their step and try again next frame.
bool SkinSpender::TapWhenReady(pl::Transform* t) {
    if (!Shown(t) || !finger_.Idle() || stepTime_ < kReactSeconds) return false;
    finger_.Tap(PlayBot::PointOfUi(t));
    stepTime_ = 0.f;
    return true;
}

void SkinSpender::SkinSceneFrame(pl::World& world, float dt) {
    sceneTime_ += dt;
    stepTime_ += dt;
    pl::GameObject* go = world.Find(kPanel);
    SkinPanel* panel = go ? go->GetComponent<SkinPanel>() : nullptr;
    // Gone stops here, before the time limit below could set Leave again and tap the back button
    // twice.
    if (!panel || step_ == Step::Gone) return;
    if (sceneTime_ > kGiveUpSeconds) step_ = Step::Leave;
    switch (step_) {
    case Step::Choose: {
        // A look at the tiles first.
        if (stepTime_ < kReactSeconds) break;
        const std::optional<int> coins = NumberOn(panel->text_coinAllNum.Get());
        SkinItem* cheapest = nullptr;
        int price = INT_MAX;
        for (const pl::Ref<SkinItem>& ref : panel->skinItemList) {
            SkinItem* item = ref.Get();
            if (!item || !Shown(&item->transform()) || !Shown(item->trans_lockMask.Get())) continue;
            const std::optional<int> p = NumberOn(item->text_unlockNum.Get());
            // The strict comparison keeps the first of equally priced tiles. With 500 coins and
            // prices 300, 200 and 800, the tile at 200 is chosen. An unreadable price or coin
            // count rules a tile out.
            if (p && coins && *p <= *coins && *p < price) {
                cheapest = item;
                price = *p;
            }
        }
        if (!cheapest) {
            step_ = Step::Leave;
            break;
        }
        if (TapWhenReady(&cheapest->transform())) {
            chosen_ = cheapest->ItemIndex();
            chosenPrice_ = price;
            step_ = Step::Buy;
        }
        break;
    }
    case Step::Buy: {
        SkinItem* item = panel->Item(chosen_);
        if (!item) {
            step_ = Step::Leave;
        } else if (!Shown(item->trans_lockMask.Get())) {
            ++bought_;
            const std::optional<int> coins = NumberOn(panel->text_coinAllNum.Get());
            std::fprintf(out_, "skin=%d price=%d coins=%d\n", chosen_, chosenPrice_, coins.value_or(-1));
            std::fflush(out_);
            // The button counts as blue when it shows the same sprite name as im_blue. The empty
            // check keeps two missing sprites from passing as a match.
            step_ = Step::Leave;
        } else if (Shown(item->trans_select.Get()) && panel->im_blue && !SpriteOf(panel->btn_videoTrans.Get()).empty() &&
                   SpriteOf(panel->btn_videoTrans.Get()) == SpriteOf(&panel->im_blue->transform())) {
            // stepTime_ restarted with the last tap, so the look lasts 0.8 s from then. That is
            // longer than kReactSeconds, so the pause in TapWhenReady is already over.
            if (finger_.Idle() && stepTime_ >= kLookSeconds) {
                if (shot_) shot_("preview");
                TapWhenReady(panel->btn_videoTrans.Get());
            }
        }
        break;
    }
    case Step::Leave:
        Leave(*panel);
        break;
    case Step::Gone:
        break;
    }
}

void SkinSpender::Leave(SkinPanel& panel) {
    if (TapWhenReady(panel.transform().Find(kBackButton))) step_ = Step::Gone;
}

}  // namespace plumbline
