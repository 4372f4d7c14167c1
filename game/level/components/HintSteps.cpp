/*
 * LateUpdate checks both steps every frame and hides the hand of a finished one, so a hand shown
 * again later is hidden again.
 */
#include "level/components/HintSteps.h"

#include "level/components/InputManager.h"
#include "physics/FixedJoint.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace plumbline {

namespace {
void Hide(pl::Transform* hand) {
    if (hand && hand->gameObject().activeSelf()) hand->gameObject().SetActive(false);
}
}  // namespace

void HintSteps::Describe(pl::Reflect& r) {
    r.Field("dragHand", dragHand);
    r.Field("dragEnd", dragEnd);
    r.Field("leverHand", leverHand);
}

// Reads the joint afresh on each call, so the answer turns false again if the joint is removed.
bool HintSteps::dragDone() const {
    // A rope end fixed to the load carries the joint that holds it there.
    const pl::Transform* end = dragEnd.Get();
    return end && end->gameObject().GetComponent<pl::FixedJoint>();
}

void HintSteps::LateUpdate() {
    // Latched, because heldLever() is empty again once the lever is let go.
    if (const InputManager* input = InputManager::Instance(); input && input->heldLever()) leverWorked_ = true;
    if (dragDone()) Hide(dragHand.Get());
    if (leverWorked_) Hide(leverHand.Get());
}

}  // namespace plumbline
