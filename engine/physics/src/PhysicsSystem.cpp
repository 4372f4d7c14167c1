/*
 * Keeps components and the physics world in agreement around each fixed step. FixedStep() sends
 * changed transforms and definitions to the world, steps it, writes dynamic poses back and then
 * delivers contact messages. Components join through the Add calls and leave through Remove or
 * Forget; the lists hold plain pointers, so a component must leave before it is freed. Transform
 * version numbers, stored per component, tell outside moves from the system's own writes. World
 * objects are named by ids that are tested with IsValid(), since destroying a body takes its
 * colliders with it.
 */
#include "physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/FixedJoint.h"
#include "physics/PhysicsRope.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/Resources.h"

namespace pl {
namespace {

// The system that newly enabled components join. The newest takes over in its constructor and
// hands back in its destructor.
PhysicsSystem* g_current = nullptr;

constexpr const char* kSettingsFile = "Settings/Physics";
// A fixed step this close to the world's own is taken as exactly one world step.
constexpr float kStepMatch = 1e-6f;
// Collider offsets and scales that differ by less than this are not sent again.
constexpr float kGeometryTolerance = 1e-5f;

Pose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kGeometryTolerance))); }

bool SameGeometry(const ColliderDef& a, const ColliderDef& b) {
    // Fields copied straight from the component compare exactly, while centre, scale and rotation
    // come out of transform math and get a tolerance. The absolute dot product is near 1 for equal
    // rotations, also when one quaternion is the negative of the other, which stands for the same
    // turn.
    return a.shape == b.shape && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction && a.points == b.points && a.isTrigger == b.isTrigger && a.layer == b.layer &&
           a.ropeCollision == b.ropeCollision && a.tag == b.tag && Near(a.center, b.center) && Near(a.scale, b.scale) &&
           std::abs(std::abs(glm::dot(a.rotation, b.rotation)) - 1.0f) <= kGeometryTolerance;
}

Collider* ResolveCollider(uint64_t userData) {
    return dynamic_cast<Collider*>(Object::Resolve(UnpackHandle(userData)));
}

// Objects that hear about a collider's contacts: its own, and its rigid body's when another.
void Listeners(const Collider& c, std::vector<GameObject*>& out) {
    out.clear();
    out.push_back(&c.gameObject());
    if (const Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != out.front())
        out.push_back(&rb->gameObject());
}

// Calls `message` on every enabled component of the objects that hear about `self`, for as long
// as both colliders live (a handler may destroy either).
template <class Fn>
void Send(const Ref<Collider>& self, const Ref<Collider>& other, Fn&& message) {
    if (!self || !other) return;
    std::vector<GameObject*> objects;
    Listeners(*self, objects);
    // Held as Refs because an earlier handler can destroy a later target. The component list is
    // copied below for a like reason: a handler that adds or removes components would disturb a
    // walk over the live list.
    std::vector<Ref<GameObject>> targets(objects.begin(), objects.end());
    for (const Ref<GameObject>& go : targets) {
        if (!go) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : go->components()) components.emplace_back(c.get());
        for (const Ref<Component>& c : components) {
            if (!self || !other) return;
            if (c && c->isActiveAndEnabled()) message(*c, *other);
        }
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : world_(settings.world), previous_(g_current ? g_current->handle() : Handle{}) {
    world_.SetCollisionMatrix(settings.matrix);
    g_current = this;
}

PhysicsSystem::~PhysicsSystem() {
    // The earlier system is kept as a handle and looked up here, as it may have been destroyed in
    // the meantime. When another system is current, nothing changes.
    if (g_current == this) g_current = static_cast<PhysicsSystem*>(Object::Resolve(previous_));
}

PhysicsSystem* PhysicsSystem::Current() { return g_current; }

PhysicsSettings PhysicsSystem::ProjectSettings() {
    PhysicsSettings base;
    for (int i = 0; i < kLayerCount; ++i)
        if (const std::string& n = Layers::LayerToName(i); !n.empty()) base.matrix.SetLayerName(i, n);
    if (auto path = Resources::FindFile(kSettingsFile, {".yaml"})) return PhysicsSettings::Load(*path, base);
    return base;
}

// ------------------------------------------------------------------------------------------
// The step

void PhysicsSystem::FixedStep(float fixedDt) {
    // The sync calls bring the world up to date before it moves. WriteBack() comes before
    // Deliver() so that handlers see the poses of the step just taken.
    SyncBodies();
    SyncColliders();
    SyncJoints();
    SyncRopes();
    if (std::abs(fixedDt - world_.FixedStep()) <= kStepMatch) world_.StepFixed();
    else world_.Step(fixedDt);
    WriteBack();
    Deliver();
}

// Transforms moved by code since the last step: kinematic bodies travel there over the step,
// dynamic ones jump there (keeping their velocity).
void PhysicsSystem::SyncBodies() {
    for (Rigidbody* rb : bodies_) {
        rb->wroteBack_ = false;
        if (!world_.IsValid(rb->id_)) continue;
        const uint64_t v = rb->transform().version();
        // WriteBack() stores the version after its own writes, so a difference here means the
        // transform changed some other way.
        if (v == rb->syncedVersion_) continue;
        rb->syncedVersion_ = v;
        const Pose p = PoseOf(rb->transform());
        if (rb->isKinematic_) world_.SetKinematicTarget(rb->id_, p);
        else world_.SetPose(rb->id_, p);
    }
}

// Colliders whose transform or layer changed: a new parent may hand them to another body; a
// static one moves its body; others send their offset and scale again if these changed.
void PhysicsSystem::SyncColliders() {
    for (Collider* c : colliders_) {
        // A failed definition is not tried again each step, which would log the same error each
        // time; RefreshCollider() clears the mark.
        if (!world_.IsValid(c->id_)) {
            if (!c->failed_) AttachCollider(*c);  // its body went with a freed rigid body
            continue;
        }
        const uint64_t v = c->transform().version();
        const int layer = c->gameObject().layer();
        if (v == c->syncedVersion_ && layer == c->syncedLayer_) continue;
        c->syncedVersion_ = v;
        c->syncedLayer_ = layer;
        Rigidbody* rb = BodyOf(c->transform());
        // Null on both sides means the collider still stands on its own static body. Attaching and
        // detaching leave colliders_ itself alone, so both can run inside this loop.
        if (rb != c->attached_.Get()) {
            DetachCollider(*c);
            AttachCollider(*c);
            continue;
        }
        // The static body follows its transform first. The definition is then relative to the same
        // pose, so a plain move yields the same offset and is not sent again.
        if (c->ownsBody_) world_.SetPose(c->body_, PoseOf(c->transform()));
        const ColliderDef d = c->MakeDef(rb ? PoseOf(rb->transform()) : PoseOf(c->transform()));
        if (!SameGeometry(d, world_.GetColliderDef(c->id_))) RefreshCollider(*c);
    }
}

// A joint takes hold once its own body (and its connected body, if it names one) is in the
// world, and is made again when either body changes.
void PhysicsSystem::SyncJoints() {
    for (FixedJoint* j : joints_) {
        const Rigidbody* self = j->GetComponent<Rigidbody>();
        const Rigidbody* other = j->connectedBody_.Get();
        // A body that belongs to another system, or to none, counts as absent. With no
        // connectedBody_, b stays an empty id and the joint waits for its own body alone.
        const BodyId a = self && self->system_.Get() == this ? self->id_ : BodyId{};
        const BodyId b = other && other->system_.Get() == this ? other->id_ : BodyId{};
        const bool ready = world_.IsValid(a) && (!other || world_.IsValid(b));
        bool holding = world_.IsValid(j->id_);
        // The held ids are those the joint was made with, so a body created again under a new id
        // leads to a new joint.
        if (holding && (!ready || j->heldA_ != a || j->heldB_ != b)) {
            world_.DestroyJoint(j->id_);
            holding = false;
        }
        if (holding || !ready) continue;
        FixedJointDef d = DefaultFixedJointDef();
        d.bodyA = a;
        d.bodyB = b;
        j->id_ = world_.CreateFixedJoint(d);
        j->heldA_ = a;
        j->heldB_ = b;
    }
}

void PhysicsSystem::SyncRopes() {
    for (PhysicsRope* r : ropes_) SyncRope(*r);
}

// Ties the rope to the bodies its ends move with (again, when these changed); ends tied to the
// world follow their transforms.
void PhysicsSystem::SyncRope(PhysicsRope& r) {
    Transform* hang = r.hangingPoint();
    Transform* end = r.end_.Get();
    bool holding = world_.IsValid(r.id_);
    // hangingPoint() falls back to the rope's own transform, so just the end can be missing;
    // without it there is no rope until one is set.
    if (!end) {
        if (holding) world_.DestroyRope(r.id_);
        r.id_ = {};
        return;
    }
    const Rigidbody* hb = BodyOf(*hang);
    const Rigidbody* eb = BodyOf(*end);
    const BodyId a = hb ? hb->id_ : BodyId{};
    const BodyId b = eb ? eb->id_ : BodyId{};
    if (holding && (r.rebuild_ || a != r.anchorBody_ || b != r.endBody_)) {
        // Saved before the rope goes, so the new one keeps its length instead of measuring the
        // distance again.
        r.restLength_ = world_.GetRopeRestLength(r.id_);
        world_.DestroyRope(r.id_);
        holding = false;
    }
    auto local = [](const Rigidbody* rb, const Transform& t) {
        const Pose p = PoseOf(rb->transform());
        // Takes the world point into the body's frame: an unrotated body at (0, 2, 0) and an end
        // at (0, 1, 0) give (0, -1, 0).
        return glm::inverse(p.rotation) * (t.position() - p.position);
    };
    if (!holding) {
        // Two ends without a body also compare equal, and that is allowed: both are then fixed to
        // the world.
        if (hb == eb && hb) {
            log::Error("PhysicsRope on '{}': both ends move with the same body '{}'", r.gameObject().name(),
                       hb->gameObject().name());
            r.id_ = {};
            return;
        }
        RopeDef d = DefaultRopeDef();
        d.anchorBody = a;
        d.anchorPoint = hb ? local(hb, *hang) : hang->position();
        d.endBody = b;
        d.endPoint = eb ? local(eb, *end) : end->position();
        d.restLength = r.restLength_;
        d.particleCount = r.particleCount_;
        d.radius = r.radius_;
        d.collide = r.collide_;
        d.userData = PackHandle(r.handle());
        try {
            r.id_ = world_.CreateRope(d);
        } catch (const std::invalid_argument& e) {
            log::Error("PhysicsRope on '{}': {}", r.gameObject().name(), e.what());
            r.id_ = {};
            return;
        }
        // The length the world settled on replaces the field, so later rebuilds start from the
        // same value.
        r.restLength_ = world_.GetRopeRestLength(r.id_);
        r.anchorBody_ = a;
        r.endBody_ = b;
        r.rebuild_ = false;
        r.anchorVersion_ = hang->version();
        r.endVersion_ = end->version();
        return;
    }
    // An end tied to a body is carried by that body, so its transform is not followed here; its
    // offset is taken again on a rebuild.
    if (!hb && hang->version() != r.anchorVersion_) {
        r.anchorVersion_ = hang->version();
        world_.SetRopeAnchorPoint(r.id_, hang->position());
    }
    if (!eb && end->version() != r.endVersion_) {
        r.endVersion_ = end->version();
        world_.SetRopeEndPoint(r.id_, end->position());
    }
}

// Awake dynamic bodies hand their poses to their transforms, parents before children so that a
// parent's move does not carry a child off its own pose; then every transform that moved is
// marked as agreeing with its body again.
void PhysicsSystem::WriteBack() {
    std::vector<std::pair<int, Rigidbody*>> moved;
    // Kinematic bodies take their pose from the transform, and sleeping ones hold still, so
    // neither is written.
    for (Rigidbody* rb : bodies_)
        if (world_.IsValid(rb->id_) && !rb->isKinematic_ && world_.IsAwake(rb->id_))
            moved.emplace_back(Depth(rb->transform()), rb);
    std::stable_sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : moved) {
        const Pose p = world_.GetPose(rb->id_);
        rb->transform().SetPositionAndRotation(p.position, p.rotation);
        rb->wroteBack_ = true;
    }
    if (moved.empty()) return;
    // Versions are read after all writes are done, so none of them looks like an outside move in
    // the next sync. Colliders riding on a written body are marked too, which spares building
    // their definitions again.
    for (auto& [depth, rb] : moved) rb->syncedVersion_ = rb->transform().version();
    for (Collider* c : colliders_)
        if (const Rigidbody* rb = c->attached_.Get(); rb && rb->wroteBack_) c->syncedVersion_ = c->transform().version();
}

void PhysicsSystem::Deliver() {
    // Taken into a local list, because handlers can destroy or disable colliders and so change the
    // world during the loop.
    const std::vector<ContactEvent> events = world_.Events();
    for (const ContactEvent& e : events) {
        const Ref<Collider> a(ResolveCollider(e.userDataA));
        const Ref<Collider> b(ResolveCollider(e.userDataB));
        if (!a || !b) continue;
        switch (e.type) {
            case ContactEventType::TriggerEnter:
                Send(a, b, [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
                Send(b, a, [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
                break;
            case ContactEventType::TriggerExit:
                Send(a, b, [](Component& c, Collider& other) { c.OnTriggerExit(other); });
                Send(b, a, [](Component& c, Collider& other) { c.OnTriggerExit(other); });
                break;
            case ContactEventType::CollisionEnter: {
                // Builds the hit as one side sees it. Normal and velocity are flipped for b's
                // listeners: a normal of (0, 1, 0) reaches them as (0, -1, 0). With a rigid body,
                // the hit's transform and object are the body's, not the child collider's.
                auto seenBy = [&e](Collider& other, float side) {
                    Collision hit;
                    hit.collider = &other;
                    hit.rigidbody = other.attachedRigidbody();
                    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &other.transform();
                    hit.gameObject = &hit.transform->gameObject();
                    hit.point = e.point;
                    hit.normal = e.normal * side;
                    hit.relativeVelocity = e.relativeVelocity * side;
                    return hit;
                };
                Send(a, b, [&](Component& c, Collider& other) {
                    Collision hit = seenBy(other, 1.0f);
                    c.OnCollisionEnter(hit);
                });
                Send(b, a, [&](Component& c, Collider& other) {
                    Collision hit = seenBy(other, -1.0f);
                    c.OnCollisionEnter(hit);
                });
                break;
            }
            case ContactEventType::CollisionExit: break;  // no component hears of it
        }
    }
}

// ------------------------------------------------------------------------------------------
// Queries

std::optional<RaycastHit> PhysicsSystem::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    const auto hit = world_.CastRay(ray, maxDistance, layerMask, true);
    if (!hit) return std::nullopt;
    Collider* c = ColliderOf(hit->collider);
    if (!c) return std::nullopt;
    RaycastHit out;
    out.collider = c;
    out.rigidbody = c->attachedRigidbody();
    out.transform = out.rigidbody ? &out.rigidbody->transform() : &c->transform();
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    return out;
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    if (!world_.IsValid(id)) return nullptr;
    return ResolveCollider(world_.GetColliderDef(id).userData);
}

// Finds the nearest body at or above the transform. A Rigidbody without a valid body in this world
// is passed over and the climb goes on, so a collider under a failed one can end up on a higher
// body.
Rigidbody* PhysicsSystem::BodyOf(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent()) {
        Rigidbody* rb = p->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->system_.Get() == this && world_.IsValid(rb->id_)) return rb;
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------------
// Components joining and leaving

void PhysicsSystem::AddBody(Rigidbody& rb) {
    rb.system_.Reset(this);
    if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
    try {
        rb.id_ = world_.CreateBody(rb.MakeDef());
    } catch (const std::invalid_argument& e) {
        log::Error("Rigidbody on '{}': {}", rb.gameObject().name(), e.what());
        // The component stays listed with an empty id, which the sync and write-back loops skip.
        rb.id_ = {};
        return;
    }
    rb.syncedVersion_ = rb.transform().version();
    RehomeBranch(rb.gameObject());
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
    std::erase(bodies_, &rb);
    rb.system_.Reset();
    if (!world_.IsValid(rb.id_)) return;
    std::vector<Collider*> riders;
    // Riders are detached first and attached after the body is gone. By then BodyOf() no longer
    // finds rb, so each lands on a higher body or on a static one of its own.
    for (Collider* c : colliders_)
        if (c->attached_.Get() == &rb) riders.push_back(c);
    for (Collider* c : riders) DetachCollider(*c);
    world_.DestroyBody(rb.id_);
    rb.id_ = {};
    for (Collider* c : riders) AttachCollider(*c);
}

void PhysicsSystem::Forget(Rigidbody& rb) {
    std::erase(bodies_, &rb);
    rb.system_.Reset();
    world_.DestroyBody(rb.id_);  // its colliders go too; their components re-attach next step
    rb.id_ = {};
}

void PhysicsSystem::AddCollider(Collider& c) {
    c.system_.Reset(this);
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    AttachCollider(c);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    DetachCollider(c);
    std::erase(colliders_, &c);
    c.system_.Reset();
}

void PhysicsSystem::Forget(Collider& c) { RemoveCollider(c); }

void PhysicsSystem::RefreshCollider(Collider& c) {
    // A changed property may have cured the failure, so the collider gets another try.
    c.failed_ = false;
    if (!world_.IsValid(c.id_)) {
        AttachCollider(c);
        return;
    }
    const Rigidbody* rb = c.attached_.Get();
    // A static body moves in SyncColliders(), so the transform may be ahead of it. Measuring from
    // the body's pose in the world keeps the shape in place: with a zero centre, body at x = 0 and
    // transform at x = 1 give an offset of 1.
    const Pose frame = rb ? PoseOf(rb->transform()) : world_.GetPose(c.body_);
    try {
        world_.SetColliderDef(c.id_, c.MakeDef(frame));
    } catch (const std::invalid_argument& e) {
        log::Error("{} on '{}': {}", c.TypeName(), c.gameObject().name(), e.what());
        DetachCollider(c);
        c.failed_ = true;
    }
}

// Puts the collider on the body it moves with, or on a static body of its own.
void PhysicsSystem::AttachCollider(Collider& c) {
    // Lets a collider that is already attached be moved, without leaving its old static body
    // behind.
    DetachCollider(c);
    Rigidbody* rb = BodyOf(c.transform());
    BodyId body;
    Pose frame;
    if (rb) {
        body = rb->id_;
        frame = PoseOf(rb->transform());
    } else {
        BodyDef bd = DefaultBodyDef();
        bd.type = BodyType::Static;
        bd.pose = frame = PoseOf(c.transform());
        body = world_.CreateBody(bd);
    }
    try {
        c.id_ = world_.CreateCollider(body, c.MakeDef(frame));
    } catch (const std::invalid_argument& e) {
        log::Error("{} on '{}': {}", c.TypeName(), c.gameObject().name(), e.what());
        if (!rb) world_.DestroyBody(body);
        c.failed_ = true;
        return;
    }
    c.failed_ = false;
    c.body_ = body;
    // Tells DetachCollider() whether to destroy the body too; a Rigidbody's body can carry other
    // colliders and must outlive this one.
    c.ownsBody_ = rb == nullptr;
    c.attached_.Reset(rb);
    c.syncedVersion_ = c.transform().version();
    c.syncedLayer_ = c.gameObject().layer();
}

void PhysicsSystem::DetachCollider(Collider& c) {
    if (world_.IsValid(c.id_)) world_.DestroyCollider(c.id_);
    if (c.ownsBody_) world_.DestroyBody(c.body_);
    c.id_ = {};
    c.body_ = {};
    c.ownsBody_ = false;
    c.attached_.Reset();
}

// Colliders under a rigid body that came or went find the body they now move with.
void PhysicsSystem::RehomeBranch(GameObject& root) {
    std::vector<Collider*> found;
    root.GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found) {
        if (c->system_.Get() != this) continue;
        if (!world_.IsValid(c->id_) || BodyOf(c->transform()) != c->attached_.Get()) AttachCollider(*c);
    }
}

void PhysicsSystem::AddJoint(FixedJoint& j) {
    j.system_.Reset(this);
    // SyncJoints() makes the joint in a later step, once the bodies it needs have joined.
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsSystem::RemoveJoint(FixedJoint& j) {
    world_.DestroyJoint(j.id_);
    j.id_ = {};
    std::erase(joints_, &j);
    j.system_.Reset();
}

void PhysicsSystem::AddRope(PhysicsRope& r) {
    r.system_.Reset(this);
    if (std::find(ropes_.begin(), ropes_.end(), &r) == ropes_.end()) ropes_.push_back(&r);
    // Tried at once so the rope can have points before the first step; if a body joins later,
    // SyncRope() sees the new id and rebuilds.
    SyncRope(r);
}

void PhysicsSystem::RemoveRope(PhysicsRope& r) {
    // Kept for the next time the rope is enabled.
    if (world_.IsValid(r.id_)) r.restLength_ = world_.GetRopeRestLength(r.id_);
    world_.DestroyRope(r.id_);
    r.id_ = {};
    std::erase(ropes_, &r);
    r.system_.Reset();
}

}  // namespace pl
