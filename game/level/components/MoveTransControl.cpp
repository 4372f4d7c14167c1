/*
 * Moves scene objects by writing world poses, either one shared shift for a list or a part-by-part
 * copy matched on object names. Both operations are registered in Describe by name, and they do
 * nothing when a reference they depend on is unset.
 */
#include "level/components/MoveTransControl.h"

#include "core/StringManager.h"
#include "scene/Reflect.h"

namespace plumbline {
namespace {

// Position and rotation are copied in world space but scale is local, so differently scaled
// parents still give different sizes.
void CopyPose(const pl::Transform& from, pl::Transform& to) {
    to.SetPositionAndRotation(from.position(), from.rotation());
    to.SetLocalScale(from.localScale());
}

void AlignBranch(const pl::Transform& oldPart, pl::Transform& newRoot) {
    if (pl::Transform* match = StringManager::FindChildByName(&newRoot, oldPart.gameObject().name()))
        CopyPose(oldPart, *match);
    // Parents are posed before their children, because moving a parent later would carry an
    // already placed child away.
    for (const pl::Transform* ch : oldPart.children()) AlignBranch(*ch, newRoot);
}

}  // namespace

void MoveTransControl::Describe(pl::Reflect& r) {
    r.Field("tarPos", tarPos);
    r.Field("trans_willBeMovedList", trans_willBeMovedList);
    r.Field("crane_old", crane_old);
    r.Field("crane_new", crane_new);
    r.Method("MoveTrans", &MoveTransControl::MoveTrans);
    r.Method("AlignCranes", &MoveTransControl::AlignCranes);
}

void MoveTransControl::MoveTrans() {
    if (trans_willBeMovedList.empty() || !tarPos || !trans_willBeMovedList.front()) return;
    // Taken once before the loop, as the first entry itself moves: from x 5 to a target at 2 the
    // offset is 3, so an entry at 9 lands on 6.
    const pl::Vec3 offset = trans_willBeMovedList.front()->position() - tarPos->position();
    for (auto& t : trans_willBeMovedList)
        if (t) t->SetPosition(t->position() - offset);
}

void MoveTransControl::AlignCranes() {
    pl::Transform* oldCrane = crane_old.Get();
    pl::Transform* newCrane = crane_new.Get();
    if (!oldCrane || !newCrane) return;
    CopyPose(*oldCrane, *newCrane);
    for (const pl::Transform* ch : oldCrane->children()) AlignBranch(*ch, *newCrane);
}

}  // namespace plumbline
