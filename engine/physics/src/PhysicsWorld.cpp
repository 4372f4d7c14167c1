/*
 * Runs a rigid-body world on top of Bullet, keeping its own records of bodies, colliders, joints
 * and ropes in slot pools and building the Bullet objects from them. Records refer to each other
 * by slot index, and Bullet objects lead back to their records through user indices. Changing a
 * body's solids, mass or type detaches its constraints, remakes its shape and attaches everything
 * again. Step cuts elapsed time into fixed steps; each substep prepares bodies, then ropes, runs
 * Bullet and turns contacts into events. Exits caused between steps wait for the next step call.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <LinearMath/btTransformUtil.h>
#include <fmt/format.h>

#include "BulletMath.h"
#include "ColliderShapes.h"
#include "ContactTracker.h"
#include "RopeConstraint.h"
#include "SlotPool.h"
#include "SphereBoxAlgorithm.h"
#include "physics/RopeChain.h"

namespace pl {
namespace {

// Stands for "no slot". In a joint or rope end it means the end is fixed to the world instead of a
// body, so it must be tested before the value is used to index a pool.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kBodyObject = 1, kTriggerObject = 2, kProbeObject = 3 };

// Contact points closer than this count as touching (Bullet keeps points a little before they
// touch and a little after they part).
constexpr float kTouchSlop = 0.005f;
// Share of a fixed step forgiven when counting whole steps, so dt = 1/60 is always one step.
constexpr double kStepTolerance = 1e-4;
// Inertia of a dynamic body without solid colliders: that of a solid ball of this radius.
constexpr float kEmptyBodyInertiaRadius = 0.5f;
// With the radius above, an empty body of mass 2 gets 0.4 * 2 * 0.5 * 0.5 = 0.2 about each axis.
constexpr float kSolidBallInertiaFactor = 0.4f;  // I = 2/5 m r^2
// Share of a fixed joint's drift corrected per step. Bullet's 0.2 lets a heavy load hanging off
// a light piece sag by a degree; 0.8 holds it within a fraction of one.
constexpr float kFixedJointErp = 0.8f;
// Three linear and three angular axes; the correction share has to be set on each one separately.
constexpr int kJointAxes = 6;
// Longest ray cast; an infinite max distance is cut to this.
constexpr float kMaxRayLength = 1e4f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The origin may be off by rounding, but the rotation must match exactly. A rotation that misses
// by a hair just sends the collider down the compound path in RebuildBody, which gives the same
// placement at a little more cost.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().fuzzyZero() && t.getRotation() == btQuaternion::getIdentity();
}

// Turns an exponential decay rate into the share of speed lost per second, which is what Bullet's
// damping expects. A rate of 1 gives 1 - e^-1 = 0.632, so 36.8% of the speed is left after a
// second, whatever the step length. Negative rates count as 0.
float DampingPerSecond(float rate) { return 1.0f - std::exp(-std::max(rate, 0.0f)); }

// Position moves in a straight line and rotation along the shorter arc at an even rate, so equal
// steps of t give equal shares of the motion.
Pose Interpolate(const Pose& from, const Pose& to, float t) {
    return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)};
}

// Returns the pose with its rotation scaled to unit length, or throws with the caller's name in
// the message. A quaternion of length 2 is accepted and halved; length 0 has no direction to keep
// and is refused.
Pose CheckedPose(const Pose& p, const char* where) {
    if (!Finite(p.position)) throw std::invalid_argument(fmt::format("{}: position must be finite", where));
    const float len = glm::length(p.rotation);
    // Written as a negated comparison so that a NaN length fails as well.
    if (!(len > 0) || !std::isfinite(len))
        throw std::invalid_argument(fmt::format("{}: rotation must be a non-zero quaternion", where));
    return {p.position, p.rotation / len};
}

// Child pairs inside compound bodies are filtered by the layers stored on each collider shape.
bool ChildPairFilter(const btCollisionShape* a, const btCollisionShape* b);

}  // namespace

// Owns the shape that both the body's collision shape and the trigger object point to. The shape
// must therefore outlive its use in either, which is why shapes are swapped or freed only after
// the body is rebuilt and the trigger removed.
struct ColliderRec {
    ColliderDef def;
    // Slot of the owning body, set at creation and not changed afterwards.
    uint32_t body = kNone;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> trigger;  // the trigger's own object while it is in the world
};

// Everything the world knows about one body. The lists hold slot indices, and each joint or rope
// that names this body must be listed here, or a rebuild would leave its constraint with outdated
// frames.
struct BodyRec {
    // The pose and velocities in here are the ones given at creation; the current ones are read
    // from rb.
    BodyDef def;
    std::unique_ptr<btRigidBody> rb;
    // Set when the solids need offsets, otherwise null. ColliderAt relies on this: with no
    // compound, the first solid is the whole shape.
    std::unique_ptr<btCompoundShape> compound;
    // Body frame -> centre-of-mass frame (Bullet's body frame), and back.
    btTransform principal = btTransform::getIdentity();
    btTransform principalInv = btTransform::getIdentity();
    std::vector<uint32_t> colliders;  // creation order
    std::vector<uint32_t> solids;     // enabled solid colliders, in compound child order
    std::vector<uint32_t> joints;
    std::vector<uint32_t> ropes;
    // Union of the layers of all solids. A body with solids on layers 1 and 3 has bits 2 and 8
    // set, which makes 10. With no solids both masks are 0, so the broadphase pairs the body with
    // nothing.
    uint32_t layerBits = 0;
    uint32_t collideMask = 0;
    bool hasTriggers = false;
    bool hasTarget = false;
    // Where a kinematic body should be at the end of the next step call that runs at least one
    // fixed step.
    Pose target;
    // Pose when that call began; all its substeps interpolate from here.
    Pose targetFrom;
    btVector3 force{0, 0, 0};  // central force for the next fixed step
    // Velocities noted just before Bullet runs. By the time contacts are collected the solver has
    // already changed the real ones, so impact speeds are computed from these.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
};

// Frames are kept relative to the bodies' own frames, not their centres of mass, so they stay
// right when colliders change and the centre of mass shifts. AttachJoint converts them each time
// it builds the constraint.
struct JointRec {
    uint32_t a = kNone;
    uint32_t b = kNone;  // kNone: the world
    btTransform frameA;  // joint frame in A's body frame
    btTransform frameB;  // the same frame in B's body frame (world frame without B)
    bool collideConnected = false;
    std::unique_ptr<btTypedConstraint> constraint;
};

// A rope is two things side by side: a constraint that limits the distance between its ends, and a
// chain of points that hangs between them and can be pushed aside by colliders. The chain follows
// the ends and applies nothing back to the bodies.
struct RopeRec {
    RopeDef def;
    uint32_t anchorBody = kNone;
    uint32_t endBody = kNone;
    // The wanted length now. def.restLength stays as given at creation, where it may be negative.
    float restLength = 0.0f;
    // Holds the constraint's own length while the constraint is gone, so a rebuilt body picks the
    // rope up where it was.
    float solvedLength = 0.0f;
    std::unique_ptr<RopeConstraint> constraint;
    // Sphere used for testing chain points against colliders; made on first use and again when the
    // radius changes.
    std::unique_ptr<btSphereShape> probeShape;
    RopeChain chain;
};

// Members are destroyed in reverse order, so the pools at the end would go before the Bullet world
// that points into them. The destructor empties and frees the world first for that reason. The
// algorithm factories stand ahead of the dispatcher, which keeps pointers to them.
struct PhysicsWorld::Impl {
    // Bullet asks this when two bounding boxes start to overlap, and keeps the answer for as long
    // as the pair lasts. Anything that could change the answer, such as a layer, a body type or
    // the matrix, must take the object out of the world and add it again.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Both sides have to accept each other's layers; one refusal is enough to drop the
            // pair.
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
            if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
            return impl->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    explicit Impl(const WorldDef& d);
    ~Impl();

    // --- lookups
    BodyRec& Body(BodyId id, const char* where);
    // The const versions borrow the non-const lookup, so ids are checked and errors worded in one
    // place.
    const BodyRec& Body(BodyId id, const char* where) const { return const_cast<Impl*>(this)->Body(id, where); }
    ColliderRec& Collider(ColliderId id, const char* where);
    const ColliderRec& Collider(ColliderId id, const char* where) const {
        return const_cast<Impl*>(this)->Collider(id, where);
    }
    RopeRec& Rope(RopeId id, const char* where);
    const RopeRec& Rope(RopeId id, const char* where) const { return const_cast<Impl*>(this)->Rope(id, where); }
    // Checks the id before handing out its index; a stale id throws instead of reaching the slot's
    // next owner.
    uint32_t Slot(BodyId id, const char* where) const { return (Body(id, where), id.index); }

    // Bullet's transform is that of the centre-of-mass frame. Multiplying by principalInv on the
    // right steps back to the frame the caller placed. With the centre of mass at (0, 1, 0) in the
    // body and no rotation, a Bullet position of (5, 3, 0) is a body position of (5, 2, 0).
    Pose BodyPose(const BodyRec& b) const { return ToPose(b.rb->getWorldTransform() * b.principalInv); }
    btTransform BodyTransform(const BodyRec& b) const { return b.rb->getWorldTransform() * b.principalInv; }
    uint32_t ColliderAt(const btCollisionObject* o, int childIndex) const;
    uint32_t OwnerBody(const btCollisionObject* o) const;
    bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const;

    // --- structure changes
    void RebuildBody(uint32_t slot, bool keepVelocity);
    void ApplyBodyType(BodyRec& b, const btVector3& inertia);
    void AddTrigger(uint32_t collider);
    void RemoveTrigger(uint32_t collider);
    void SyncTriggers(const BodyRec& b);
    void ApplyColliderDef(uint32_t collider, const ColliderDef& def);
    void WakeTouching(const btCollisionObject* o);
    void ForgetContacts(uint32_t collider);
    void DetachConstraints(const BodyRec& b);
    void AttachConstraints(const BodyRec& b);
    void AttachJoint(uint32_t joint);
    void DetachJoint(uint32_t joint);
    void AttachRope(uint32_t rope);
    void DetachRope(uint32_t rope);
    void DestroyJointSlot(uint32_t joint);
    void DestroyRopeSlot(uint32_t rope);
    void WakeRopeEnds(const RopeRec& r);
    void RepinRope(RopeRec& r, int end);
    Vec3 RopeAnchorWorld(const RopeRec& r) const;
    Vec3 RopeEndWorld(const RopeRec& r) const;

    // --- stepping, in the order a step runs them
    void BeginSteps();
    void RunFixedStep(int index, int count);
    void PrepareBodies(float t, float h);
    void PrepareRopes();
    void CollectContacts();
    void EmitContact(ContactEventType type, const ContactRecord& r, std::vector<ContactEvent>& out) const;
    void StepRopeChains(float dt);
    Vec3 PushOutOfColliders(RopeRec& r, const Vec3& p, float radius);
    static void Wake(BodyRec& b);

    // Copied at construction; only gravity changes later.
    WorldDef def;
    CollisionMatrix matrix;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    SphereBoxAlgorithm::CreateFunc sphereBox;
    SphereBoxAlgorithm::CreateFunc boxSphere;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Registered with the pair cache by address, so it must stay in place as long as the world
    // does.
    PairFilter filter;
    // Shared by all bodies that have no enabled solids, because Bullet needs some shape on each
    // body.
    std::unique_ptr<btEmptyShape> emptyShape;
    // Test object for rope points. It is not added to the world, so nothing collides with it
    // outside PushOutOfColliders.
    std::unique_ptr<btCollisionObject> probe;

    SlotPool<BodyRec> bodies;
    SlotPool<ColliderRec> colliders;
    SlotPool<JointRec> joints;
    SlotPool<RopeRec> ropes;

    ContactTracker tracker;
    // Events of the latest step call, gathered over all its fixed steps and substeps.
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> pending;  // exits from disabling or removing, for the next call
    // Time passed to Step that has not yet been simulated.
    double owed = 0.0;
    // Simulated time, which grows by one fixed step at a time and so can lag behind the time
    // passed in.
    double time = 0.0;
};

namespace {
// Body masks are unions over all solids, so two compounds can meet although the touching children
// should not. This test settles it per child: with solids on layers 1 and 3 in one body, a partner
// that accepts only layer 3 still passes through the layer 1 child.
bool ChildPairFilter(const btCollisionShape* a, const btCollisionShape* b) {
    const int la = a->getUserIndex(), lb = b->getUserIndex();
    // A shape that was given no layer has a negative user index and is let through; the matrix can
    // judge a pair only when both sides carry a layer.
    if (la < 0 || lb < 0) return true;
    // The callback is a plain function shared by all worlds, so the matrix is found through the
    // shape, which points to the world that made it.
    const auto* impl = static_cast<const PhysicsWorld::Impl*>(a->getUserPointer());
    return impl == nullptr || impl->matrix.ShouldCollide(la, lb);
}
// Contact manifolds and collision algorithms Bullet keeps pooled; a level has a few dozen pairs.
constexpr int kManifoldPoolSize = 256;
constexpr int kCollisionAlgorithmPoolSize = 256;

}  // namespace

// ------------------------------------------------------------------------------------------
// Construction

PhysicsWorld::Impl::Impl(const WorldDef& d) : def(d) {
    // The negated comparison also turns down a NaN step. Substeps and steps end up as divisors or
    // loop counts later, so zero must not get past here.
    if (!(def.fixedStep > 0) || def.substeps < 1 || def.solverIterations < 1 || def.constraintIterations < 1 ||
        def.maxStepsPerCall < 1)
        throw std::invalid_argument("PhysicsWorld: fixedStep must be positive and substeps, solverIterations, "
                                    "constraintIterations and maxStepsPerCall at least 1");
    // Bullet's default pools (4096 contact manifolds and algorithms, about 4 MiB touched at once)
    // are sized for far busier worlds than a level; past the pools it allocates as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kCollisionAlgorithmPoolSize;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    // One algorithm serves both orders of the pair; the flag marks the factory whose first object
    // is the box.
    boxSphere.m_swapped = true;
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(def.gravity));
    world->getSolverInfo().m_numIterations = def.solverIterations;
    // The filter reads bodies and colliders through this pointer, so it is set before the pair
    // cache can call it.
    filter.impl = this;
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // These are Bullet globals, not settings of this world. Each world installs the same function,
    // so creating several worlds does no harm.
    gCompoundChildShapePairCallback = &ChildPairFilter;
    gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
    emptyShape = std::make_unique<btEmptyShape>();
    probe = std::make_unique<btCollisionObject>();
    probe->setUserIndex(kProbeObject);
}

// Takes everything out in dependency order while the records still exist: constraints refer to
// bodies, so they leave first, then trigger objects, then bodies. Only then can the world go, and
// after it the pools free the objects themselves.
PhysicsWorld::Impl::~Impl() {
    for (uint32_t i = 0; i < joints.Slots(); ++i)
        if (joints.Alive(i)) DetachJoint(i);
    for (uint32_t i = 0; i < ropes.Slots(); ++i)
        if (ropes.Alive(i)) DetachRope(i);
    for (uint32_t i = 0; i < colliders.Slots(); ++i)
        if (colliders.Alive(i)) RemoveTrigger(i);
    for (uint32_t i = 0; i < bodies.Slots(); ++i)
        if (bodies.Alive(i) && bodies[i].rb->isInWorld()) world->removeRigidBody(bodies[i].rb.get());
    // Done here rather than left to member destruction, which would free the bodies and shapes
    // before the world.
    world.reset();
}

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}
PhysicsWorld::~PhysicsWorld() = default;

// ------------------------------------------------------------------------------------------
// Stepping

int PhysicsWorld::Step(float dt) {
    // Checked before anything changes, so a refused call keeps its time and its events. A NaN
    // would otherwise stay in the owed time for good.
    if (!std::isfinite(dt)) throw std::invalid_argument("PhysicsWorld::Step: dt must be finite");
    Impl& w = *impl_;
    w.events.clear();
    // Exits queued by destroying or disabling colliders open the new list. They are handed out
    // even if no fixed step is due in this call.
    w.events.swap(w.pending);
    // A negative dt adds nothing; time is not given back.
    w.owed += std::max(dt, 0.0f);
    // With a fixed step of 0.02 and 0.05 owed, 2.5 steps round down to 2 and 0.01 stays owed. With
    // 0.0199999 owed, 0.999995 plus the tolerance passes 1, so the step is not put off over a
    // rounding error.
    int n = static_cast<int>(std::floor(w.owed / w.def.fixedStep + kStepTolerance));
    if (n <= 0) return 0;
    if (n > w.def.maxStepsPerCall) {
        // Too far behind: run the most allowed and forget the remaining time. If 10 steps are owed
        // and 4 allowed, 6 are dropped, so a slow frame does not make the next ones slower still.
        n = w.def.maxStepsPerCall;
        w.owed = 0.0;
    } else {
        // The tolerance can grant a step that is not quite owed, which would leave a tiny negative
        // rest; the clamp removes it.
        w.owed = std::max(0.0, w.owed - n * static_cast<double>(w.def.fixedStep));
    }
    // Start poses are taken once for the whole call, since kinematic targets are spread over all n
    // steps.
    w.BeginSteps();
    for (int i = 0; i < n; ++i) w.RunFixedStep(i, n);
    return n;
}

// Runs exactly one step and leaves the time owed to Step untouched. Events are replaced here in
// the same way as there.
void PhysicsWorld::StepFixed() {
    Impl& w = *impl_;
    w.events.clear();
    w.events.swap(w.pending);
    w.BeginSteps();
    w.RunFixedStep(0, 1);
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const { return impl_->events; }
float PhysicsWorld::FixedStep() const { return impl_->def.fixedStep; }
double PhysicsWorld::Time() const { return impl_->time; }

// Bodies carry their own gravity because ApplyBodyType opts them out of the world's, so a change
// has to be passed to each falling body. They are woken as well, or a sleeping body would ignore
// the new direction until something touched it.
void PhysicsWorld::SetGravity(const Vec3& g) {
    Impl& w = *impl_;
    w.def.gravity = g;
    w.world->setGravity(ToBt(g));
    for (uint32_t i = 0; i < w.bodies.Slots(); ++i) {
        if (!w.bodies.Alive(i)) continue;
        BodyRec& b = w.bodies[i];
        if (b.def.type == BodyType::Dynamic && b.def.useGravity) {
            b.rb->setGravity(ToBt(g));
            b.rb->activate();
        }
    }
}

Vec3 PhysicsWorld::Gravity() const { return impl_->def.gravity; }

// Must run before the first step of a call. Reading the start pose later would measure the move
// from a pose already partly there.
void PhysicsWorld::Impl::BeginSteps() {
    for (uint32_t i = 0; i < bodies.Slots(); ++i)
        if (bodies.Alive(i) && bodies[i].hasTarget) bodies[i].targetFrom = BodyPose(bodies[i]);
}

void PhysicsWorld::Impl::RunFixedStep(int index, int count) {
    const int substeps = def.substeps;
    // Each substep is a complete Bullet step of this length, with its own collision pass and
    // contact events.
    const float h = def.fixedStep / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        // Share of the call's motion done by the end of this substep. With 2 steps of 2 substeps
        // the values are 1/4, 2/4, 3/4 and 4/4, so a kinematic body lands exactly on its target in
        // the last one.
        const float t = static_cast<float>(index * substeps + s + 1) / static_cast<float>(count * substeps);
        // Bodies come before ropes, because a held rope end reads the pose and velocity that its
        // body gets here.
        PrepareBodies(t, h);
        PrepareRopes();
        // A maximum of 0 makes Bullet advance by h in a single step without keeping time of its
        // own; the splitting has already been done here.
        world->stepSimulation(h, 0, h);
        // Has to follow each substep, before the noted velocities are overwritten by the next one.
        CollectContacts();
    }
    const bool last = index == count - 1;
    for (uint32_t i = 0; i < bodies.Slots(); ++i) {
        if (!bodies.Alive(i)) continue;
        BodyRec& b = bodies[i];
        // Cleared after the substeps and not inside them, so a force acts for one whole fixed step
        // and is gone before the next step of the same call.
        b.force.setZero();
        // Cleared only after the last step; dropping it earlier would stop the body part of the
        // way.
        if (last) b.hasTarget = false;
        // Triggers of moving bodies end the step where their bodies did, for queries.
        if (b.hasTriggers && b.def.type == BodyType::Dynamic) SyncTriggers(b);
    }
    // Runs once per fixed step, after the bodies have moved, so the chain is drawn between the
    // ends' final positions.
    StepRopeChains(def.fixedStep);
    time += def.fixedStep;
}

// Kinematic bodies move a share t of the way to their targets (Bullet derives their velocity
// from the move), pending forces go on, trigger objects follow their bodies, and velocities are
// noted so impacts can report how fast the bodies met.
void PhysicsWorld::Impl::PrepareBodies(float t, float h) {
    // Visits each live body, also sleeping and static ones, since their noted velocities are
    // needed when something hits them.
    for (uint32_t i = 0; i < bodies.Slots(); ++i) {
        if (!bodies.Alive(i)) continue;
        BodyRec& b = bodies[i];
        btRigidBody& rb = *b.rb;
        if (b.def.type == BodyType::Kinematic) {
            // The interpolated pose is that of the body frame; the factor on the right turns it
            // into the centre-of-mass frame Bullet stores.
            if (b.hasTarget) rb.setWorldTransform(ToBt(Interpolate(b.targetFrom, b.target, t)) * b.principal);
            btVector3 lin, ang;
            // Compares the pose of the previous substep with the new one. Without a target the two
            // are equal and the velocity comes out as zero, which stops the body after it has
            // arrived.
            btTransformUtil::calculateVelocity(rb.getInterpolationWorldTransform(), rb.getWorldTransform(), h, lin, ang);
            rb.setLinearVelocity(lin);
            rb.setAngularVelocity(ang);
        } else if (b.def.type == BodyType::Dynamic && !b.force.isZero()) {
            // Bullet clears applied forces at the end of its step, so the stored force is applied
            // again in each substep. A body under a force must not sleep through it, hence the
            // wake-up.
            rb.applyCentralForce(b.force);
            rb.activate();
        }
        // Taken after the kinematic velocity is set, so an impact with a moving platform includes
        // the platform's speed.
        b.preLinear = rb.getLinearVelocity();
        b.preAngular = rb.getAngularVelocity();
        // Trigger objects are separate from the body and would stay behind without this.
        if (b.hasTriggers && b.def.type != BodyType::Static) SyncTriggers(b);
    }
}

// Held (kinematic-for-rope) ends tell their ropes where they are and how fast they move.
void PhysicsWorld::Impl::PrepareRopes() {
    for (uint32_t i = 0; i < ropes.Slots(); ++i) {
        if (!ropes.Alive(i)) continue;
        RopeRec& r = ropes[i];
        // Ropes without a constraint have nothing to update.
        if (!r.constraint) continue;
        // SetRopeRestLength only stores the number; this is where the constraint learns of it, at
        // the latest one substep before it matters.
        r.constraint->SetRestLength(r.restLength);
        const uint32_t ends[2] = {r.anchorBody, r.endBody};
        const Vec3 locals[2] = {r.def.anchorPoint, r.def.endPoint};
        bool moving = false;
        for (int e = 0; e < 2; ++e) {
            // Ends on ordinary bodies are handled by the solver through the body itself, and world
            // ends do not move.
            if (ends[e] == kNone || !bodies[ends[e]].def.kinematicForRope) continue;
            const BodyRec& b = bodies[ends[e]];
            const btVector3 p = BodyTransform(b) * ToBt(locals[e]);
            // Velocity of the tie point, including what rotation adds. It needs the offset from
            // the centre of mass, not from the body's origin.
            const btVector3 v = b.rb->getVelocityInLocalPoint(p - b.rb->getCenterOfMassPosition());
            // A kinematic body has already jumped to this step's pose (its velocity describes
            // that jump), so during the step its point stands still; a dynamic one moves on.
            const bool movesDuringStep = b.def.type == BodyType::Dynamic;
            r.constraint->SetDrivenState(e, p, movesDuringStep ? v : btVector3(0, 0, 0));
            // Uses the real velocity even where zero was passed on above, so a kinematic holder
            // also counts as moving.
            moving = moving || !v.fuzzyZero();
        }
        // A load that has gone to sleep on the rope would not notice that its holder is pulling
        // away.
        if (moving) WakeRopeEnds(r);
    }
}

void PhysicsWorld::Impl::CollectContacts() {
    // Begin and End frame one pass; pairs added in between are compared with the pass before to
    // find new and ended contacts.
    tracker.Begin();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        // Each touching point is added, so a pair resting on four corners reaches the tracker four
        // times under one key.
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = man->getContactPoint(k);
            // Positive distances are gaps. A point 0.003 apart still counts as touching, one 0.005
            // apart does not, so a pair whose points all reach that gap ends its contact.
            if (p.getDistance() >= kTouchSlop) continue;
            // The point's indices say which child of a compound was hit; a body made of one plain
            // shape ignores them.
            const uint32_t c0 = ColliderAt(o0, p.m_index0), c1 = ColliderAt(o1, p.m_index1);
            if (c0 == kNone || c1 == kNone) continue;
            const bool t0 = colliders[c0].def.isTrigger, t1 = colliders[c1].def.isTrigger;
            ContactRecord rec;
            rec.distance = p.getDistance();
            if (t0 || t1) {
                rec.key.trigger = 1;
                // The trigger takes place a. Between two triggers the lower slot goes first, so
                // the key does not depend on the order Bullet lists the objects in.
                const bool firstIsTrigger = t0 && (!t1 || c0 < c1);
                rec.key.a = firstIsTrigger ? c0 : c1;
                rec.key.b = firstIsTrigger ? c1 : c0;
            } else {
                // Two solids are ordered by slot. Slots 7 and 3 give a = 3 and b = 7 either way
                // round; with a changing order one lasting contact would look like an exit and a
                // new entry.
                const bool swap = c1 < c0;
                rec.key.a = swap ? c1 : c0;
                rec.key.b = swap ? c0 : c1;
                // The two surfaces are slightly apart or overlapping, so the point halfway between
                // them is reported.
                const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
                // Bullet's normal points from body1 to body0; ours from b to a.
                const btVector3 normal = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
                const BodyRec& ba = bodies[colliders[rec.key.a].body];
                const BodyRec& bb = bodies[colliders[rec.key.b].body];
                // Speed of the body's material at the contact point before the impact, with its
                // spin included.
                auto velocityAt = [&](const BodyRec& b) {
                    return b.preLinear + b.preAngular.cross(point - b.rb->getCenterOfMassPosition());
                };
                rec.point = ToVec3(point);
                rec.normal = ToVec3(normal);
                // How a moves as seen from b: if a falls at 5 onto a resting b, the result is (0,
                // -5, 0).
                rec.relativeVelocity = ToVec3(velocityAt(ba) - velocityAt(bb));
            }
            tracker.Add(rec);
        }
    }
    std::vector<ContactRecord> entered, exited;
    // Exits go out before entries, so a listener lets go of old contacts before it hears of new
    // ones.
    tracker.End(entered, exited);
    for (const ContactRecord& r : exited)
        EmitContact(r.key.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit, r, events);
    for (const ContactRecord& r : entered)
        EmitContact(r.key.trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionEnter, r, events);
}

void PhysicsWorld::Impl::EmitContact(ContactEventType type, const ContactRecord& r,
                                     std::vector<ContactEvent>& out) const {
    // Reads ids, owners and user data from the live slots, so it must run before either collider
    // is erased. Code that destroys colliders therefore drops their contacts first.
    ContactEvent e;
    e.type = type;
    e.a = colliders.IdOf<ColliderId>(r.key.a);
    e.b = colliders.IdOf<ColliderId>(r.key.b);
    const ColliderRec& ca = colliders[r.key.a];
    const ColliderRec& cb = colliders[r.key.b];
    e.bodyA = bodies.IdOf<BodyId>(ca.body);
    e.bodyB = bodies.IdOf<BodyId>(cb.body);
    e.userDataA = ca.def.userData;
    e.userDataB = cb.def.userData;
    // Point, normal and speed are filled in only for solid contacts that begin; other events leave
    // them at their defaults.
    if (type == ContactEventType::CollisionEnter) {
        e.point = r.point;
        e.normal = r.normal;
        e.relativeVelocity = r.relativeVelocity;
    }
    out.push_back(e);
}

void PhysicsWorld::Impl::StepRopeChains(float dt) {
    for (uint32_t i = 0; i < ropes.Slots(); ++i) {
        if (!ropes.Alive(i)) continue;
        RopeRec& r = ropes[i];
        // Left empty when collision is off for the rope, and passed to the chain that way.
        RopeChain::Collide collide;
        if (r.def.collide)
            collide = [this, &r](const Vec3& p, float radius) { return PushOutOfColliders(r, p, radius); };
        r.chain.Step(RopeAnchorWorld(r), RopeEndWorld(r), r.restLength, def.gravity, dt, r.def.radius, collide);
    }
}

// Moves one chain point out of the solids it overlaps. It places the shared probe sphere there,
// lets Bullet find the contacts and adds up depth times normal for each one. A point 0.02 deep in
// a level floor is lifted by 0.02; in a corner the pushes of both walls add up. The bodies get no
// push in return.
Vec3 PhysicsWorld::Impl::PushOutOfColliders(RopeRec& r, const Vec3& p, float radius) {
    struct Probe : btCollisionWorld::ContactResultCallback {
        const Impl* impl = nullptr;
        const btCollisionObject* self = nullptr;
        // The bodies the rope is tied to are left out; otherwise the points near a tie inside a
        // collider would be thrown out of it.
        uint32_t skip[2] = {kNone, kNone};
        uint32_t mask = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // A coarse test on the body's combined layers. The exact layer is checked per collider
            // once a contact is found.
            if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Triggers are left out, since they do not block anything.
            if (o->getUserIndex() != kBodyObject) return false;
            const uint32_t body = static_cast<uint32_t>(o->getUserIndex2());
            return body != skip[0] && body != skip[1];
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet may report the probe as either object, so its side is worked out before the
            // child index and the normal are read.
            const bool selfFirst = w0->getCollisionObject() == self;
            const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            const uint32_t c = impl->ColliderAt(other, selfFirst ? i1 : i0);
            if (c == kNone) return 0;
            const ColliderRec& cr = impl->colliders[c];
            // Here the collider's own layer decides, together with its switch for ropes. Both are
            // read at test time, so changing that switch needs no rebuild.
            if (!cr.def.ropeCollision || !((mask >> cr.def.layer) & 1u)) return 0;
            const btScalar depth = -cp.getDistance();
            // Contacts are also reported for small gaps, which have a negative depth and must not
            // pull the point closer.
            if (depth <= 0) return 0;
            // Bullet's normal points from the second object towards the first.
            push += (selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
            return 0;
        }
    };
    // A rope may have radius 0, but the sphere needs some size to overlap anything.
    const float probeRadius = std::max(radius, kMinBoxEdge);
    if (!r.probeShape || r.probeShape->getRadius() != probeRadius)
        r.probeShape = std::make_unique<btSphereShape>(probeRadius);
    // The probe is shared by all ropes, so shape and position are set anew for each point.
    probe->setCollisionShape(r.probeShape.get());
    probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
    Probe cb;
    cb.impl = this;
    cb.self = probe.get();
    cb.skip[0] = r.anchorBody;
    cb.skip[1] = r.endBody;
    // Layers the rope's own layer may collide with, one bit per layer.
    cb.mask = matrix.CollideMask(r.def.layer);
    world->contactTest(probe.get(), cb);
    return p + ToVec3(cb.push);
}

// ------------------------------------------------------------------------------------------
// Lookups

BodyRec& PhysicsWorld::Impl::Body(BodyId id, const char* where) {
    // Find gives null for an id whose slot is empty or has since been reused, so old ids end in an
    // exception and not in another body's data.
    BodyRec* b = bodies.Find(id);
    if (!b) throw std::invalid_argument(fmt::format("PhysicsWorld::{}: body id {}:{} is not a live body", where,
                                                    id.index, id.generation));
    return *b;
}

ColliderRec& PhysicsWorld::Impl::Collider(ColliderId id, const char* where) {
    ColliderRec* c = colliders.Find(id);
    if (!c) throw std::invalid_argument(fmt::format("PhysicsWorld::{}: collider id {}:{} is not a live collider",
                                                    where, id.index, id.generation));
    return *c;
}

RopeRec& PhysicsWorld::Impl::Rope(RopeId id, const char* where) {
    RopeRec* r = ropes.Find(id);
    if (!r) throw std::invalid_argument(fmt::format("PhysicsWorld::{}: rope id {}:{} is not a live rope", where,
                                                    id.index, id.generation));
    return *r;
}

// Translates a Bullet object and child index to a collider slot, or kNone if there is none. The
// second user index holds a collider slot for trigger objects but a body slot for bodies, so the
// kind must be checked first.
uint32_t PhysicsWorld::Impl::ColliderAt(const btCollisionObject* o, int childIndex) const {
    switch (o->getUserIndex()) {
        case kTriggerObject: return static_cast<uint32_t>(o->getUserIndex2());
        case kBodyObject: {
            const BodyRec& b = bodies[static_cast<uint32_t>(o->getUserIndex2())];
            if (b.solids.empty()) return kNone;
            if (!b.compound) return b.solids.front();
            // Child n of the compound is entry n of solids. This holds only because RebuildBody
            // fills both in the same order.
            if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return kNone;
            return b.solids[static_cast<size_t>(childIndex)];
        }
        default: return kNone;
    }
}

// The probe and unknown objects have no owner, and PairAllowed then refuses them.
uint32_t PhysicsWorld::Impl::OwnerBody(const btCollisionObject* o) const {
    switch (o->getUserIndex()) {
        case kTriggerObject: return colliders[static_cast<uint32_t>(o->getUserIndex2())].body;
        case kBodyObject: return static_cast<uint32_t>(o->getUserIndex2());
        default: return kNone;
    }
}

// A body never meets itself; two static things never meet; two solids meet only if one of them
// is dynamic (kinematic and static bodies do not push each other). A trigger meets anything
// that is not static when it is static itself.
bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    // Runs after the layer masks have passed, so only ownership and body types are left to judge.
    const uint32_t b0 = OwnerBody(o0), b1 = OwnerBody(o1);
    if (b0 == kNone || b1 == kNone || b0 == b1) return false;
    const BodyType t0 = bodies[b0].def.type, t1 = bodies[b1].def.type;
    if (t0 == BodyType::Static && t1 == BodyType::Static) return false;
    const bool trigger = o0->getUserIndex() == kTriggerObject || o1->getUserIndex() == kTriggerObject;
    return trigger || t0 == BodyType::Dynamic || t1 == BodyType::Dynamic;
}

// ------------------------------------------------------------------------------------------
// Structure changes

// Rebuilds the body's Bullet side from its colliders and type, keeping its pose: the shape
// (one collider as is, several in a compound around their centre of mass), mass and inertia,
// the world's filter data, its trigger objects and the constraints that hold it.
void PhysicsWorld::Impl::RebuildBody(uint32_t slot, bool keepVelocity) {
    // Safe to call on a body that is not in the world yet, as CreateBody does. Pose and velocity
    // are read first, because the old principalInv is needed to interpret Bullet's transform and
    // is replaced further down.
    BodyRec& b = bodies[slot];
    btRigidBody& rb = *b.rb;
    const btTransform pose = BodyTransform(b);
    const btVector3 lin = keepVelocity ? rb.getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 ang = keepVelocity ? rb.getAngularVelocity() : btVector3(0, 0, 0);

    // The constraints hold pivots relative to the old centre of mass, so they are taken off here
    // and made anew at the end.
    DetachConstraints(b);
    if (rb.isInWorld()) {
        // Must come before the removal, which also throws away the contacts that tell who the
        // neighbours are. A box asleep on this body would otherwise hang in the air if the body's
        // shape shrank.
        WakeTouching(&rb);
        world->removeRigidBody(&rb);
    }
    // Trigger objects leave too, so that they come back with fresh layer masks, flags and
    // positions.
    for (uint32_t c : b.colliders) RemoveTrigger(c);

    b.solids.clear();
    b.layerBits = b.collideMask = 0;
    b.hasTriggers = false;
    for (uint32_t c : b.colliders) {
        const ColliderDef& cd = colliders[c].def;
        // Disabled colliders stay in the body's list but count for nothing: no shape, no mass and
        // no layers.
        if (!cd.enabled) continue;
        if (cd.isTrigger) {
            b.hasTriggers = true;
            continue;
        }
        // The order of this list becomes the child order of the compound.
        b.solids.push_back(c);
        b.layerBits |= 1u << cd.layer;
        b.collideMask |= matrix.CollideMask(cd.layer);
    }

    const bool dynamic = b.def.type == BodyType::Dynamic;
    const float mass = b.def.mass;
    btCollisionShape* shape = emptyShape.get();
    std::unique_ptr<btCompoundShape> compound;
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(0, 0, 0);
    // A lone collider without an offset can be the body's shape itself, which spares the compound.
    // The body frame then doubles as the centre-of-mass frame.
    if (b.solids.size() == 1 && IsIdentity(ColliderOffset(colliders[b.solids[0]].def))) {
        shape = colliders[b.solids[0]].shape.get();
        shape->calculateLocalInertia(mass, inertia);
    } else if (!b.solids.empty()) {
        // Mass spreads over the solids by volume; the compound is laid out around the centre
        // of mass and principal axes that spread gives.
        if (b.def.type != BodyType::Static) {
            // A throwaway compound used only for the mass computation; it shares the colliders'
            // shapes and needs no search tree.
            btCompoundShape layout(false, static_cast<int>(b.solids.size()));
            std::vector<btScalar> masses;
            btScalar total = 0;
            for (uint32_t c : b.solids) {
                layout.addChildShape(ColliderOffset(colliders[c].def), colliders[c].shape.get());
                masses.push_back(ShapeVolume(colliders[c].def));
                total += masses.back();
            }
            // With mass 6 and volumes 1 and 2, the parts weigh 2 and 4. Doubling all sizes keeps
            // those shares.
            for (btScalar& m : masses) m = mass * m / total;
            // Fills in both the frame at the centre of mass, turned to the principal axes, and the
            // inertia about those axes. Bullet's bodies store inertia as a diagonal, so the shape
            // has to be laid out in this frame.
            layout.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        }
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        // Children are shifted the opposite way, so they stay where they were in the world. A
        // static body skips the mass layout, and its frame stays at the body's origin.
        const btTransform inv = principal.inverse();
        for (uint32_t c : b.solids) compound->addChildShape(inv * ColliderOffset(colliders[c].def), colliders[c].shape.get());
        shape = compound.get();
    } else {
        // No solids: without some inertia the body could not turn sensibly, so it is treated as a
        // small ball.
        inertia.setValue(1, 1, 1);
        inertia *= kSolidBallInertiaFactor * mass * kEmptyBodyInertiaRadius * kEmptyBodyInertiaRadius;
    }

    // Assigned before the old compound is released below, so the body is not left pointing at
    // freed memory.
    rb.setCollisionShape(shape);
    b.compound.swap(compound);  // the old compound goes only now that nothing uses it
    b.principal = principal;
    b.principalInv = principal.inverse();
    ApplyBodyType(b, dynamic ? inertia : btVector3(0, 0, 0));
    // Same body pose as before, expressed through the new centre of mass.
    const btTransform t = pose * principal;
    rb.setCenterOfMassTransform(t);
    // The previous pose is set as well, or PrepareBodies would read the change of frame as motion
    // of a kinematic body.
    rb.setInterpolationWorldTransform(t);
    rb.setLinearVelocity(dynamic ? lin : btVector3(0, 0, 0));
    rb.setAngularVelocity(dynamic ? ang : btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
    // Adding the body after its flags are set matters, because Bullet sorts static and moving
    // bodies at this point. The masks fixed here stay until the next rebuild.
    world->addRigidBody(&rb, static_cast<int>(b.layerBits), static_cast<int>(b.collideMask));
    for (uint32_t c : b.colliders)
        if (colliders[c].def.enabled && colliders[c].def.isTrigger) AddTrigger(c);
    // Last, since the pivots are converted with the new principalInv.
    AttachConstraints(b);
    if (dynamic) rb.activate(true);
}

// Sets the Bullet properties that follow from the type and the definition. Only dynamic bodies get
// mass; Bullet treats mass 0 as immovable. Callers take the body out of the world before a type
// change, because the world files bodies by these flags when they are added.
void PhysicsWorld::Impl::ApplyBodyType(BodyRec& b, const btVector3& inertia) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    switch (b.def.type) {
        case BodyType::Static:
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            rb.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyType::Kinematic:
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body stays active, so it keeps carrying and waking what it touches.
            rb.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyType::Dynamic:
            rb.setMassProps(b.def.mass, inertia);
            rb.setCollisionFlags(flags);
            rb.forceActivationState(b.def.allowSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
            // Restarts the countdown to sleep, so a freshly changed body is simulated for a while
            // first.
            rb.setDeactivationTime(0);
            break;
    }
    rb.updateInertiaTensor();
    // Stops the world from putting its own gravity on the body when it is added, which would undo
    // useGravity = false.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const bool falls = b.def.type == BodyType::Dynamic && b.def.useGravity;
    rb.setGravity(falls ? ToBt(def.gravity) : btVector3(0, 0, 0));
    rb.setDamping(DampingPerSecond(b.def.linearDamping), DampingPerSecond(b.def.angularDamping));
    // A factor of 0 cancels all turning caused by contacts, joints and torques.
    rb.setAngularFactor(b.def.fixedRotation ? 0.0f : 1.0f);
    rb.setFriction(b.def.friction);
    rb.setRestitution(b.def.restitution);
    rb.setSleepingThresholds(def.sleepLinearSpeed, def.sleepAngularSpeed);
}

// Puts a separate object in the world for a trigger, using the collider's own shape. Any earlier
// object must be removed first, because assigning the new one frees the old while the world would
// still hold it.
void PhysicsWorld::Impl::AddTrigger(uint32_t c) {
    ColliderRec& cr = colliders[c];
    const BodyRec& b = bodies[cr.body];
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(cr.shape.get());
    // A trigger on a static body is static itself. On other bodies it is kinematic and stays
    // awake, because Bullet skips pairs in which both sides sleep.
    const bool fixed = b.def.type == BodyType::Static;
    obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                           (fixed ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
    obj->forceActivationState(fixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    obj->setUserPointer(this);
    obj->setUserIndex(kTriggerObject);
    obj->setUserIndex2(static_cast<int>(c));
    // Triggers have no centre-of-mass shift; they sit at the body's frame plus the collider's
    // offset.
    obj->setWorldTransform(BodyTransform(b) * ColliderOffset(cr.def));
    world->addCollisionObject(obj.get(), static_cast<int>(1u << cr.def.layer),
                              static_cast<int>(matrix.CollideMask(cr.def.layer)));
    cr.trigger = std::move(obj);
}

void PhysicsWorld::Impl::RemoveTrigger(uint32_t c) {
    ColliderRec& cr = colliders[c];
    // Calling this for a solid, or twice in a row, does nothing, so callers need not check.
    if (!cr.trigger) return;
    world->removeCollisionObject(cr.trigger.get());
    cr.trigger.reset();
}

// Carries the trigger objects along with their body. Bounding boxes are refreshed at once, so a
// ray cast between steps finds a trigger where its body is now.
void PhysicsWorld::Impl::SyncTriggers(const BodyRec& b) {
    const btTransform t = BodyTransform(b);
    for (uint32_t c : b.colliders) {
        ColliderRec& cr = colliders[c];
        if (!cr.trigger) continue;
        cr.trigger->setWorldTransform(t * ColliderOffset(cr.def));
        world->updateSingleAabb(cr.trigger.get());
    }
}

// Replaces a collider's definition. Shapes in use are swapped only once nothing points at them.
void PhysicsWorld::Impl::ApplyColliderDef(uint32_t c, const ColliderDef& next) {
    // Validated before anything is touched, so an exception leaves the collider as it was.
    ValidateColliderDef(next);
    ColliderRec& cr = colliders[c];
    const bool wasSolid = cr.def.enabled && !cr.def.isTrigger;
    const bool isSolid = next.enabled && !next.isTrigger;
    // The exits are written while the old definition still stands, and wait in pending for the
    // next step call. Other changes leave the contacts to the tracker, which ends them in the next
    // pass if they are gone.
    if (cr.def.enabled && !next.enabled) ForgetContacts(c);
    if (cr.trigger) WakeTouching(cr.trigger.get());
    RemoveTrigger(c);
    // Kept alive until the function returns, as the body points to this shape until RebuildBody
    // has replaced it.
    std::unique_ptr<btCollisionShape> old = std::move(cr.shape);
    cr.def = next;
    cr.shape = BuildShape(next);
    cr.shape->setUserPointer(this);
    cr.shape->setUserIndex(next.layer);
    if (wasSolid || isSolid) {
        // Needed if the collider was solid or becomes solid, since either one changes the body's
        // shape, mass layout and layers. It also puts the trigger object back if there is one.
        RebuildBody(cr.body, true);
    } else {
        // The body's shape is unaffected, so only the flag is worked out again from all its
        // colliders.
        bodies[cr.body].hasTriggers = false;
        for (uint32_t other : bodies[cr.body].colliders)
            bodies[cr.body].hasTriggers |= colliders[other].def.enabled && colliders[other].def.isTrigger;
        if (next.enabled && next.isTrigger) AddTrigger(c);
    }
}

// Wakes the dynamic bodies that share a contact manifold with the object, including manifolds
// whose points have already parted. Call it before removing or moving the object, while those
// manifolds exist.
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* o) {
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* other = nullptr;
        if (man->getBody0() == o) other = man->getBody1();
        else if (man->getBody1() == o) other = man->getBody0();
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// Drops a collider's contacts from the tracker and queues their exits. It has to run while the
// collider and its partners still have their slots, since the events take their ids from there.
void PhysicsWorld::Impl::ForgetContacts(uint32_t c) {
    std::vector<ContactRecord> dropped;
    tracker.Forget(c, dropped);
    for (const ContactRecord& r : dropped)
        EmitContact(r.key.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit, r, pending);
}

// The lists are left alone, so AttachConstraints can restore the same set afterwards.
void PhysicsWorld::Impl::DetachConstraints(const BodyRec& b) {
    for (uint32_t j : b.joints) DetachJoint(j);
    for (uint32_t r : b.ropes) DetachRope(r);
}

void PhysicsWorld::Impl::AttachConstraints(const BodyRec& b) {
    for (uint32_t j : b.joints) AttachJoint(j);
    for (uint32_t r : b.ropes) AttachRope(r);
}

// Builds the Bullet constraint from the stored frames. A joint stands in the lists of both its
// bodies, so being asked twice is normal and the second call returns at once.
void PhysicsWorld::Impl::AttachJoint(uint32_t j) {
    JointRec& jr = joints[j];
    if (jr.constraint) return;
    BodyRec& a = bodies[jr.a];
    // For a joint to the world, Bullet's shared fixed body takes the other side, and frameB is
    // already a world frame.
    btRigidBody& rbB = jr.b == kNone ? btTypedConstraint::getFixedBody() : *bodies[jr.b].rb;
    // Bullet wants frames relative to the centre of mass, while the record keeps them relative to
    // the body.
    const btTransform frameB = jr.b == kNone ? jr.frameB : bodies[jr.b].principalInv * jr.frameB;
    jr.constraint = std::make_unique<btFixedConstraint>(*a.rb, rbB, a.principalInv * jr.frameA, frameB);
    for (int axis = 0; axis < kJointAxes; ++axis) jr.constraint->setParam(BT_CONSTRAINT_STOP_ERP, kFixedJointErp, axis);
    // Joints get their own iteration count, separate from the one contacts use.
    jr.constraint->setOverrideNumSolverIterations(def.constraintIterations);
    // Bullet's flag asks whether to switch collisions off, hence the negation.
    world->addConstraint(jr.constraint.get(), !jr.collideConnected);
    Wake(a);
    if (jr.b != kNone) Wake(bodies[jr.b]);
}

void PhysicsWorld::Impl::DetachJoint(uint32_t j) {
    JointRec& jr = joints[j];
    if (!jr.constraint) return;
    world->removeConstraint(jr.constraint.get());
    jr.constraint.reset();
}

// Works out for each end what the constraint holds on to: the world, a held body or a free body. A
// held body is replaced by the fixed body with a pivot in world space, so the rope follows the
// body but cannot pull it.
void PhysicsWorld::Impl::AttachRope(uint32_t i) {
    RopeRec& r = ropes[i];
    if (r.constraint) return;
    btRigidBody* rbs[2];
    btVector3 pivots[2];
    bool driven[2];
    const uint32_t ends[2] = {r.anchorBody, r.endBody};
    const Vec3 locals[2] = {r.def.anchorPoint, r.def.endPoint};
    for (int e = 0; e < 2; ++e) {
        driven[e] = false;
        if (ends[e] == kNone) {
            rbs[e] = &btTypedConstraint::getFixedBody();
            pivots[e] = ToBt(locals[e]);
            continue;
        }
        BodyRec& b = bodies[ends[e]];
        if (b.def.kinematicForRope) {
            rbs[e] = &btTypedConstraint::getFixedBody();
            pivots[e] = BodyTransform(b) * ToBt(locals[e]);
            driven[e] = true;
        } else {
            rbs[e] = b.rb.get();
            // Free bodies take the pivot relative to the centre of mass, and the rope pulls on
            // them there.
            pivots[e] = b.principalInv * ToBt(locals[e]);
        }
    }
    r.constraint = std::make_unique<RopeConstraint>(*rbs[0], *rbs[1], pivots[0], pivots[1], r.restLength,
                                                    r.def.maxPullSpeed);
    // Restores the length saved by DetachRope, so a change of mass or layer in the middle of a
    // pull does not jerk the rope.
    r.constraint->SetSolvedLength(r.solvedLength);
    r.constraint->setOverrideNumSolverIterations(def.constraintIterations);
    for (int e = 0; e < 2; ++e) {
        r.constraint->SetDriven(e, driven[e]);
        // Starts the held end at rest; PrepareRopes supplies its real motion before the next
        // substep.
        if (driven[e]) r.constraint->SetDrivenState(e, pivots[e], btVector3(0, 0, 0));
    }
    // Bodies tied together by a rope still collide with each other.
    world->addConstraint(r.constraint.get(), false);
    WakeRopeEnds(r);
}

void PhysicsWorld::Impl::DetachRope(uint32_t i) {
    RopeRec& r = ropes[i];
    if (!r.constraint) return;
    // The constraint owns this value, so it is read before the constraint is freed.
    r.solvedLength = r.constraint->SolvedLength();
    world->removeConstraint(r.constraint.get());
    r.constraint.reset();
}

// Takes the joint out of the world, then out of both bodies' lists, then frees its slot. It edits
// those lists, so callers must not be looping over them.
void PhysicsWorld::Impl::DestroyJointSlot(uint32_t j) {
    DetachJoint(j);
    JointRec& jr = joints[j];
    for (uint32_t body : {jr.a, jr.b}) {
        if (body == kNone) continue;
        std::erase(bodies[body].joints, j);
        Wake(bodies[body]);
    }
    joints.Erase(j);
}

// As with joints, the lists of the bodies change here and the slot goes last. The ends are woken
// so that a load which slept on the rope starts to fall.
void PhysicsWorld::Impl::DestroyRopeSlot(uint32_t i) {
    DetachRope(i);
    RopeRec& r = ropes[i];
    WakeRopeEnds(r);
    for (uint32_t body : {r.anchorBody, r.endBody})
        if (body != kNone) std::erase(bodies[body].ropes, i);
    ropes.Erase(i);
}

// Hands a moved tie point to the rope's constraint (held ends are re-read every step anyway).
void PhysicsWorld::Impl::RepinRope(RopeRec& r, int end) {
    const uint32_t body = end == 0 ? r.anchorBody : r.endBody;
    const Vec3& point = end == 0 ? r.def.anchorPoint : r.def.endPoint;
    if (r.constraint) {
        // A world end takes the point as it is; an end on a body takes it relative to the centre
        // of mass.
        if (body == kNone) r.constraint->SetPivot(end, ToBt(point));
        else if (!bodies[body].def.kinematicForRope) r.constraint->SetPivot(end, bodies[body].principalInv * ToBt(point));
    }
    WakeRopeEnds(r);
}

// Both ends matter, because a change at one end is felt by the body at the other.
void PhysicsWorld::Impl::WakeRopeEnds(const RopeRec& r) {
    for (uint32_t body : {r.anchorBody, r.endBody})
        if (body != kNone) Wake(bodies[body]);
}

// Only dynamic bodies sleep; waking a static one would make Bullet treat it as moving.
void PhysicsWorld::Impl::Wake(BodyRec& b) {
    if (b.def.type == BodyType::Dynamic) b.rb->activate(true);
}

// The tie point is stored in the body's frame, or in the world frame when there is no body. It
// also works on a record that is not in the pool yet, which CreateRope uses.
Vec3 PhysicsWorld::Impl::RopeAnchorWorld(const RopeRec& r) const {
    if (r.anchorBody == kNone) return r.def.anchorPoint;
    return ToVec3(BodyTransform(bodies[r.anchorBody]) * ToBt(r.def.anchorPoint));
}

Vec3 PhysicsWorld::Impl::RopeEndWorld(const RopeRec& r) const {
    if (r.endBody == kNone) return r.def.endPoint;
    return ToVec3(BodyTransform(bodies[r.endBody]) * ToBt(r.def.endPoint));
}

// ------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& m) {
    Impl& w = *impl_;
    w.matrix = m;
    // Layer masks are baked into each body and trigger when it is added to the world, so all
    // bodies are rebuilt to pick up the new rules. This costs time in proportion to the whole
    // world.
    for (uint32_t i = 0; i < w.bodies.Slots(); ++i)
        if (w.bodies.Alive(i)) w.RebuildBody(i, true);
}

const CollisionMatrix& PhysicsWorld::Matrix() const { return impl_->matrix; }

// ------------------------------------------------------------------------------------------
// Bodies

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& w = *impl_;
    // Required of static and kinematic bodies as well, because the mass is kept and takes effect
    // if the body is made dynamic later.
    if (!(def.mass > 0) || !std::isfinite(def.mass))
        throw std::invalid_argument(fmt::format("PhysicsWorld::CreateBody: mass must be positive, got {}", def.mass));
    if (!Finite(def.linearVelocity) || !Finite(def.angularVelocity))
        throw std::invalid_argument("PhysicsWorld::CreateBody: velocities must be finite");
    BodyRec rec;
    rec.def = def;
    rec.def.pose = CheckedPose(def.pose, "PhysicsWorld::CreateBody");
    // Starts as a massless body with the empty shape, just enough to hold the pose. RebuildBody
    // gives it its real type and adds it to the world.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, w.emptyShape.get());
    info.m_startWorldTransform = ToBt(rec.def.pose);
    rec.rb = std::make_unique<btRigidBody>(info);
    const BodyId id = w.bodies.Insert<BodyId>(std::move(rec));
    // The local record has been moved from, so work continues on the one in the pool.
    BodyRec& b = w.bodies[id.index];
    b.rb->setUserPointer(&w);
    b.rb->setUserIndex(kBodyObject);
    // The way back from a Bullet object to this record; contacts, filters and ray casts depend on
    // it.
    b.rb->setUserIndex2(static_cast<int>(id.index));
    w.RebuildBody(id.index, false);
    if (def.type == BodyType::Dynamic) {
        // Set only now, because the rebuild above starts the body at rest.
        b.rb->setLinearVelocity(ToBt(def.linearVelocity));
        if (!def.fixedRotation) b.rb->setAngularVelocity(ToBt(def.angularVelocity));
    }
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *impl_;
    BodyRec* b = w.bodies.Find(id);
    // Destroying an unknown or already destroyed body is quietly ignored, unlike the lookups that
    // throw.
    if (!b) return;
    // Loops over copies, since destroying a rope or joint removes it from the body's own list.
    for (uint32_t r : std::vector<uint32_t>(b->ropes)) w.DestroyRopeSlot(r);
    for (uint32_t j : std::vector<uint32_t>(b->joints)) w.DestroyJointSlot(j);
    for (uint32_t c : b->colliders) {
        // Contacts are dropped while both colliders still exist, so that the exits can name them.
        w.ForgetContacts(c);
        if (w.colliders[c].trigger) w.WakeTouching(w.colliders[c].trigger.get());
        w.RemoveTrigger(c);
    }
    // Neighbours are woken before the removal takes away the contacts by which they are found.
    w.WakeTouching(b->rb.get());
    w.world->removeRigidBody(b->rb.get());
    // Slots are freed last, after nothing in the Bullet world points to their shapes.
    for (uint32_t c : b->colliders) w.colliders.Erase(c);
    w.bodies.Erase(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->bodies.Find(id) != nullptr; }

BodyType PhysicsWorld::GetBodyType(BodyId id) const { return impl_->Body(id, "GetBodyType").def.type; }

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    Impl& w = *impl_;
    BodyRec& b = w.Body(id, "SetBodyType");
    if (b.def.type == type) return;
    b.def.type = type;
    // A target belongs to kinematic motion and must not carry over. Velocity is dropped as well,
    // so a body that turns dynamic starts from rest.
    b.hasTarget = false;
    w.RebuildBody(id.index, false);
}

Pose PhysicsWorld::GetPose(BodyId id) const { return impl_->BodyPose(impl_->Body(id, "GetPose")); }

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    Impl& w = *impl_;
    BodyRec& b = w.Body(id, "SetPose");
    // Checked first, so a bad pose throws before the body is changed.
    const btTransform t = ToBt(CheckedPose(pose, "PhysicsWorld::SetPose")) * b.principal;
    // A teleport overrules a target that is still waiting.
    b.hasTarget = false;
    b.rb->setCenterOfMassTransform(t);
    // Both poses are set together so that the jump has no speed: PrepareBodies derives a kinematic
    // body's velocity from the difference. A dynamic body keeps the velocity it had.
    b.rb->setInterpolationWorldTransform(t);
    w.world->updateSingleAabb(b.rb.get());
    w.SyncTriggers(b);
    // Bodies resting on a static one would otherwise go on sleeping where it used to be.
    if (b.def.type == BodyType::Static) w.WakeTouching(b.rb.get());
    w.Wake(b);
    // The body at the far end of each rope has to react to the moved tie point too.
    for (uint32_t r : b.ropes) w.WakeRopeEnds(w.ropes[r]);
}

void PhysicsWorld::SetKinematicTarget(BodyId id, const Pose& pose) {
    Impl& w = *impl_;
    BodyRec& b = w.Body(id, "SetKinematicTarget");
    if (b.def.type != BodyType::Kinematic) {
        // Only kinematic bodies can glide to a target; others are placed there at once.
        SetPose(id, pose);
        return;
    }
    // The move happens in the next call that runs a step. Setting another target before then
    // simply replaces this one.
    b.target = CheckedPose(pose, "PhysicsWorld::SetKinematicTarget");
    b.hasTarget = true;
}

float PhysicsWorld::GetMass(BodyId id) const { return impl_->Body(id, "GetMass").def.mass; }

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl& w = *impl_;
    BodyRec& b = w.Body(id, "SetMass");
    if (!(mass > 0) || !std::isfinite(mass))
        throw std::invalid_argument(fmt::format("PhysicsWorld::SetMass: mass must be positive, got {}", mass));
    if (b.def.mass == mass) return;
    b.def.mass = mass;
    // Inertia grows with mass, so both are recomputed together; velocity is kept.
    w.RebuildBody(id.index, true);
}

// Takes decay rates per second. Damping has no part in shape or mass, so no rebuild is needed, and
// the definition is updated so that later rebuilds keep the values.
void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    BodyRec& b = impl_->Body(id, "SetDamping");
    b.def.linearDamping = linear;
    b.def.angularDamping = angular;
    b.rb->setDamping(DampingPerSecond(linear), DampingPerSecond(angular));
}

bool PhysicsWorld::GetUseGravity(BodyId id) const { return impl_->Body(id, "GetUseGravity").def.useGravity; }

void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    Impl& w = *impl_;
    BodyRec& b = w.Body(id, "SetUseGravity");
    b.def.useGravity = use;
    const bool falls = b.def.type == BodyType::Dynamic && use;
    // The choice is stored for bodies of each type but acts only on dynamic ones.
    b.rb->setGravity(falls ? ToBt(w.def.gravity) : btVector3(0, 0, 0));
    // Needed in both directions, as a sleeping body would neither start to fall nor start to
    // float.
    if (b.def.type == BodyType::Dynamic) b.rb->activate(true);
}

Vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    return ToVec3(impl_->Body(id, "GetLinearVelocity").rb->getLinearVelocity());
}

// Ignored for bodies that are not dynamic: kinematic ones get their velocity from their motion,
// and static ones have none.
void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& v) {
    BodyRec& b = impl_->Body(id, "SetLinearVelocity");
    if (b.def.type != BodyType::Dynamic) return;
    b.rb->setLinearVelocity(ToBt(v));
    b.rb->activate(true);
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    return ToVec3(impl_->Body(id, "GetAngularVelocity").rb->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& v) {
    BodyRec& b = impl_->Body(id, "SetAngularVelocity");
    // Setting a spin directly would get past the angular factor of a body with fixed rotation, so
    // it is refused here.
    if (b.def.type != BodyType::Dynamic || b.def.fixedRotation) return;
    b.rb->setAngularVelocity(ToBt(v));
    b.rb->activate(true);
}

// Acts at the centre of mass, so it adds no spin. The first two modes collect into the force for
// the next fixed step, while the other two change the velocity at once.
void PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
    BodyRec& b = impl_->Body(id, "AddForce");
    if (b.def.type != BodyType::Dynamic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.force += f; break;
        // Multiplied by mass because the solver divides by it again: an acceleration of 3 on mass
        // 2 becomes a force of 6.
        case ForceMode::Acceleration: b.force += f * b.def.mass; break;
        // Here mass does count: an impulse of 6 on mass 2 adds 3 to the speed.
        case ForceMode::Impulse: b.rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b.rb->setLinearVelocity(b.rb->getLinearVelocity() + f); break;
    }
    b.rb->activate(true);
}

Vec3 PhysicsWorld::GetCenterOfMass(BodyId id) const {
    return ToVec3(impl_->Body(id, "GetCenterOfMass").rb->getCenterOfMassPosition());
}

// Static bodies count as not awake; kinematic ones stay active and so report true.
bool PhysicsWorld::IsAwake(BodyId id) const {
    const BodyRec& b = impl_->Body(id, "IsAwake");
    return b.def.type != BodyType::Static && b.rb->isActive();
}

void PhysicsWorld::SetAwake(BodyId id, bool awake) {
    BodyRec& b = impl_->Body(id, "SetAwake");
    if (b.def.type != BodyType::Dynamic) return;
    if (awake) {
        b.rb->activate(true);
    } else if (b.def.allowSleep) {
        // Speeds are cleared first, so the body does not shoot off with its old motion when
        // something wakes it.
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
        b.rb->forceActivationState(ISLAND_SLEEPING);
    }
}

bool PhysicsWorld::IsKinematicForRope(BodyId id) const {
    return impl_->Body(id, "IsKinematicForRope").def.kinematicForRope;
}

void PhysicsWorld::SetKinematicForRope(BodyId id, bool held) {
    Impl& w = *impl_;
    BodyRec& b = w.Body(id, "SetKinematicForRope");
    if (b.def.kinematicForRope == held) return;
    b.def.kinematicForRope = held;
    // Whether an end is held is decided when the constraint is built, so the ropes are taken off
    // and put back. Their solved length survives this.
    for (uint32_t r : b.ropes) {
        w.DetachRope(r);
        w.AttachRope(r);
    }
}

uint64_t PhysicsWorld::GetBodyUserData(BodyId id) const { return impl_->Body(id, "GetBodyUserData").def.userData; }
void PhysicsWorld::SetBodyUserData(BodyId id, uint64_t data) { impl_->Body(id, "SetBodyUserData").def.userData = data; }

// ------------------------------------------------------------------------------------------
// Colliders

ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDef& def) {
    Impl& w = *impl_;
    // Throws for a dead body before a shape is built.
    w.Body(body, "CreateCollider");
    ValidateColliderDef(def);
    ColliderRec rec;
    rec.def = def;
    rec.body = body.index;
    rec.shape = BuildShape(def);
    // Pointer and layer on the shape are what ChildPairFilter uses to judge single children of a
    // compound.
    rec.shape->setUserPointer(&w);
    rec.shape->setUserIndex(def.layer);
    const ColliderId id = w.colliders.Insert<ColliderId>(std::move(rec));
    BodyRec& b = w.bodies[body.index];
    b.colliders.push_back(id.index);
    // A disabled collider is only recorded; it joins the body once it is enabled.
    if (!def.enabled) return id;
    if (def.isTrigger) {
        b.hasTriggers = true;
        // A trigger adds no mass or shape to the body, so its own object is enough and no rebuild
        // is needed.
        w.AddTrigger(id.index);
    } else {
        w.RebuildBody(body.index, true);
    }
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *impl_;
    ColliderRec* c = w.colliders.Find(id);
    if (!c) return;
    const uint32_t body = c->body;
    const bool solid = c->def.enabled && !c->def.isTrigger;
    // First of all, as the exit events need the collider's slot and its definition.
    w.ForgetContacts(id.index);
    if (c->trigger) w.WakeTouching(c->trigger.get());
    w.RemoveTrigger(id.index);
    // Out of the list before the rebuild, so the new body shape no longer includes it.
    std::erase(w.bodies[body].colliders, id.index);
    if (solid) w.RebuildBody(body, true);
    // The slot owns the shape, which the body used until the rebuild; freeing it any earlier would
    // leave the body with a dead pointer.
    w.colliders.Erase(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->colliders.Find(id) != nullptr; }

void PhysicsWorld::SetColliderDef(ColliderId id, const ColliderDef& def) {
    impl_->Collider(id, "SetColliderDef");
    impl_->ApplyColliderDef(id.index, def);
}

const ColliderDef& PhysicsWorld::GetColliderDef(ColliderId id) const {
    return impl_->Collider(id, "GetColliderDef").def;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderDef d = impl_->Collider(id, "SetColliderEnabled").def;
    // Returning early matters beyond speed: applying an unchanged definition would still rebuild
    // the body.
    if (d.enabled == enabled) return;
    d.enabled = enabled;
    impl_->ApplyColliderDef(id.index, d);
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    ColliderDef d = impl_->Collider(id, "SetColliderTrigger").def;
    if (d.isTrigger == isTrigger) return;
    d.isTrigger = isTrigger;
    impl_->ApplyColliderDef(id.index, d);
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    ColliderDef d = impl_->Collider(id, "SetColliderLayer").def;
    if (d.layer == layer) return;
    // The new layer is validated in ApplyColliderDef before it takes effect.
    d.layer = layer;
    impl_->ApplyColliderDef(id.index, d);
}

void PhysicsWorld::SetColliderRopeCollision(ColliderId id, bool on) {
    // Written straight to the record: rope points look it up whenever they touch a collider, and
    // nothing in Bullet depends on it.
    impl_->Collider(id, "SetColliderRopeCollision").def.ropeCollision = on;
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    return impl_->bodies.IdOf<BodyId>(impl_->Collider(id, "GetColliderBody").body);
}

std::vector<ColliderId> PhysicsWorld::GetBodyColliders(BodyId id) const {
    std::vector<ColliderId> out;
    for (uint32_t c : impl_->Body(id, "GetBodyColliders").colliders) out.push_back(impl_->colliders.IdOf<ColliderId>(c));
    return out;
}

// ------------------------------------------------------------------------------------------
// Joints

JointId PhysicsWorld::CreateFixedJoint(const FixedJointDef& def) {
    // Locks two bodies, or one body and the world, in the poses they have at this moment. The
    // joint sits at A's origin with A's rotation.
    Impl& w = *impl_;
    BodyRec& a = w.Body(def.bodyA, "CreateFixedJoint");
    JointRec rec;
    rec.a = def.bodyA.index;
    rec.frameA = btTransform::getIdentity();
    // Against the world, A's present pose is the place to hold.
    rec.frameB = w.BodyTransform(a);
    if (!def.bodyB.IsNull()) {
        const BodyRec& b = w.Body(def.bodyB, "CreateFixedJoint");
        if (def.bodyB == def.bodyA) throw std::invalid_argument("PhysicsWorld::CreateFixedJoint: a body cannot be joined to itself");
        rec.b = def.bodyB.index;
        // A's pose as seen from B. With A at (3, 0, 0) and B at (1, 0, 0), both unturned, the
        // frame lies at (2, 0, 0) in B, and the solver keeps it there.
        rec.frameB = w.BodyTransform(b).inverse() * w.BodyTransform(a);
    }
    rec.collideConnected = def.collideConnected;
    const JointId id = w.joints.Insert<JointId>(std::move(rec));
    // Listed on both bodies, so that a rebuild or the destruction of either one takes care of the
    // joint.
    w.bodies[def.bodyA.index].joints.push_back(id.index);
    if (!def.bodyB.IsNull()) w.bodies[def.bodyB.index].joints.push_back(id.index);
    w.AttachJoint(id.index);
    return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (impl_->joints.Find(id)) impl_->DestroyJointSlot(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->joints.Find(id) != nullptr; }

// ------------------------------------------------------------------------------------------
// Ropes

RopeId PhysicsWorld::CreateRope(const RopeDef& def) {
    Impl& w = *impl_;
    if (def.particleCount < kRopeChainMinParticles)
        throw std::invalid_argument(fmt::format("PhysicsWorld::CreateRope: particleCount must be at least {}, got {}",
                                                kRopeChainMinParticles, def.particleCount));
    // Negated comparisons make NaN fail here as well.
    if (!(def.maxPullSpeed > 0)) throw std::invalid_argument("PhysicsWorld::CreateRope: maxPullSpeed must be positive");
    if (!(def.radius >= 0)) throw std::invalid_argument("PhysicsWorld::CreateRope: radius must not be negative");
    if (!CollisionMatrix::IsValidLayer(def.layer))
        throw std::invalid_argument(fmt::format("PhysicsWorld::CreateRope: layer {} is outside 0..{}", def.layer, kLayerCount - 1));
    // The remaining checks come before the rope enters the pool, so a refused rope leaves nothing
    // behind.
    if (!Finite(def.anchorPoint) || !Finite(def.endPoint))
        throw std::invalid_argument("PhysicsWorld::CreateRope: anchor and end points must be finite");
    RopeRec rec;
    rec.def = def;
    if (!def.anchorBody.IsNull()) rec.anchorBody = w.Slot(def.anchorBody, "CreateRope");
    if (!def.endBody.IsNull()) rec.endBody = w.Slot(def.endBody, "CreateRope");
    if (rec.anchorBody != kNone && rec.anchorBody == rec.endBody)
        throw std::invalid_argument("PhysicsWorld::CreateRope: a rope cannot tie a body to itself");
    // Both ends in world space, whether they belong to a body or not.
    const Vec3 a = w.RopeAnchorWorld(rec), b = w.RopeEndWorld(rec);
    // A negative length asks for the present distance: ends at (0, 5, 0) and (0, 2, 0) give 3, so
    // the rope starts just taut.
    rec.restLength = def.restLength < 0 ? glm::length(b - a) : def.restLength;
    rec.solvedLength = rec.restLength;
    // The chain is laid out between the ends' present positions, so its points can be read before
    // the first step.
    rec.chain.Reset(a, b, def.particleCount);
    const RopeId id = w.ropes.Insert<RopeId>(std::move(rec));
    const RopeRec& r = w.ropes[id.index];
    for (uint32_t body : {r.anchorBody, r.endBody})
        if (body != kNone) w.bodies[body].ropes.push_back(id.index);
    w.AttachRope(id.index);
    return id;
}

void PhysicsWorld::DestroyRope(RopeId id) {
    if (impl_->ropes.Find(id)) impl_->DestroyRopeSlot(id.index);
}

bool PhysicsWorld::IsValid(RopeId id) const { return impl_->ropes.Find(id) != nullptr; }

void PhysicsWorld::SetRopeRestLength(RopeId id, float length) {
    RopeRec& r = impl_->Rope(id, "SetRopeRestLength");
    if (!std::isfinite(length)) throw std::invalid_argument("PhysicsWorld::SetRopeRestLength: length must be finite");
    // Negative lengths become 0 here; they do not mean "measure it" as they do in CreateRope.
    r.restLength = std::max(length, 0.0f);
    // The new length reaches the constraint in the next substep, and sleeping bodies would not
    // respond to it.
    impl_->WakeRopeEnds(r);
}

float PhysicsWorld::GetRopeRestLength(RopeId id) const { return impl_->Rope(id, "GetRopeRestLength").restLength; }

float PhysicsWorld::GetRopeDistance(RopeId id) const {
    const RopeRec& r = impl_->Rope(id, "GetRopeDistance");
    // Straight distance between the ends, not the length along the hanging chain.
    return glm::length(impl_->RopeEndWorld(r) - impl_->RopeAnchorWorld(r));
}

Vec3 PhysicsWorld::GetRopeAnchorPosition(RopeId id) const {
    return impl_->RopeAnchorWorld(impl_->Rope(id, "GetRopeAnchorPosition"));
}

Vec3 PhysicsWorld::GetRopeEndPosition(RopeId id) const {
    return impl_->RopeEndWorld(impl_->Rope(id, "GetRopeEndPosition"));
}

void PhysicsWorld::SetRopeAnchorPoint(RopeId id, const Vec3& point) {
    Impl& w = *impl_;
    RopeRec& r = w.Rope(id, "SetRopeAnchorPoint");
    if (!Finite(point)) throw std::invalid_argument("PhysicsWorld::SetRopeAnchorPoint: point must be finite");
    r.def.anchorPoint = point;
    // The end index 0 means the anchor and 1 the far end, the same numbering the constraint uses.
    w.RepinRope(r, 0);
}

void PhysicsWorld::SetRopeEndPoint(RopeId id, const Vec3& point) {
    Impl& w = *impl_;
    RopeRec& r = w.Rope(id, "SetRopeEndPoint");
    if (!Finite(point)) throw std::invalid_argument("PhysicsWorld::SetRopeEndPoint: point must be finite");
    r.def.endPoint = point;
    w.RepinRope(r, 1);
}

// Read at the next chain update; the constraint between the ends is not affected.
void PhysicsWorld::SetRopeCollision(RopeId id, bool on) { impl_->Rope(id, "SetRopeCollision").def.collide = on; }

const std::vector<Vec3>& PhysicsWorld::GetRopePoints(RopeId id) const {
    return impl_->Rope(id, "GetRopePoints").chain.Points();
}

const RopeDef& PhysicsWorld::GetRopeDef(RopeId id) const { return impl_->Rope(id, "GetRopeDef").def; }

// ------------------------------------------------------------------------------------------
// Queries

std::optional<RayHit> PhysicsWorld::CastRay(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            bool hitTriggers) const {
    const Impl& w = *impl_;
    // The direction need not be a unit vector, since it is divided by its length below and
    // distances come out in world units.
    const float len = glm::length(ray.direction);
    // A zero or NaN direction, a bad origin or a distance that is not positive counts as a miss,
    // not an error.
    if (!(len > 0) || !Finite(ray.origin) || !(maxDistance > 0)) return std::nullopt;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction / len * reach);

    // Keeps the nearest accepted hit while Bullet walks the objects along the ray. A rejected hit
    // leaves the closest fraction as it was, so things behind it can still be found.
    struct Nearest : btCollisionWorld::RayResultCallback {
        const Impl* impl = nullptr;
        uint32_t mask = 0;
        bool triggers = true;
        uint32_t collider = kNone;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // The body's combined layers are only a first sieve; a body on layers 1 and 3 passes
            // for either, and the collider that was hit is tested again below.
            if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
            const auto kind = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
            return kind == kBodyObject || (kind == kTriggerObject && triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet stores the child index in this field. A plain shape comes
            // without the info, and its single collider is found without it.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            const uint32_t c = impl->ColliderAt(r.m_collisionObject, child);
            if (c == kNone || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            const ColliderDef& d = impl->colliders[c].def;
            if (!((mask >> d.layer) & 1u) || (d.isTrigger && !triggers)) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            // Bullet says whether the normal is already in world space; if not, the object's
            // rotation is applied.
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.impl = &w;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    w.world->rayTest(from, to, cb);
    if (cb.collider == kNone) return std::nullopt;

    RayHit hit;
    hit.collider = w.colliders.IdOf<ColliderId>(cb.collider);
    hit.body = w.bodies.IdOf<BodyId>(w.colliders[cb.collider].body);
    // The fraction refers to the shortened ray: a hit at 0.2 with a reach of 50 lies 10 away.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = ToVec3(from.lerp(to, cb.m_closestHitFraction));
    hit.normal = ToVec3(cb.normal.safeNormalize());
    return hit;
}

size_t PhysicsWorld::BodyCount() const { return impl_->bodies.Count(); }
size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.Count(); }
size_t PhysicsWorld::JointCount() const { return impl_->joints.Count(); }
size_t PhysicsWorld::RopeCount() const { return impl_->ropes.Count(); }

}  // namespace pl
