/*
 * Controls the claw machine: it fills the box with balls, moves the carriage while the stick is
 * held, and plays a grab as a timed routine. SetGameState announces each change, which the input
 * and the console's use depend on. OnClickBtn enters PutDown and starts WaitPlayWWJProcess, which
 * reads the lit ball from CheckWWJ. A miss raises the console and returns to OptionFloor; a catch
 * carries the ball to the drop point and ends in Success, after which GetBallType tells what was
 * won.
 */
#include "claw/WWJManager.h"

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "base/Random.h"
#include "claw/CheckWWJ.h"
#include "claw/WWJBall.h"
#include "level/components/OptionFloor.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "presentation/AudioManager.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "time/Time.h"
#include "tween/Tweens.h"

namespace plumbline {

namespace {

constexpr pl::Vec3 kUp{0.f, 1.f, 0.f};
// Closed pose of fingers 0 to 3 (Euler degrees); open is identity.
constexpr pl::Vec3 kFingerClosed[WWJManager::kFingerCount] = {
    {0.f, 0.f, WWJManager::kFingerAngle},
    {WWJManager::kFingerAngle, 0.f, 0.f},
    {0.f, 0.f, -WWJManager::kFingerAngle},
    {-WWJManager::kFingerAngle, 0.f, 0.f},
};

}  // namespace

void WWJManager::Describe(pl::Reflect& r) {
    r.Field("rotate_diao_para", rotate_diao_para);
    r.Field("length_diao_para", length_diao_para);
    r.Field("isUpdateHandRotateOrLength", isUpdateHandRotateOrLength);
    r.Field("trans_point_start", trans_point_start);
    r.Field("trans_point_start_another", trans_point_start_another);
    r.Field("trans_wwj_tarPos", trans_wwj_tarPos);
    r.Field("trans_moveTrans", trans_moveTrans);
    r.Field("moveSpeed", moveSpeed);
    r.Field("trans_ballTargetPoint", trans_ballTargetPoint);
    r.Field("checkWWJ_Instace", checkWWJ_Instace);
    r.Field("trans_camera_0", trans_camera_0);
    r.Field("trans_camera_1", trans_camera_1);
    r.Field("commonBallList", commonBallList);
    r.Field("tans_perfectBall", tans_perfectBall);
    r.Field("trans_giftBox", trans_giftBox);
    r.Field("bornBallNum", bornBallNum);
    r.Field("option_beifen", option_beifen);
    r.Field("trans_obstacle", trans_obstacle);
    r.Method("OnClickBtn", &WWJManager::OnClickBtn);
    r.Method("OnReleaseBtn", &WWJManager::OnReleaseBtn);
    r.Method("changeSkin", &WWJManager::changeSkin);
    r.Method("Born2Ball", &WWJManager::Born2Ball);
    r.Method("SuitScreen", &WWJManager::SuitScreen);
}

// The state is stored before the event goes out, so a handler that asks for GameState already gets
// the new one.
void WWJManager::SetGameState(StateType state) {
    _stateType = state;
    GameStateChangeEvent.Invoke(state);
}

// ---- start-up ----

void WWJManager::Start() {
    // Spawned balls share the gift box template's parent; without that template BornCopy has
    // nowhere to put them.
    if (pl::Transform* gift = trans_giftBox.Get()) ballBornStartTrans.Reset(gift->parent());
    _audioManager.Reset(AudioManager::Instance());
    // The corner points' axes are crossed with the bounds' names.
    if (trans_point_start && trans_point_start_another) {
        // The first point must have the smaller z and the larger x. With a at x 2, z -1 and b at x
        // -2, z 1, StepCarriage keeps z between -1 and 1 and x between -2 and 2.
        const pl::Vec3 a = trans_point_start->position();
        const pl::Vec3 b = trans_point_start_another->position();
        x_min = a.z;
        x_max = b.z;
        z_min = a.x;
        z_max = b.x;
    } else {
        pl::log::Warn("WWJManager: the carriage's corner points are not set");
    }
    // A zone assigned in data wins over the singleton.
    if (!checkWWJ_Instace) checkWWJ_Instace.Reset(CheckWWJ::Instance());
    SuitScreen();
    StartRoutine("WaitBornBall", WaitBornBall());
    changeSkin(false);
    StartRoutine("WaitHideInitObstacle", WaitHideInitObstacle());
    // The zone stays off until UpDownOptionFloor raises the console, so balls dropping in at the
    // start do not light up.
    if (CheckWWJ* zone = checkWWJ_Instace.Get()) zone->CheckControll(false);
}

// Slides the camera from the first marker towards the second in proportion to how much taller the
// screen is than kBaseScreenRatio. At half of kCameraRatioSpan above it the camera sits midway, at
// the full span on the second marker, and beyond that it goes past it. Screens at or below the
// base ratio leave the camera alone.
void WWJManager::SuitScreen() {
    pl::Camera* cam = pl::Camera::main();
    if (!cam || !trans_camera_0 || !trans_camera_1 || pl::Screen::width() <= 0) return;
    const float ratio = static_cast<float>(pl::Screen::height()) / static_cast<float>(pl::Screen::width());
    if (ratio <= kBaseScreenRatio) return;
    const pl::Vec3 p0 = trans_camera_0->position();
    const pl::Vec3 p1 = trans_camera_1->position();
    cam->transform().SetPosition(p0 + (ratio - kBaseScreenRatio) * (p1 - p0) / kCameraRatioSpan);
}

// Drops bornBallNum copies of randomly picked templates at random spots around the parent, with a
// random pause after each. An empty template list still spends the pauses but creates nothing.
pl::Routine WWJManager::WaitBornBall() {
    for (int i = 0; i < bornBallNum; ++i) {
        if (!commonBallList.empty()) {
            const int pick = pl::Random::Range(0, static_cast<int>(commonBallList.size()));
            const pl::Vec3 local(pl::Random::Range(-kBornSpread, kBornSpread), 0.f,
                                 pl::Random::Range(-kBornSpread, kBornSpread));
            BornCopy(commonBallList[static_cast<size_t>(pick)].Get(), local);
        }
        co_await pl::Wait(pl::Random::Range(kBornMinWait, kBornMaxWait));
    }
    co_await pl::Wait(kBornEndWait);
}

pl::Routine WWJManager::WaitHideInitObstacle() {
    co_await pl::Wait(kHideObstacleWait);
    if (pl::Transform* obstacle = trans_obstacle.Get()) obstacle->gameObject().SetActive(false);
}

// Returns null, with a warning, if the template or the parent is missing. The copy is activated
// explicitly, so a template may be kept inactive in the scene.
pl::GameObject* WWJManager::BornCopy(pl::Transform* original, const pl::Vec3& localPosition) {
    pl::Transform* parent = ballBornStartTrans.Get();
    if (!original || !parent) {
        pl::log::Warn("WWJManager: a ball template or the balls' parent is missing");
        return nullptr;
    }
    pl::GameObject* copy = world().Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    copy->SetActive(true);
    copy->transform().SetLocalPosition(localPosition);
    return copy;
}

// Adds one perfect ball and one gift box when a skin can be won, otherwise two perfect balls. Each
// copy takes its template's local position.
void WWJManager::Born2Ball(bool canHaveSkin) {
    pl::Transform* perfect = tans_perfectBall.Get();
    pl::Transform* second = canHaveSkin ? trans_giftBox.Get() : perfect;
    if (perfect) BornCopy(perfect, perfect->localPosition());
    if (second) BornCopy(second, second->localPosition());
}

// Reads the ball recorded when the fingers closed, so the answer is kPrizeNone until a first
// catch. The default branch covers the gift box.
int WWJManager::GetBallType() const {
    const WWJBall* ball = currentBall_.Get();
    if (!ball) return kPrizeNone;
    switch (ball->curentBallType) {
        case BallType::Perfect: return kPrizePerfect;
        case BallType::Common_red: return kPrizeRed;
        case BallType::Common_yellow: return kPrizeYellow;
        case BallType::Common_blue: return kPrizeBlue;
        default: return kPrizeGift;
    }
}

// ---- steering ----

void WWJManager::CalculateOptionRopeChangePara_Kunagzi_JiaZi_DiaoCar(float roateValue, float lengValue) {
    // Only stores the values; Update applies them for as long as isUpdateHandRotateOrLength is
    // set, so a stick held still keeps the carriage moving.
    rotate_diao_para = roateValue;
    length_diao_para = lengValue;
}

void WWJManager::SetCurrentOptionSelectState(bool isNeedUpdateLengthByOption, pl::Transform*) {
    isUpdateHandRotateOrLength = isNeedUpdateLengthByOption;
}

void WWJManager::Update() {
    if (isUpdateHandRotateOrLength) StepCarriage(pl::Time::deltaTime());
}

void WWJManager::StepCarriage(float dt) {
    pl::Transform* carriage = trans_moveTrans.Get();
    if (!carriage) return;
    const pl::Vec3 p = carriage->position();
    carriage->SetPosition({p.x - length_diao_para * moveSpeed * dt, p.y, p.z + rotate_diao_para * moveSpeed * dt});
    // Tested on the position before the step, so an edge is passed by one step at most and the
    // next frame puts the carriage back on it.
    if (p.z < x_min) carriage->SetPosition({p.x, p.y, x_min});
    if (p.z > x_max) carriage->SetPosition({p.x, p.y, x_max});
    if (p.x < z_max) carriage->SetPosition({z_max, p.y, p.z});
    if (p.x > z_min) carriage->SetPosition({z_min, p.y, p.z});
}

// ---- the console ----

pl::Transform* WWJManager::Console() const {
    OptionFloor* floor = OptionFloor::Instance();
    return floor ? &floor->transform() : nullptr;
}

// Raising also switches the zone on and announces OptionFloor, even if the console has no floor to
// move. Lowering only moves the floor, relative to where it is, and leaves the state to the
// caller.
void WWJManager::UpDownOptionFloor(bool isUp, bool isNeedTween, pl::Transform* trans) {
    pl::Transform* floor = trans ? trans->GetChild(OptionFloor::kFloorChild) : nullptr;
    if (isUp) {
        if (CheckWWJ* zone = checkWWJ_Instace.Get()) zone->CheckControll(true);
        SetGameState(StateType::OptionFloor);
        if (floor) pl::Tweens::LocalMove(*floor, pl::Vec3(0.f), kFloorTweenTime);
        // The risen console is picked through its own camera.
        if (auto* console = trans ? trans->gameObject().GetComponent<OptionFloor>() : nullptr) console->SetCamera();
        return;
    }
    if (!floor) return;
    if (isNeedTween) {
        pl::Tweens::BlendableMoveBy(*floor, kUp * -kFloorTweenDrop, kFloorTweenTime);
    } else {
        floor->SetLocalPosition(floor->localPosition() - kFloorInstantDrop * kUp);
    }
}

// Without a new console the skin is applied to the present one. Otherwise the present console is
// destroyed and WaitShowNewOption brings in the second one after a wait.
void WWJManager::changeSkin(bool isNeedNew) {
    if (!isNeedNew) {
        if (OptionFloor* console = OptionFloor::Instance()) console->ChangeSkinBaseId();
        return;
    }
    if (pl::Transform* console = Console()) world().Destroy(&console->gameObject());
    StartRoutine("WaitShowNewOption", WaitShowNewOption());
}

pl::Routine WWJManager::WaitShowNewOption() {
    co_await pl::Wait(kNewOptionWait);
    pl::Transform* second = option_beifen.Get();
    if (!second) {
        pl::log::Warn("WWJManager: no second console to show the new skin on");
        co_return;
    }
    // The second console is placed in its lowered position straight away, so that
    // UpDownOptionFloor can raise it like the first. The skin is applied only after another wait.
    second->gameObject().SetActive(true);
    if (pl::Transform* floor = second->GetChild(OptionFloor::kFloorChild))
        floor->SetLocalPosition(floor->localPosition() - kFloorInstantDrop * kUp);
    co_await pl::Wait(kNewOptionSkinWait);
    if (OptionFloor* console = OptionFloor::Instance()) console->ChangeSkinBaseId();
}

void WWJManager::OnReleaseBtn() {
    if (OptionFloor* console = OptionFloor::Instance()) console->PlayBtnUpDown(true);
}

// ---- the grab ----

void WWJManager::OnClickBtn() {
    if (AudioManager* audio = _audioManager.Get()) {
        audio->PlaySoundEffect_Coomon(SoundEffects::ClickBtn, kClickVolume);
        audio->PlayShake(HapticTypes::LightImpact);
    }
    // PutDown goes out first, which takes the input away from the stick before the claw starts to
    // move.
    SetGameState(StateType::PutDown);
    StartRoutine("WaitPlayWWJProcess", WaitPlayWWJProcess());
    UpDownOptionFloor(false, true, Console());
}

// The head is found as the parent of the grip point; its children 0 to 3 are the fingers, so their
// order must match kFingerClosed.
pl::Transform* WWJManager::ClawHead() const {
    pl::Transform* grip = trans_ballTargetPoint.Get();
    return grip ? grip->parent() : nullptr;
}

// A kinematic body ignores forces, so physics does not pull at the head while tweens are placing
// it.
void WWJManager::SetClawKinematic(bool kinematic) {
    pl::Transform* head = ClawHead();
    if (auto* rb = head ? head->gameObject().GetComponent<pl::Rigidbody>() : nullptr) rb->SetIsKinematic(kinematic);
}

// Only starts the tweens and returns; the caller has to wait kFingerCloseTime or kFingerOpenTime
// itself. A missing finger is skipped.
void WWJManager::CloseFingers(bool close) {
    pl::Transform* head = ClawHead();
    if (!head) return;
    for (int i = 0; i < kFingerCount; ++i)
        if (pl::Transform* finger = head->GetChild(i))
            pl::Tweens::LocalRotate(*finger, close ? kFingerClosed[i] : pl::Vec3(0.f),
                                    close ? kFingerCloseTime : kFingerOpenTime);
}

pl::Routine WWJManager::WaitPlayWWJProcess() {
    CheckWWJ* zone = checkWWJ_Instace.Get();
    // The target has to be read before CheckControll(false) runs below, because that call clears
    // the zone's current ball.
    pl::Collider* target = zone ? zone->CurrentCollider() : nullptr;
    pl::Transform* head = ClawHead();
    pl::Transform* carriage = trans_moveTrans.Get();
    pl::Transform* grip = trans_ballTargetPoint.Get();
    if (!head || !carriage || !grip) {
        pl::log::Warn("WWJManager: the claw is not set up; no grab");
        co_return;
    }
    // The scene can change during a wait, so the routine goes on through these references and
    // tests them before using them again.
    pl::Ref<pl::Transform> headRef(head), carriageRef(carriage);
    const auto alive = [&] { return headRef && carriageRef; };

    if (!target) {
        // A miss: dip, close, rise, open, and the console comes back.
        if (zone) zone->CheckControll(false);
        // Head and carriage get the same offset, which keeps the claw at its usual distance below
        // the carriage.
        pl::Tweens::Move(*head, head->position() - kMissDip * kUp, kAniTime);
        pl::Tweens::Move(*carriage, carriage->position() - kMissDip * kUp, kAniTime);
        SetClawKinematic(true);
        co_await pl::Wait(kAniTime);
        CloseFingers(true);
        co_await pl::Wait(kFingerCloseTime);
        if (!alive()) co_return;
        pl::Tweens::Move(*headRef, headRef->position() + kMissDip * kUp, kAniTime);
        pl::Tweens::Move(*carriageRef, carriageRef->position() + kMissDip * kUp, kAniTime);
        co_await pl::Wait(kAniTime);
        // The head goes back to physics once the tweens have brought it up again.
        SetClawKinematic(false);
        CloseFingers(false);
        co_await pl::Wait(kFingerOpenTime);
        // Raising the console switches the zone back on and returns to OptionFloor.
        UpDownOptionFloor(true, true, Console());
        co_return;
    }

    pl::Transform* ballTrans = &target->transform();
    pl::Ref<pl::Transform> ballRef(ballTrans);
    if (OptionFloor* console = OptionFloor::Instance()) console->PlayBtnUpDown(false);
    zone->CheckControll(false);
    const pl::Vec3 ball = ballTrans->position();
    // The height the claw has to descend, used again for the way up. With the grip at 3.0 and the
    // ball at 1.2, h is 1.8.
    const float h = grip->position().y - ball.y;
    // Adds the head's offset from the grip, so that the grip and not the head ends on the ball.
    // With the head at 3.5 and the grip at 3.0, a ball at 1.2 sends the head to 1.7.
    pl::Tweens::Move(*head, ball + head->position() - grip->position(), kAniTime);
    const pl::Vec3 c = carriage->position();
    pl::Tweens::Move(*carriage, {ball.x, c.y - h, ball.z}, kAniTime);
    SetClawKinematic(true);
    // Without its body the ball neither falls nor gets pushed while it is carried; a new body is
    // added when it is let go.
    if (auto* rb = ballTrans->gameObject().GetComponent<pl::Rigidbody>()) world().Destroy(rb);
    co_await pl::Wait(kAniTime);

    if (!alive() || !ballRef) co_return;
    // As a child of the head the ball follows the lift and the trip to the drop point without
    // tweens of its own.
    ballRef->SetParent(headRef.Get());
    CloseFingers(true);
    co_await pl::Wait(kFingerCloseTime);

    if (!alive() || !ballRef) co_return;
    if (auto* caught = ballRef->gameObject().GetComponent<WWJBall>()) {
        // Switching the zone off forgot the ball but left its outline on, so it is cleared here.
        caught->SetOutLine(false);
        currentBall_.Reset(caught);
        caught->HidePop();
    }
    // Undoes the descent: the carriage returns to its old height, now above the place where the
    // ball lay.
    pl::Tweens::Move(*headRef, headRef->position() + h * kUp, kAniTime);
    pl::Tweens::Move(*carriageRef, carriageRef->position() + h * kUp, kAniTime);
    co_await pl::Wait(kAniTime);

    if (!alive()) co_return;
    // From here only the carriage is tweened and the head is left to physics.
    SetClawKinematic(false);
    float d = 0.f;
    if (pl::Transform* drop = trans_wwj_tarPos.Get()) {
        // Dividing by the speed keeps the trip's pace the same from anywhere: a distance of 3 at a
        // speed of 2 would take 1.5 s. With no drop point d stays 0 and the claw opens where it
        // is.
        d = glm::distance(carriageRef->position(), drop->position()) / kDropSpeed;
        pl::Tweens::Move(*carriageRef, drop->position(), d);
    }
    co_await pl::Wait(d + kAniTime);

    CloseFingers(false);
    co_await pl::Wait(kFingerOpenTime);

    if (ballRef) {
        // Let go of the claw first, so the ball falls on its own.
        ballRef->SetParent(ballBornStartTrans.Get());
        ballRef->gameObject().AddComponent<pl::Rigidbody>();
    }
    co_await pl::Wait(kFallWait);
    // Announced after the fall, so listeners hear of the prize once the ball has had kFallWait to
    // drop.
    SetGameState(StateType::Success);
}

}  // namespace plumbline
