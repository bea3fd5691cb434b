#pragma once
// The state behind PhysicsWorld (module-internal): Bullet's world and one record for each
// registered body and collider. Split over PhysicsWorld.cpp (structure, step, ray casts),
// PhysicsEvents.cpp (triggers and collisions) and WheelStep.cpp (the wheels).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class WheelCollider;

// Broadphase groups. Triggers sit in the world for ray casts only (mask 0: no pairs); their
// overlaps are queried after each step. Wheels' trigger spheres are not in the world at all:
// they have a tree of their own (Impl::wheelSpheres) that the volumes query.
enum PhysicsGroup : int {
    kGroupBody = 1 << 0,     // dynamic and kinematic bodies
    kGroupStatic = 1 << 1,   // colliders without a body
    kGroupTrigger = 1 << 6,  // trigger volumes
};

// What a Bullet collision object's user index says its user pointer is.
enum class ObjectKind : int { None = 0, Body = 1, Collider = 2 };

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;  // the same collider when it is a wheel
    uint64_t order = 0;              // registration order: the events' order
    bool dirty = true;               // shape or attachment to be worked out again
    bool trigger = false;
    BodyRecord* body = nullptr;  // the body it moves with, or null when static
    ColliderShape shape;
    // Own Bullet object: a static collider, a trigger volume or a wheel's trigger sphere.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    // A wheel's sphere: its leaf in the wheels' tree and its bounds where it was last placed.
    btDbvtNode* sphereLeaf = nullptr;
    btVector3 sphereLo{0, 0, 0}, sphereHi{0, 0, 0};
    // A trigger volume without a body: its leaf in the volumes' tree.
    btDbvtNode* volumeLeaf = nullptr;
    // A wheel's pose in its body's frame, worked out at change number mountKeptAt (0: not yet).
    glm::vec3 mountInBody{0.0f};
    glm::quat mountRotationInBody{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t mountKeptAt = 0;
    uint64_t syncedAt = 0;           // change number when its pose was last read (0: never)
    glm::vec3 syncedPosition{0.0f};  // pose the own object was last placed at
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    uint64_t order = 0;
    bool dirty = true;
    bool inWorld = false;
    bool placed = false;                    // the Bullet body has taken its Transform's pose
    std::vector<ColliderRecord*> children;  // compound children, by child index
    std::vector<ColliderRecord*> wheels;
    std::vector<ColliderRecord*> triggers;  // trigger volumes moving with the body
    btVector3 velocityBefore{0, 0, 0};      // before this step's Bullet step: what hit (m/s)
    btVector3 angularVelocityBefore{0, 0, 0};
    glm::vec3 writtenPosition{0.0f};  // the pose last written to the Transform
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // While the frame is drawn the Transform holds the drawn pose; this is the true one.
    bool showingDrawnPose = false;
    glm::vec3 trueLocalPosition{0.0f};
    glm::quat trueLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One overlapping trigger pair, or one touching collision pair, of a step.
struct PairKey {
    uint64_t first = 0;   // order of the volume (or of the lower collision object)
    uint64_t second = 0;  // order of the other collider (or collision object)
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct TriggerPair {
    PairKey key;
    ColliderRecord* volume = nullptr;
    ColliderRecord* other = nullptr;
};

struct CollisionPair {
    PairKey key;
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
};

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    uint64_t nextOrder = 1;
    bool structureDirty = false;
    std::unordered_map<Collider*, std::unique_ptr<ColliderRecord>> colliders;
    std::unordered_map<Rigidbody*, std::unique_ptr<BodyRecord>> bodies;
    std::vector<ColliderRecord*> colliderOrder;  // registration order
    std::vector<BodyRecord*> bodyOrder;
    std::vector<BodyRecord*> writeOrder;  // bodies by depth in the hierarchy, parents first

    struct Joint {
        HitchJoint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;  // null until made (or while it cannot be)
        // What the joint did last step; the wheels take it as a known force (WheelStep.cpp).
        std::unique_ptr<btJointFeedback> feedback;
        // Where the joint holds the other body (in that body's object frame, or in the world
        // when it holds to the world), fixed when the joint is first made: remaking it after a
        // body is rebuilt must not take in how far the joint had stretched by then.
        bool anchored = false;
        const Rigidbody* anchoredTo = nullptr;
        glm::vec3 connectedAnchor{0.0f};
        glm::quat connectedRotation{1.0f, 0.0f, 0.0f, 0.0f};  // own rotation in the other's frame
    };
    std::vector<Joint> joints;
    bool jointsDirty = false;

    btDbvt wheelSpheres;  // the wheels' spheres by their bounds; leaves' data: ColliderRecord*
    std::vector<ColliderRecord*> wheelCandidates;  // kept between queries: no allocation
    // The trigger volumes without a body, by their bounds; leaves' data: ColliderRecord*. Each
    // body asks it which of them it may touch.
    btDbvt standingVolumes;
    std::vector<ColliderRecord*> volumeCandidates;

    std::vector<TriggerPair> triggerPairs;      // overlapping at the end of the last step
    std::vector<CollisionPair> collisionPairs;  // touching at the end of the last step
    bool dispatching = false;

    // Structure (PhysicsWorld.cpp).
    void Flush();
    void FlushCollider(ColliderRecord& record);
    void RebuildBody(BodyRecord& body);
    void DropJoints();  // takes every joint out of Bullet; Flush makes them again
    void MakeJoints();
    void PlaceOwnObject(ColliderRecord& record, bool force);
    void RemoveOwnObject(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) const;
    // `among`: the broadphase's leaves to test, gathered by GatherRayCandidates for bounds that
    // hold the ray; null: the broadphase finds them.
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 int layerMask, bool hitTriggers, const btCollisionObject* ignore, RaycastHit& hit,
                 ColliderRecord** record = nullptr,
                 const std::vector<const btBroadphaseProxy*>* among = nullptr);
    // The leaves meeting [lo, hi] that a ray with these filters would test, in the order the
    // broadphase's own ray test visits them (so that of two hits at the same distance the same
    // one is taken).
    void GatherRayCandidates(const btVector3& lo, const btVector3& hi, bool hitTriggers,
                             const btCollisionObject* ignore,
                             std::vector<const btBroadphaseProxy*>& out);

    // The step (PhysicsWorld.cpp).
    void PrepareBodies(float dt);
    void WriteBackBodies();
    void ShowDrawnPoses();
    // The frame's drawn poses, kept between frames so that drawing allocates nothing.
    struct DrawnPose {
        BodyRecord* body;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<DrawnPose> drawnPoses;
    void RestoreTruePoses();
    static void RestoreTruePose(BodyRecord& body);
    void FollowTransforms();

    // Wheels (WheelStep.cpp).
    void StepWheels(BodyRecord& body, float dt);
    void PlaceWheels(BodyRecord& body);
    void PlaceWheelSphere(ColliderRecord& wheel, const btTransform& pose);

    // Events (PhysicsEvents.cpp).
    void SendEvents();
    void SendTriggerEvents();
    void FindWheelsInVolume(ColliderRecord& volume, std::vector<TriggerPair>& out);
    void FindBodiesInStandingVolumes(std::vector<TriggerPair>& out);
    void PlaceVolumeLeaf(ColliderRecord& volume);
    void SendCollisionEvents();
    void ReportExits(ColliderRecord& leaving);
    void DropCollisionPairs(const btCollisionObject* object);
};

// Poses and conversions shared by the parts.
// Pose of `child` in the frame of its ancestor `ancestor` (scale applied to positions).
void RelativePose(const Transform* child, const Transform* ancestor, glm::vec3& p, glm::quat& q);

}  // namespace eng
