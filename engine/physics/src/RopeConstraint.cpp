#include "RopeConstraint.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace pl {
namespace {
// Below this distance the rope has no direction of its own; the last one is kept.
constexpr btScalar kMinDirectionLength = 1e-6f;
}

RopeConstraint::RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA,
                               const btVector3& pivotB, btScalar restLength, btScalar maxPullSpeed)
    // The type only steers Bullet's debug drawing and serialisation, neither of which we use.
    : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a, b),
      restLength_(restLength),
      solvedLength_(restLength),
      maxPullSpeed_(maxPullSpeed) {
    pivot_[0] = pivotA;
    pivot_[1] = pivotB;
    drivenVelocity_[0] = drivenVelocity_[1] = btVector3(0, 0, 0);
}

void RopeConstraint::SetDrivenState(int end, const btVector3& worldPoint, const btVector3& velocity) {
    pivot_[end] = worldPoint;
    drivenVelocity_[end] = velocity;
}

bool RopeConstraint::Movable(int end) const {
    const btRigidBody& body = end == 0 ? m_rbA : m_rbB;
    return !driven_[end] && body.getInvMass() > 0;
}

void RopeConstraint::getInfo1(btConstraintInfo1* info) {
    const bool active = Movable(0) || Movable(1);
    info->m_numConstraintRows = active ? 1 : 0;
    info->nub = active ? 5 : 6;
}

void RopeConstraint::getInfo2(btConstraintInfo2* info) {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const btVector3 pa = ta * pivot_[0];
    const btVector3 pb = tb * pivot_[1];
    const btVector3 delta = pb - pa;
    const btScalar distance = delta.length();
    if (distance > kMinDirectionLength) lastDirection_ = delta / distance;
    const btVector3 n = lastDirection_;
    const btVector3 ra = pa - ta.getOrigin();
    const btVector3 rb = pb - tb.getOrigin();

    // J v = (velocity of A's point - velocity of B's point) . n, the rate at which the rope
    // shortens; the row keeps it at least the target below.
    btVector3 angA = ra.cross(n);
    btVector3 angB = -rb.cross(n);
    for (int k = 0; k < 3; ++k) {
        info->m_J1linearAxis[k] = n[k];
        info->m_J1angularAxis[k] = angA[k];
        info->m_J2linearAxis[k] = -n[k];
        info->m_J2angularAxis[k] = angB[k];
    }

    const btScalar error = distance - restLength_;
    btScalar target;
    if (error > 0) {
        const btScalar shortened = std::max<btScalar>(solvedLength_ - restLength_, 0);
        const btScalar fromShortening = std::min(error, shortened);
        const btScalar leftover = error - fromShortening;
        target = info->fps * (fromShortening + kRopeErrorReduction * leftover);
        target = std::min(target, maxPullSpeed_);
    } else {
        target = error * info->fps;
    }
    if (driven_[0]) target -= drivenVelocity_[0].dot(n);
    if (driven_[1]) target += drivenVelocity_[1].dot(n);

    info->m_constraintError[0] = target;
    info->m_lowerLimit[0] = 0;
    info->m_upperLimit[0] = SIMD_INFINITY;
    solvedLength_ = restLength_;
}

}  // namespace pl
