/*
 * Computes at most one contact per call between a sphere and a box and feeds it to Bullet's
 * manifold. CreateFunc builds the algorithm for a pair, and the constructor obtains a manifold if
 * the dispatcher wants the two to collide. processCollision then sorts out which body is the
 * sphere, gets the contact from SphereBoxContact and orients it to the manifold's body order. The
 * swapped flag must match the order in which the bodies are passed in.
 */
#include "SphereBoxAlgorithm.h"

#include <new>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace pl {
namespace {

// Below this distance from the box the centre counts as inside it.
constexpr btScalar kInsideDistance = 1e-6f;

struct Contact {
    btVector3 onBox;   // closest point of the box surface
    btVector3 normal;  // from the box towards the sphere
    btScalar depth;    // separation of the surfaces, negative when they overlap
};

// Closest approach of a sphere and a box (world frame), or false when farther than `reach`.
bool SphereBoxContact(const btVector3& center, btScalar radius, const btBoxShape& box, const btTransform& t,
                      btScalar reach, Contact& out) {
    const btVector3& half = box.getHalfExtentsWithMargin();
    const btVector3 local = t.invXform(center);
    btVector3 clamped = local;
    // Clamping in the box's frame gives the closest point. With half extents of 1, radius 0.5 and
    // a centre at (0, 1.4, 0), that point is (0, 1, 0), the distance 0.4 and the depth -0.1.
    for (int k = 0; k < 3; ++k) clamped[k] = btClamped(local[k], -half[k], half[k]);
    const btVector3 away = local - clamped;
    const btScalar distance = away.length();
    btVector3 normal(0, 0, 0), onBox;
    if (distance > kInsideDistance) {
        out.depth = distance - radius;
        if (out.depth > reach) return false;
        normal = away / distance;
        onBox = clamped;
    } else {
        // With the centre inside there is no direction to normalise, so the face with the smallest
        // gap is used. For half extents of 1, radius 0.5 and a centre at (0.2, -0.7, 0), the gaps
        // are (0.8, 0.3, 1): the normal is -y, the point (0.2, -1, 0) and the depth -0.8.
        const btVector3 gap = half - local.absolute();
        const int axis = gap.minAxis();
        // Zero counts as positive, so a centre in the exact middle still gets a unit normal.
        normal[axis] = local[axis] >= 0 ? 1 : -1;
        onBox = local;
        onBox[axis] = normal[axis] * half[axis];
        out.depth = -(gap[axis] + radius);
    }
    out.normal = t.getBasis() * normal;
    out.onBox = t * onBox;
    return true;
}

}  // namespace

SphereBoxAlgorithm::SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                       bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(manifold), swapped_(swapped) {
    const btCollisionObject* sphere = (swapped_ ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped_ ? body0 : body1)->getCollisionObject();
    // If the pair need not collide, manifold_ stays null and processCollision returns at once.
    if (!manifold_ && m_dispatcher->needsCollision(sphere, box)) {
        manifold_ = m_dispatcher->getNewManifold(sphere, box);
        ownsManifold_ = true;
    }
}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
    if (ownsManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);
    Contact c;
    // The breaking threshold serves as reach, so a near miss is reported with a positive depth. If
    // the sphere is the second body, the normal flips and the point moves by depth along it, from
    // the box surface to the sphere's.
    if (SphereBoxContact(sphereWrap->getWorldTransform().getOrigin(), sphere->getRadius(), *box,
                         boxWrap->getWorldTransform(), manifold_->getContactBreakingThreshold(), c)) {
        // Bullet wants the normal and point on the manifold's second body.
        if (manifold_->getBody1() == boxWrap->getCollisionObject())
            result->addContactPoint(c.normal, c.onBox, c.depth);
        else
            result->addContactPoint(-c.normal, c.onBox + c.normal * c.depth, c.depth);
    }
    // Also runs when no contact was added, so cached points that have separated are dropped.
    if (ownsManifold_ && manifold_->getNumContacts()) result->refreshContactPoints();
}

void SphereBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownsManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                               const btCollisionObjectWrapper* body0,
                                                                               const btCollisionObjectWrapper* body1) {
    // The memory comes from the dispatcher, hence the placement new; it must go back there and not
    // through delete.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
    return new (memory) SphereBoxAlgorithm(nullptr, ci, body0, body1, m_swapped);
}

}  // namespace pl
