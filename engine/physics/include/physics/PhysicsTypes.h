#pragma once
// Plain data of the physics module: ids, definitions with their defaults, step events and ray hits.
// Objects are made from a definition struct whose defaults come from one function
// (BodyDef def = DefaultBodyDef(); def.mass = 10;) and are named by generation-checked ids.
#include "base/Ray.h"
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

// Id of a world object. A null id has generation 0; an id whose object was destroyed stays
// invalid even when its slot is reused, because the slot's generation moved on.
template <class Tag>
struct PhysicsId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    bool operator==(const PhysicsId&) const = default;
};
using BodyId = PhysicsId<struct BodyTag>;
using ColliderId = PhysicsId<struct ColliderTag>;
using JointId = PhysicsId<struct JointTag>;
using RopeId = PhysicsId<struct RopeTag>;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kDefaultLayer = 0;

// One fixed simulation step: 60 steps per simulated second.
constexpr float kFixedStep = 1.0f / 60.0f;
// Steps one Step(dt) call may run at most, so a long stall does not snowball into a longer one.
constexpr int kMaxStepsPerCall = 8;
constexpr int kDefaultSubsteps = 1;
// Solver passes per step for contacts, and for ropes and joints (which carry hanging loads and
// need more passes to stay stiff under a heavy load than contacts need to stop a pile).
constexpr int kDefaultSolverIterations = 10;
constexpr int kDefaultConstraintIterations = 20;
constexpr float kStandardGravity = 9.81f;

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A body falls asleep after staying slower than both of these for two seconds. Low enough that
// a swinging load comes to rest within a small fraction of a degree of its balance.
constexpr float kDefaultSleepLinearSpeed = 0.01f;   // units per second
constexpr float kDefaultSleepAngularSpeed = 0.01f;  // radians per second

struct WorldDef {
    Vec3 gravity{0.0f, -kStandardGravity, 0.0f};
    float fixedStep = kFixedStep;
    int substeps = kDefaultSubsteps;              // solver steps per fixed step
    int solverIterations = kDefaultSolverIterations;
    int constraintIterations = kDefaultConstraintIterations;
    int maxStepsPerCall = kMaxStepsPerCall;
    float sleepLinearSpeed = kDefaultSleepLinearSpeed;
    float sleepAngularSpeed = kDefaultSleepAngularSpeed;
};
WorldDef DefaultWorldDef();

// Static bodies never move by themselves; kinematic bodies follow the poses they are given and
// push dynamic bodies without being pushed; dynamic bodies are simulated.
enum class BodyType { Static, Kinematic, Dynamic };

constexpr float kDefaultMass = 1.0f;
constexpr float kDefaultAngularDamping = 0.05f;
constexpr float kDefaultFriction = 0.6f;

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Pose pose;
    float mass = kDefaultMass;
    bool useGravity = true;
    Vec3 linearVelocity{0.0f};
    Vec3 angularVelocity{0.0f};                     // radians per second
    // Drag rates per second: with no other force a speed v becomes v * exp(-rate) a second later.
    float linearDamping = 0.0f;
    float angularDamping = kDefaultAngularDamping;
    float friction = kDefaultFriction;              // for all colliders of the body
    float restitution = 0.0f;
    bool allowSleep = true;
    // Never turns: contacts, joints and ropes only move it, and angular velocities given to it
    // are ignored (a standing person stays on its feet).
    bool fixedRotation = false;
    bool kinematicForRope = false;                  // ropes attached to this body do not pull it
    uint64_t userData = 0;
};
BodyDef DefaultBodyDef();

enum class ShapeType { Box, Sphere, Capsule, ConvexHull };
enum class Axis { X, Y, Z };

constexpr float kDefaultBoxSize = 1.0f;
constexpr float kDefaultSphereRadius = 0.5f;
constexpr float kDefaultCapsuleHeight = 2.0f;

// A collider sits in its body's frame at `center` turned by `rotation` (a rigid offset, not
// scaled); `scale` multiplies the shape's own measures (sphere radius by the largest scale
// component, capsule radius by the larger of the two cross-axis components).
struct ColliderDef {
    ShapeType shape = ShapeType::Box;
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 size{kDefaultBoxSize};                     // box: full edge lengths
    float radius = kDefaultSphereRadius;            // sphere and capsule
    float height = kDefaultCapsuleHeight;           // capsule: end to end, caps included
    Axis direction = Axis::Y;                       // capsule axis
    std::vector<Vec3> points;                       // convex hull: the points it wraps
    Vec3 scale{1.0f};
    bool isTrigger = false;
    bool enabled = true;
    int layer = kDefaultLayer;
    bool ropeCollision = true;                      // rope particles are pushed out of it
    std::string tag;
    uint64_t userData = 0;
};
ColliderDef DefaultColliderDef();

// Locks two bodies (or a body and the world, bodyB null) in the relative pose they have when
// the joint is made.
struct FixedJointDef {
    BodyId bodyA;
    BodyId bodyB;
    bool collideConnected = false;
};
FixedJointDef DefaultFixedJointDef();

// Rest length that means "the distance between the ends when the rope is made".
constexpr float kRestLengthFromPose = -1.0f;
constexpr int kDefaultRopeParticles = 16;
constexpr float kDefaultRopeRadius = 0.03f;
// Fastest the rope closes an error (a shortened rope, a stretched one); bounds what a rope
// shortened far below its reach can do to the bodies on it.
constexpr float kDefaultRopeMaxPullSpeed = 5.0f;

// A rope hangs from an anchor (a world point when anchorBody is null, else a point in that body's
// frame) and holds an end (a point in endBody's frame, or a world point when endBody is null).
// It never lets the ends be farther apart than its rest length, and never pushes.
struct RopeDef {
    BodyId anchorBody;
    Vec3 anchorPoint{0.0f};
    BodyId endBody;
    Vec3 endPoint{0.0f};
    float restLength = kRestLengthFromPose;
    int particleCount = kDefaultRopeParticles;      // drawing chain, both ends included
    float radius = kDefaultRopeRadius;
    bool collide = false;                           // chain particles pushed out of colliders
    int layer = kDefaultLayer;
    float maxPullSpeed = kDefaultRopeMaxPullSpeed;
    uint64_t userData = 0;
};
RopeDef DefaultRopeDef();

enum class ContactEventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One change of contact, reported after the step in which it happened. For trigger events `a` is
// the trigger collider (the lower id when both are triggers). For collision events the normal
// points from b towards a and relativeVelocity is a's velocity minus b's at the point, taken
// before the step resolved the impact. Exit events for a removed collider still carry its user
// data, since its id no longer resolves.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    ColliderId a;
    ColliderId b;
    BodyId bodyA;
    BodyId bodyB;
    uint64_t userDataA = 0;
    uint64_t userDataB = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 relativeVelocity{0.0f};
};


constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct RayHit {
    ColliderId collider;
    BodyId body;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// How AddForce reads its vector (force in N, impulse in N s, or a change of velocity or of
// acceleration that ignores mass).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace pl
