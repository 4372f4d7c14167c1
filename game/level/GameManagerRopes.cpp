// Level controller: rope ends follow the hand, fix to targets, and rope lengths follow the levers.
#include <algorithm>

#include "base/Log.h"
#include "level/GameManager.h"
#include "level/LevelPieceCalls.h"
#include "physics/FixedJoint.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"
#include "physics/RopeBodyLink.h"
#include "physics/RopeCursor.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "time/Time.h"
#include "tween/Tweens.h"

namespace plumbline {

// With isNeedUpdate true this grabs suckerTrans: it becomes currSucker, its rope and cursor become
// the current ones, and the end goes kinematic so the hand can place it. With false it releases
// whatever currSucker holds and ignores suckerTrans; isNeedResetCheck matters only on that path.
void GameManager::SetCurrentRopeAndSucker(bool isNeedUpdate, pl::Transform* suckerTrans, bool isNeedResetCheck) {
    if (!isAleadySetLength) {
        // Each rope's slack is taken once, on the first call, as rest length minus the straight
        // distance from the root. A rope resting at 5 with its end 4 away stores 1, and later
        // lengths are that 1 plus the new distance. A slot without a rope or an end keeps 0.
        lengthOffsetList.assign(ropeList.size(), 0.f);
        for (size_t i = 0; i < ropeList.size() && i < suckerTransList.size(); ++i)
            if (ropeList[i] && suckerTransList[i])
                lengthOffsetList[i] = ropeList[i]->restLength() - DistanceRootTo(suckerTransList[i].Get());
        isAleadySetLength = true;
    }

    if (!isNeedUpdate) {
        isNeedUpdateRopeLength = false;
        if (pl::Transform* end = currSucker.Get()) {
            // The rope link is freed on every release, but on plane levels the rigidbody stays as
            // it is.
            if (auto* link = end->gameObject().GetComponent<pl::RopeBodyLink>()) link->SetKinematicForRope(false);
            if (!isPlane)
                if (auto* body = end->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(false);
            if (isNeedResetLengthWhenReleaseSucker && isNeedResetCheck) {
                const int i = IndexOfSucker(end);
                // The flag cleared above goes up again because the rope has to keep matching the
                // end while it travels home. OnCompleteResetSucker lowers it when the tween is
                // done.
                isNeedUpdateRopeLength = true;
                // Kinematic again for the trip, so that physics does not pull against the tween.
                SetEndKinematic(end, true);
                if (i >= 0 && i < static_cast<int>(suckerPosList_init.size()))
                    pl::Tweens::Move(*end, suckerPosList_init[i], time_resetRopeLength).OnComplete([this] {
                        OnCompleteResetSucker();
                    });
            }
        }
        return;
    }

    const int i = IndexOfSucker(suckerTrans);
    // A null or unlisted transform gives -1; the length update stops, and currSucker and the
    // current rope stay as they were.
    if (i < 0) {
        isNeedUpdateRopeLength = false;
        return;
    }
    // An end that already hangs on its joint is held still while a different end is being dragged.
    // JudgeIsCompleteAllRope makes the bodies dynamic again once all ropes are fixed.
    if (pl::Transform* prev = currSucker.Get(); prev && prev != suckerTrans && prev->gameObject().GetComponent<pl::FixedJoint>())
        if (auto* body = prev->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(true);

    currSucker.Reset(suckerTrans);
    // The end may still be travelling home from an earlier release. Left running, that tween would
    // compete with the hand, and its completion would clear isNeedUpdateRopeLength in the middle
    // of the drag.
    pl::Tweens::KillTweensOf(suckerTrans);
    // The parallel lists may be shorter than the list of ends, so a missing entry becomes an empty
    // reference or a zero offset instead of an out-of-range read.
    currentRope = i < static_cast<int>(ropeList.size()) ? ropeList[i] : pl::Ref<pl::PhysicsRope>();
    currentRopeCursor = i < static_cast<int>(ropeCursorList.size()) ? ropeCursorList[i] : pl::Ref<pl::RopeCursor>();
    currentOffsetLength = i < static_cast<int>(lengthOffsetList.size()) ? lengthOffsetList[i] : 0.f;
    isNeedUpdateRopeLength = true;
    SetEndKinematic(suckerTrans, true);

    // Grabbing a fixed end undoes what AttachRopeSuckerToTargetPos did: the joint goes, the
    // finished count drops by one, and the end's wrong-target records are erased.
    if (suckerTrans->gameObject().GetComponent<pl::FixedJoint>()) {
        RemoveFixedJoint(suckerTrans);
        --currentFinishRopeNum;
        // The maps go from target index to end index, so the end has to be searched for by value.
        // Continuing from the iterator that erase returns keeps the loop valid after a removal.
        auto dropEnd = [i](std::map<int, int>& dic) {
            for (auto it = dic.begin(); it != dic.end();)
                it = it->second == i ? dic.erase(it) : std::next(it);
        };
        dropEnd(wrongSuckPosIndex_SuckDic);
        dropEnd(wrongSuckPosIndex_SuckDic_other);
    }
}

// Runs when the homeward tween ends. Without isNeedResetWithKinimicFalse the end stays kinematic
// at its starting place.
void GameManager::OnCompleteResetSucker() {
    isNeedUpdateRopeLength = false;
    if (isNeedResetWithKinimicFalse && currSucker) SetEndKinematic(currSucker.Get(), false);
}

// Snaps the held end onto the target and joins it to the car body. The target is hidden even when
// no end is held.
void GameManager::AttachRopeSuckerToTargetPos(pl::Transform* trans_suckerPos) {
    if (!trans_suckerPos) return;
    trans_suckerPos->gameObject().SetActive(false);
    if (pl::Transform* end = currSucker.Get()) {
        end->SetPositionAndRotation(trans_suckerPos->position(), trans_suckerPos->rotation());
        // The end must be dynamic for the joint to carry it along with the car; a kinematic body
        // ignores joint forces.
        SetEndKinematic(end, false);
        auto* joint = end->gameObject().GetComponent<pl::FixedJoint>();
        // A joint that is already there is reused, so the end does not collect a second one.
        if (!joint) joint = end->gameObject().AddComponent<pl::FixedJoint>();
        joint->SetConnectedBody(car_rigi.Get());
        ++currentFinishRopeNum;

        const int t = IndexOfSuckerPos(trans_suckerPos);
        const int i = IndexOfSucker(end);
        auto holds = [t](const std::vector<int>& list) { return std::find(list.begin(), list.end(), t) != list.end(); };
        // Wrong targets are remembered as target to end: end 2 on listed target 5 stores [5] = 2.
        // SetCurrentOptionSelectState later looks for the lever's index among these values.
        if (t >= 0 && holds(wrong_index_list)) wrongSuckPosIndex_SuckDic[t] = i;
        if (t >= 0 && holds(wrong_index_list_other)) wrongSuckPosIndex_SuckDic_other[t] = i;

        // Checked after the count and the wrong-target records are up to date, because the last
        // attachment can finish the stage.
        if (JudgeIsCompleteAllRope()) TriggerClickNext();
        if (AudioManager* audio = audioManager_ ? audioManager_.Get() : AudioManager::Instance()) {
            audio->PlaySoundEffect_Coomon(SoundEffects::XiShang1, kAttachVolume);
            audio->PlayShake(HapticTypes::LightImpact);
        }
    }
    // Measured after the snap, since that changed the distance. With offset 1, distance 3 and
    // adjustment -0.5 the rope rests at 3.5. The adjustment applies only here, not while following
    // the hand.
    if (currentRopeCursor && currSucker)
        currentRopeCursor->SetRestLength(currentOffsetLength + DistanceRootTo(currSucker.Get()) + ropeLegnthAdjust);
}

// More than a test: when the finished count equals the number of ropes, it also makes every end
// dynamic and calls GetOffsetInitValue. Call it only where those effects are wanted.
bool GameManager::JudgeIsCompleteAllRope() {
    if (currentFinishRopeNum != static_cast<int>(ropeList.size())) return false;
    for (auto& end : suckerTransList)
        if (end)
            if (auto* body = end->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(false);
    GetOffsetInitValue();
    return true;
}

// Switches all targets through the parent of the first one. Showing also reactivates each target,
// because attaching an end hides its target individually.
void GameManager::SuckerTargetActiveController(bool isActive) {
    if (suckerPosTransList.empty() || !suckerPosTransList[0]) return;
    if (pl::Transform* parent = suckerPosTransList[0]->parent()) parent->gameObject().SetActive(isActive);
    if (isActive)
        for (auto& t : suckerPosTransList)
            if (t) t->gameObject().SetActive(true);
}

void GameManager::SetCurrentOptionSelectState(bool isNeedUpdateLengthByOption, pl::Transform* trans_optionSelect) {
    if (!isPlane)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect_OPtion(isNeedUpdateLengthByOption);
    // These levels have no rope per lever, so the lever only switches isUpdateHandRotateOrLength
    // and no rope is selected.
    if (isKuangziOrGouZi || isPlane) {
        isUpdateHandRotateOrLength = isNeedUpdateLengthByOption;
        return;
    }
    isNeedUpdateRopeLengthByOptionSelect = isNeedUpdateLengthByOption;
    if (!isNeedUpdateLengthByOption) {
        // The lever value is zeroed on release, or a later length update would go on winding with
        // the last value.
        ropeLengthChangePara = 0;
        SetRopeEnabled(currentRope.Get(), false);
        // Letting go of the lever in time cancels the pending failure check, which is stopped by
        // the same name it was started with.
        if (isCurrentOptionWrongRope) {
            StopRoutine("WaitTimeCheckIsFailed");
            isCurrentOptionWrongRope = false;
        }
        return;
    }
    // The lever's index doubles as the rope index; an index outside ropeList cancels the length
    // update.
    const int o = LevelPieceCalls::GetOptionIndex(OptionFloorComp(), trans_optionSelect);
    if (o < 0 || o >= static_cast<int>(ropeList.size())) {
        isNeedUpdateRopeLengthByOptionSelect = false;
        return;
    }
    isStartSuccessOrFailCheck = true;
    currentRope = ropeList[o];
    currentRopeCursor = o < static_cast<int>(ropeCursorList.size()) ? ropeCursorList[o] : pl::Ref<pl::RopeCursor>();
    SetRopeEnabled(currentRope.Get(), true);
    if (!wrongSuckPosIndex_SuckDic.empty()) {
        // Set when any end hangs on a wrong target, even if this lever drives another rope. The
        // failure wait below starts only if the lever's own rope is the wrong one.
        isGoOnFailedOption = true;
        for (auto& [t, i] : wrongSuckPosIndex_SuckDic)
            if (i == o) {
                isCurrentOptionWrongRope = true;
                StartRoutine("WaitTimeCheckIsFailed", WaitTimeCheckIsFailed());
                break;
            }
    }
}

void GameManager::CalculateOptionRopeChangePara(float value) { ropeLengthChangePara = value; }

void GameManager::CalculateOptionRopeChangePara_Kunagzi_JiaZi_DiaoCar(float roateValue, float lengValue) {
    rotate_diao_para = roateValue;
    length_diao_para = lengValue;
}

// Restores the initial rope lengths and end positions. The ends become kinematic so that they stay
// where they are put.
void GameManager::ResetRopeLength() {
    for (size_t i = 0; i < ropeCursorList.size(); ++i) {
        if (ropeCursorList[i] && i < ropeLength_initList.size()) ropeCursorList[i]->SetRestLength(ropeLength_initList[i]);
        if (i < suckerTransList.size() && suckerTransList[i]) {
            if (i < suckerPosList_init.size()) suckerTransList[i]->SetPosition(suckerPosList_init[i]);
            if (auto* body = suckerTransList[i]->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(true);
        }
    }
}

// Scales the current length, not the initial one, so repeated calls compound: 0.8 takes 5 to 4,
// then to 3.2.
void GameManager::ReduceRopeLength(float lengthPara) {
    for (auto& cursor : ropeCursorList)
        if (cursor) cursor->SetRestLength(cursor->restLength() * lengthPara);
}

// ---- frame work ----

void GameManager::UpdateRopeLengthFollowHand() {
    // Slack plus distance: with an offset of 1, dragging the end from 2 to 3 away lengthens the
    // rope from 3 to 4.
    if (currentRopeCursor && currSucker)
        currentRopeCursor->SetRestLength(currentOffsetLength + DistanceRootTo(currSucker.Get()));
}

// The sign of ropeLengthChangePara picks the direction. With speed 2, lever -1 and a 0.5 s frame
// the rope loses 1. If the minimum is 2, a rope at 2.5 stops at 2, while one at 1.8 stays at 1.8.
// Letting out is not limited.
void GameManager::UpdateRopeLengthByOption() {
    if (!currentRopeCursor) return;
    const float now = currentRopeCursor->restLength();
    float next = now + plugSpeed * ropeLengthChangePara * pl::Time::deltaTime();
    // The lever stops at the shortest length; a rope already shorter is not wound in further.
    if (next < now && next < minRopeLength) next = std::min(now, minRopeLength);
    currentRopeCursor->SetRestLength(next);
}

// ---- helpers ----

int GameManager::IndexOfSucker(const pl::Transform* t) const {
    // The null test keeps a null argument from matching an empty slot.
    for (size_t i = 0; i < suckerTransList.size(); ++i)
        if (t && suckerTransList[i].Get() == t) return static_cast<int>(i);
    return -1;
}

int GameManager::IndexOfSuckerPos(const pl::Transform* t) const {
    for (size_t i = 0; i < suckerPosTransList.size(); ++i)
        if (t && suckerPosTransList[i].Get() == t) return static_cast<int>(i);
    return -1;
}

// The rope link and the rigidbody are switched together so that both treat the end the same way.
void GameManager::SetEndKinematic(pl::Transform* end, bool kinematic) {
    if (!end) return;
    if (auto* link = end->gameObject().GetComponent<pl::RopeBodyLink>()) link->SetKinematicForRope(kinematic);
    if (auto* body = end->gameObject().GetComponent<pl::Rigidbody>()) body->SetIsKinematic(kinematic);
}

void GameManager::RemoveFixedJoint(pl::Transform* end) {
    if (!end) return;
    if (auto* joint = end->gameObject().GetComponent<pl::FixedJoint>()) world().Destroy(joint);
}

void GameManager::SetRopeEnabled(pl::PhysicsRope* rope, bool on) {
    if (!rope) return;
    // Only the component is switched; the rope's game object stays active.
    if (pl::Component* c = rope->gameObject().GetComponentByName("Rope")) c->SetEnabled(on);
}

float GameManager::DistanceRootTo(const pl::Transform* t) const {
    // Without a root or an end the distance counts as 0, which leaves callers with the stored
    // offset alone.
    if (!t || !ropeRootPointTrans) return 0.f;
    return glm::distance(ropeRootPointTrans->position(), t->position());
}

}  // namespace plumbline
