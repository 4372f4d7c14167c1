/*
 * Runs the house-building scene, from restoring saved progress to animating the next piece. Start
 * rebuilds the piece list and shows what is already built, Update sways the camera, and Upgrade
 * starts the routine that plays one step. currentLevelNum ties these together: it is both the
 * number of built pieces and the index of the next one. The routine holds the sway off through
 * isNeedRotateCamera and ends with an event that tells listeners to read the new price.
 */
#include "home/BuildManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/PlayerPrefs.h"
#include "core/UIManager.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "time/Time.h"
#include "tween/Tweens.h"

namespace plumbline {

namespace {
constexpr float kHalfTurn = 180.f;
constexpr float kFullTurn = 360.f;
}  // namespace

void BuildManager::Describe(pl::Reflect& r) {
    r.Field("item_house_outParent", item_house_outParent);
    r.Field("item_house_inParent", item_house_inParent);
    r.Field("camera_main_trans", camera_main_trans);
    r.Field("camera_out_trans", camera_out_trans);
    r.Field("camera_in_trans", camera_in_trans);
    r.Field("unlockConditionList", unlockConditionList);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("carTrans", carTrans);
    r.Field("angLimt", angLimt);
    r.Method("Upgrade", &BuildManager::Upgrade);
}

void BuildManager::Start() {
    if (pl::Camera* cam = pl::Camera::main()) currentCameraTrans.Reset(&cam->transform());
    // A negative stored value counts as nothing built.
    currentLevelNum = std::max(0, PlayerPrefs::GetInt(kLevelUpgradeKey, 0));
    itemTransList.clear();
    outCount = item_house_outParent ? item_house_outParent->childCount() : 0;
    inCount = item_house_inParent ? item_house_inParent->childCount() : 0;
    // Outside pieces go in first, so a list index equals a step number: with 6 outside pieces,
    // index 6 is the first inside one.
    for (pl::Transform* parent : {item_house_outParent.Get(), item_house_inParent.Get()})
        if (parent)
            for (pl::Transform* piece : parent->children()) itemTransList.emplace_back(piece);
    for (int i = 0; i < static_cast<int>(itemTransList.size()); ++i)
        if (pl::Transform* piece = itemTransList[static_cast<size_t>(i)].Get())
            piece->gameObject().SetActive(i < currentLevelNum);
    if (currentLevelNum >= outCount) isEnterUpgradeHouse_in_State = true;
    // Comes last because activating the panel runs its OnEnable, which asks for the next price and
    // so needs the counts and the level set above.
    if (UIManager* ui = UIManager::Instance()) ui->ShowHidePanel(kPanelName, true, UIManager::kTweenStateDefault);
}

void BuildManager::Update() {
    if (!isNeedRotateCamera || !currentCameraTrans) return;
    pl::Transform& cam = *currentCameraTrans;
    const pl::Vec3 pivot = carTrans ? carTrans->position() : pl::Vec3(0);
    // The turn scales with frame time: 60 degrees per second over a 0.02 s frame gives 1.2
    // degrees.
    const pl::Quat turn = glm::angleAxis(glm::radians(rotateSpeed * pl::Time::deltaTime()), pl::Vec3(0, 1, 0));
    cam.SetPositionAndRotation(pivot + turn * (cam.position() - pivot), turn * cam.rotation());
    const float y = cam.localEulerAngles().y;
    // Yaw is read as 0 to 360, so with a limit of 40 the two edges are 40 and 320. The sign is set
    // by the side the camera is on, not flipped, so several frames past an edge keep turning it
    // back.
    if (y < kHalfTurn && y > angLimt) rotateSpeed = -std::abs(rotateSpeed);
    if (y > kHalfTurn && y < kFullTurn - angLimt) rotateSpeed = std::abs(rotateSpeed);
}

int BuildManager::GetUnLockCoinNum() const {
    const int n = currentLevelNum;
    if (n >= TotalCount()) return kAllBuilt;
    if (unlockConditionList.empty()) return 0;
    // Steps past the end of the list repeat its last price, returned before the coin check below.
    if (n >= static_cast<int>(unlockConditionList.size())) return unlockConditionList.back();
    const int price = unlockConditionList[static_cast<size_t>(n)];
    // The first step keeps its coin price even when the player has too few coins.
    if (n == 0) return price;
    GameData* data = GameData::Instance();
    const int coins = data ? data->CoinAllNum() : 0;
    // With 80 coins and a price of 100 the step is offered for a video; with exactly 100 it costs
    // coins.
    return coins < price ? kPayByVideo : price;
}

void BuildManager::Upgrade() {
    if (Upgrading() || currentLevelNum >= TotalCount()) return;
    // The name must match the one Upgrading() asks for, or a second show could start over a
    // running one.
    StartRoutine("WaitActUpgradeProcess", WaitActUpgradeProcess());
}

void BuildManager::TriUpgradeEvent(UpgradeEventType type) { UpgrageEvent.Invoke(type); }

void BuildManager::FlyCamera(pl::Transform* pose, float time) {
    if (!pose || !currentCameraTrans) return;
    pl::Tweens::Move(*currentCameraTrans, pose->position(), time);
    pl::Tweens::Rotate(*currentCameraTrans, pose->eulerAngles(), time);
}

pl::Routine BuildManager::WaitActUpgradeProcess() {
    // Stops the sway in Update, which would otherwise move the camera against the flight tweens.
    isNeedRotateCamera = false;
    // Kept because currentLevelNum goes up during the show while the piece stays the same.
    const int n = currentLevelNum;
    pl::Transform* piece = n < static_cast<int>(itemTransList.size()) ? itemTransList[static_cast<size_t>(n)].Get() : nullptr;
    const bool inside = isEnterUpgradeHouse_in_State;
    const float t = inside ? kInsideFlight : kOutsideFlight;
    FlyCamera(inside ? camera_in_trans.Get() : camera_out_trans.Get(), t);
    co_await pl::Wait(t);
    // The effect is taken to be the piece's last child, so the order of children matters.
    const auto showEffect = [](pl::Transform* p) {
        if (p && p->childCount() > 0) p->GetChild(p->childCount() - 1)->gameObject().SetActive(true);
    };
    if (inside) {
        if (piece && currentCameraTrans) {
            pl::Transform& cam = *currentCameraTrans;
            const pl::Vec3 v = piece->position() - cam.position();
            const pl::Vec3 f = cam.forward();
            // A zero vector cannot be normalized, so a camera standing exactly at the piece does
            // not turn.
            if (glm::length(v) > 0.f) {
                const pl::Vec3 c = glm::cross(f, v);
                const float cy = glm::length(c) > 0.f ? glm::normalize(c).y : 0.f;
                // Rounding can push the dot product just past 1, where acos gives NaN; hence the
                // clamp.
                const float a = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(f), glm::normalize(v)), -1.f, 1.f)));
                const pl::Vec3 e = cam.eulerAngles();
                // The y of the cross product gives the turn its side and weight. Facing +z with
                // the piece at +x, cy is 1 and the angle 90, so yaw grows by 90; a piece straight
                // above gives cy 0 and no turn.
                pl::Tweens::Rotate(cam, {e.x, e.y + cy * a, e.z}, kTurnTime);
            }
        }
        co_await pl::Wait(kTurnTime);
        showEffect(piece);
        co_await pl::Wait(kEffectWait);
        if (piece) piece->gameObject().SetActive(true);
        ++currentLevelNum;
        PlayerPrefs::SetInt(kLevelUpgradeKey, currentLevelNum);
        co_await pl::Wait(kEffectWait);
    } else {
        const pl::Vec3 place = piece ? piece->position() : pl::Vec3(0);
        // The piece is lifted by kDropHeight before it is activated, then falls back to its own
        // place.
        if (piece) piece->SetPosition(place + pl::Vec3(0, kDropHeight, 0));
        co_await pl::Wait(kDropWait);
        if (piece) {
            piece->gameObject().SetActive(true);
            pl::Tweens::Move(*piece, place, kDropTime);
        }
        ++currentLevelNum;
        // The last outside piece switches the next step to the inside flight and show.
        if (currentLevelNum >= outCount) isEnterUpgradeHouse_in_State = true;
        PlayerPrefs::SetInt(kLevelUpgradeKey, currentLevelNum);
        co_await pl::Wait(kDropTime);
        showEffect(piece);
        co_await pl::Wait(kEffectWait);
    }
    FlyCamera(camera_main_trans.Get(), t);
    co_await pl::Wait(kBackWait);
    // Sent after the level has gone up, so a listener asking for the price gets that of the
    // following step.
    TriUpgradeEvent(UpgradeEventType::CompleteUpgrade);
    isNeedRotateCamera = true;
}

}  // namespace plumbline
