/*
 * Passes rest length reads and writes to the PhysicsRope on the same object, looked up on each
 * call. Without one, reads give 0 and writes are dropped.
 */
#include "physics/RopeCursor.h"

#include "physics/PhysicsRope.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

void RopeCursor::Describe(Reflect& r) { r.Method("SetRestLength", &RopeCursor::SetRestLength); }

PhysicsRope* RopeCursor::rope() const { return GetComponent<PhysicsRope>(); }

float RopeCursor::restLength() const {
    const PhysicsRope* r = rope();
    return r ? r->restLength() : 0.0f;
}

void RopeCursor::SetRestLength(float length) {
    if (PhysicsRope* r = rope()) r->SetRestLength(length);
}

}  // namespace pl
