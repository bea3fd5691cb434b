/*
 * Mirrors the scene's rigid bodies, colliders and hitch joints in a Bullet world and steps it.
 * Adding, removing or changing a component mostly just sets dirty flags, and Flush later turns
 * these into shapes, bodies and constraints, before a step or a ray cast. A step carries Transform
 * changes into Bullet, applies wheels, simulates, writes poses back and sends events. Between
 * steps, Render swaps in poses for drawing and EndFrame puts the simulated ones back. Records own
 * the Bullet objects, while the ordered lists beside them hold bare pointers and must be kept in
 * step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameStages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

namespace {

// Both pointers are borrowed. The entry is made by Create and erased by the PhysicsWorld
// destructor.
struct Entry {
    const World* world;
    PhysicsWorld* physics;
};
// A function-local static is built on first use, so the list exists whichever file's static
// initialisers run first.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

constexpr float kTeleportDistance = 1e-5f;  // m: a Transform moved further was moved by a script
// The dot of two unit quaternions is the cosine of half the angle between them, so 1e-6 allows
// about 0.0028 rad, or 0.16 degrees.
constexpr float kTeleportAngleDot = 1e-6f;  // 1 - |dot| of the rotations, likewise
constexpr float kLongestRay = 1e5f;         // m: an "infinite" ray stops here

const FrameStages::Id kPhysicsStage = FrameStages::Register("physics");
const FrameStages::Id kWheelsStage = FrameStages::Register("wheels");
const FrameStages::Id kTriggersStage = FrameStages::Register("triggers");

// Keeps the order of what remains and does not touch the object pointed to. A value that is not in
// the list is no error, which Detach relies on.
template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    std::erase(list, value);
}

// Compares squared lengths to spare a root. The absolute value is needed because q and -q are the
// same rotation.
bool SamePose(const glm::vec3& p, const glm::quat& q, const glm::vec3& p0, const glm::quat& q0) {
    const glm::vec3 d = p - p0;
    return glm::dot(d, d) <= kTeleportDistance * kTeleportDistance &&
           1.0f - std::fabs(glm::dot(q, q0)) <= kTeleportAngleDot;
}

// Bullet multiplies the two surfaces' values; the square roots make that the geometric mean.
float SurfaceValue(float v) {
    // Values of 0.4 and 0.9 combine to 0.6. Negative input is clamped, since its root would be
    // NaN.
    return std::sqrt(std::max(v, 0.0f));
}

}  // namespace

// Climbs from the child, applying each level's scale, rotation and position in turn. A child at
// (1,0,0) under an unrotated parent at (0,1,0) with scale 2 ends at (2,1,0). The ancestor's own
// pose and scale are left out. If the ancestor is not above the child, the walk runs to the root
// and gives a world pose.
void RelativePose(const Transform* child, const Transform* ancestor, glm::vec3& p, glm::quat& q) {
    p = glm::vec3(0.0f);
    q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* t = child; t && t != ancestor; t = t->parent()) {
        p = t->localRotation() * (t->localScale() * p) + t->localPosition();
        q = t->localRotation() * q;
    }
}

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    dynamics.setGravity(bt::ToBt(gravity));
    // Only moving objects need their bounds refreshed each step; static ones are refreshed
    // when they are placed.
    dynamics.setForceUpdateAllAabbs(false);
}

// Constraints refer to bodies, so they go first. Clearing registeredWith_ tells components that
// outlive the world that they no longer belong to one.
PhysicsWorld::Impl::~Impl() {
    DropJoints();
    for (Joint& j : joints)
        j.joint->registeredWith_ = nullptr;
    for (ColliderRecord* record : colliderOrder) {
        RemoveOwnObject(*record);
        record->collider->registeredWith_ = nullptr;
    }
    for (BodyRecord* body : bodyOrder) {
        if (body->inWorld) dynamics.removeRigidBody(body->rigidbody->body());
        body->rigidbody->registeredWith_ = nullptr;
    }
}

std::unique_ptr<PhysicsWorld> PhysicsWorld::Create(World& world) {
    std::unique_ptr<PhysicsWorld> physics(new PhysicsWorld(world));
    // The caller owns the world; the registry just lets Of find it.
    Registry().push_back({&world, physics.get()});
    return physics;
}

PhysicsWorld* PhysicsWorld::Of(const World* world) {
    for (const Entry& e : Registry())
        if (e.world == world) return e.physics;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

// The World lets go of this system and the lookup entry is erased while impl_ is still alive.
// Impl's own destructor runs after this body.
PhysicsWorld::~PhysicsWorld() {
    impl_->world.RemoveSystem(this);
    std::erase_if(Registry(), [this](const Entry& e) { return e.physics == this; });
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl_->gravity = g;
    // Bullet's setGravity also writes to bodies already in its world, so the flags of each body
    // are applied after it and have the last word.
    impl_->dynamics.setGravity(bt::ToBt(g));
    for (BodyRecord* body : impl_->bodyOrder)
        body->rigidbody->ApplyBodyFlags();
}

// --- Registration -------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* collider) {
    Impl& w = *impl_;
    auto& slot = w.colliders[collider];
    // Adding a known collider again keeps its record and its place in the order, and merely marks
    // it for a fresh flush.
    if (!slot) {
        slot = std::make_unique<ColliderRecord>();
        slot->collider = collider;
        slot->wheel = dynamic_cast<WheelCollider*>(collider);
        // Bodies and colliders draw from one counter. FlushCollider sorts a body's colliders by
        // it, which keeps compound indices independent of the order in which they were flushed.
        slot->order = w.nextOrder++;
        w.colliderOrder.push_back(slot.get());
    }
    slot->dirty = true;
    collider->registeredWith_ = this;
    w.structureDirty = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    Impl& w = *impl_;
    auto it = w.colliders.find(collider);
    if (it == w.colliders.end()) return;
    ColliderRecord& record = *it->second;
    // Exits are reported while the record is still attached and has its object. The map owns the
    // record, so erasing it comes after the last use of the reference.
    w.ReportExits(record);
    w.Detach(record);
    EraseValue(w.colliderOrder, &record);
    collider->registeredWith_ = nullptr;
    w.colliders.erase(it);
    w.structureDirty = true;
}

// Registers the body and marks the colliders beneath it dirty, so that the next flush looks up
// their body anew. Nothing enters the Bullet world yet.
void PhysicsWorld::Add(Rigidbody* body) {
    Impl& w = *impl_;
    auto& slot = w.bodies[body];
    if (!slot) {
        slot = std::make_unique<BodyRecord>();
        slot->rigidbody = body;
        slot->order = w.nextOrder++;
        w.bodyOrder.push_back(slot.get());
    }
    slot->dirty = true;
    body->registeredWith_ = this;
    body->ApplyBodyFlags();
    // Colliders below it may now belong to it; the rest of the scene keeps its shapes.
    for (ColliderRecord* record : w.colliderOrder)
        if (record->collider->transform()->IsChildOf(body->transform())) record->dirty = true;
    w.structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    Impl& w = *impl_;
    auto it = w.bodies.find(body);
    if (it == w.bodies.end()) return;
    BodyRecord& record = *it->second;
    // If a drawing pose is showing, the simulated one goes back now, while the record that
    // remembers it still exists.
    Impl::RestoreTruePose(record);
    // Detach is not needed here, as the body's lists vanish with its record. Clearing the pointer
    // keeps the next flush from following it into freed memory.
    for (ColliderRecord* c : w.colliderOrder) {
        if (c->body != &record) continue;
        c->body = nullptr;
        c->dirty = true;
    }
    // A joint must not outlive a body it holds, even until the next step; one that held this
    // body takes its point afresh from whatever it holds next.
    w.DropJoints();
    for (Impl::Joint& j : w.joints) {
        if (j.anchoredTo != body) continue;
        j.anchored = false;
        j.anchoredTo = nullptr;
    }
    if (record.inWorld) {
        w.DropCollisionPairs(body->body());
        w.dynamics.removeRigidBody(body->body());
    }
    EraseValue(w.bodyOrder, &record);
    // writeOrder is otherwise renewed only in Flush, and drawing may walk it before then.
    EraseValue(w.writeOrder, &record);
    body->registeredWith_ = nullptr;
    w.bodies.erase(it);
    w.structureDirty = true;
}

void PhysicsWorld::Add(HitchJoint* joint) {
    joint->registeredWith_ = this;
    impl_->joints.push_back({joint, nullptr});
    // Nothing is built here. Dropping the joints sets jointsDirty, and the next flush makes them
    // all, this one included.
    impl_->DropJoints();
}

void PhysicsWorld::Remove(HitchJoint* joint) {
    // The constraint has to leave the dynamics world before the entry that owns it is erased.
    impl_->DropJoints();
    std::erase_if(impl_->joints, [joint](const Impl::Joint& j) { return j.joint == joint; });
    joint->registeredWith_ = nullptr;
}

// A body that is not registered is ignored. Otherwise the rebuild waits for the next Flush.
void PhysicsWorld::MarkDirty(Rigidbody* body) {
    auto it = impl_->bodies.find(body);
    if (it == impl_->bodies.end()) return;
    it->second->dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::MarkDirty(Collider* collider) {
    auto it = impl_->colliders.find(collider);
    if (it == impl_->colliders.end()) return;
    it->second->dirty = true;
    impl_->structureDirty = true;
}

// --- Structure ----------------------------------------------------------------------------

void PhysicsWorld::Impl::Flush() {
    if (!structureDirty && !jointsDirty) return;
    structureDirty = false;
    // Colliders come before bodies because flushing one marks the body it leaves and the body it
    // joins as dirty, and the loops below must see those marks.
    for (ColliderRecord* record : colliderOrder)
        if (record->dirty) FlushCollider(*record);
    bool rebuilt = false;
    for (BodyRecord* body : bodyOrder)
        rebuilt = rebuilt || body->dirty;
    if (rebuilt) DropJoints();  // Bullet keeps joints in the bodies' centre-of-mass frames
    for (BodyRecord* body : bodyOrder)
        if (body->dirty) RebuildBody(*body);
    MakeJoints();
    auto depth = [](const BodyRecord* b) {
        int d = 0;
        for (const Transform* t = b->rigidbody->transform()->parent(); t; t = t->parent())
            ++d;
        return d;
    };
    // Writing a parent's pose moves its children, so bodies are written from the root down: a
    // truck at depth 0 goes before a trailer at depth 1. The stable sort keeps registration order
    // within a depth.
    writeOrder = bodyOrder;
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [&](const BodyRecord* a, const BodyRecord* b) { return depth(a) < depth(b); });
}

// Takes the record out of whichever of the body's lists holds it, then drops its own object if it
// has one. The body becomes dirty so that its compound is rebuilt.
void PhysicsWorld::Impl::Detach(ColliderRecord& record) {
    if (BodyRecord* body = record.body) {
        EraseValue(body->children, &record);
        EraseValue(body->wheels, &record);
        EraseValue(body->triggers, &record);
        body->dirty = true;
        structureDirty = true;
        record.body = nullptr;
    }
    RemoveOwnObject(record);
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object) return;
    if (record.inWorld) {
        // Pairs and world membership refer to the object and the tree leaves refer to the record,
        // so all of them go before the object is destroyed.
        DropCollisionPairs(record.object.get());
        dynamics.removeCollisionObject(record.object.get());
    }
    if (record.sphereLeaf) wheelSpheres.remove(record.sphereLeaf);
    record.sphereLeaf = nullptr;
    if (record.volumeLeaf) standingVolumes.remove(record.volumeLeaf);
    record.volumeLeaf = nullptr;
    record.inWorld = false;
    record.object.reset();
}

void PhysicsWorld::Impl::FlushCollider(ColliderRecord& record) {
    record.dirty = false;
    record.mountKeptAt = 0;  // it may hang on another body now
    Detach(record);
    Collider* collider = record.collider;
    // World scale is baked into the shape, so a change of scale takes effect when the collider is
    // next flushed.
    record.shape = collider->CreateShape(collider->transform()->lossyScale());
    record.trigger = collider->isTrigger && !record.wheel;

    BodyRecord* body = nullptr;
    // A Rigidbody that is not registered here does not count, and the collider is then treated as
    // having none.
    if (Rigidbody* rb = collider->attachedRigidbody()) {
        auto it = bodies.find(rb);
        if (it != bodies.end()) body = it->second.get();
    }
    record.body = body;
    auto byOrder = [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->order < b->order;
    };
    // With orders 3 and 7 in the list, 5 goes between them. This order fixes both the compound's
    // child indices and which collider lends the body its surface.
    auto insert = [&](std::vector<ColliderRecord*>& list) {
        list.insert(std::upper_bound(list.begin(), list.end(), &record, byOrder), &record);
        body->dirty = true;
    };

    // A wheel needs a body and keeps its own object outside the Bullet world. A solid collider on
    // a body becomes part of the compound. A trigger on a body, and any collider without one, gets
    // its own object in the world.
    if (record.wheel) {
        if (!body) {
            Log::Warning(Str("WheelCollider on '", collider->transform()->Path(),
                             "' has no Rigidbody on its object or a parent; it does nothing"));
            return;
        }
        insert(body->wheels);
    } else if (body && !record.trigger) {
        insert(body->children);
        return;  // part of the body's compound shape
    } else if (body) {
        insert(body->triggers);
    }
    // With no shape there is nothing to place. The record stays registered and can gain an object
    // on a later flush.
    if (!record.shape.shape) return;
    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.shape.shape.get());
    record.object->setUserPointer(&record);
    record.object->setUserIndex(static_cast<int>(ObjectKind::Collider));
    const PhysicMaterial& m = collider->sharedMaterial;
    record.object->setFriction(SurfaceValue(m.dynamicFriction));
    record.object->setRestitution(SurfaceValue(m.bounciness));
    // Forced, because the new object has no pose yet even where the Transform has not moved.
    // inWorld is still false, so no bounds are refreshed for an object the broadphase does not
    // know.
    PlaceOwnObject(record, true);
    if (record.wheel) {
        // Tested against the volumes outside the world, through the wheels' own tree.
        PlaceWheelSphere(record, record.object->getWorldTransform());
        return;
    }
    if (record.trigger) {
        record.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A mask of 0 makes Bullet form no pairs for the trigger, while its group still lets ray
        // casts ask for it.
        dynamics.addCollisionObject(record.object.get(), kGroupTrigger, 0);
        // The standing tree holds triggers without a body; one that rides on a body moves with it
        // in FollowTransforms.
        if (!record.body) PlaceVolumeLeaf(record);
    } else {
        record.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        dynamics.addCollisionObject(record.object.get(), kGroupStatic, kGroupBody);
    }
    // Bullet refreshes the bounds of active objects each step. Asleep, this one is skipped, and
    // PlaceOwnObject updates its bounds when it really moves.
    record.object->setActivationState(ISLAND_SLEEPING);
    record.inWorld = true;
}

void PhysicsWorld::Impl::PlaceOwnObject(ColliderRecord& record, bool force) {
    if (!record.object) return;
    const Transform* t = record.collider->transform();
    // A standing collider is checked every step: its transforms unchanged, so is its pose.
    if (!force && record.syncedAt != 0 && t->UnchangedSince(record.syncedAt)) return;
    const glm::vec3 p = t->position();
    const glm::quat q = t->rotation();
    // The stamp is renewed even if the move turns out too small to matter, so the same change is
    // not examined again.
    record.syncedAt = Transform::LatestChange();
    // The synced pose stays put on a tiny move, so slow drift adds up. Near the origin, steps of
    // 4e-6 m pass the 1e-5 m threshold on the third one.
    if (!force && SamePose(p, q, record.syncedPosition, record.syncedRotation)) return;
    record.syncedPosition = p;
    record.syncedRotation = q;
    record.object->setWorldTransform(bt::ToBt(p + q * record.shape.offset, q));
    if (record.inWorld) dynamics.updateSingleAabb(record.object.get());
    if (record.volumeLeaf) PlaceVolumeLeaf(record);
}

// Inserts the volume's bounds the first time and updates the same leaf afterwards. The leaf
// carries the record's pointer, which is why RemoveOwnObject has to take it out.
void PhysicsWorld::Impl::PlaceVolumeLeaf(ColliderRecord& volume) {
    btVector3 lo, hi;
    volume.object->getCollisionShape()->getAabb(volume.object->getWorldTransform(), lo, hi);
    btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
    if (volume.volumeLeaf)
        standingVolumes.update(volume.volumeLeaf, bounds);
    else
        volume.volumeLeaf = standingVolumes.insert(bounds, &volume);
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& body) {
    body.dirty = false;
    Rigidbody& rb = *body.rigidbody;
    btRigidBody* bt = rb.body();
    btCompoundShape* compound = rb.compound();
    // Shape, mass and centre are about to change, so the body leaves the world with its pairs and
    // is added again at the end.
    if (body.inWorld) {
        DropCollisionPairs(bt);
        dynamics.removeRigidBody(bt);
        body.inWorld = false;
    }
    const Transform* bodyTransform = rb.transform();
    // Once placed, the simulated pose counts rather than the Transform, which may be showing a
    // drawing pose.
    glm::vec3 objectPosition = body.placed ? rb.position() : bodyTransform->position();
    glm::quat objectRotation = body.placed ? rb.rotation() : bodyTransform->rotation();

    // Each child's pose in the body object's frame.
    struct Child {
        btTransform local;
        btCollisionShape* shape;
    };
    std::vector<Child> children;
    glm::vec3 weighted(0.0f);
    float totalWeight = 0.0f;
    for (ColliderRecord* record : body.children) {
        if (!record->shape.shape) continue;
        glm::vec3 p;
        glm::quat q;
        RelativePose(record->collider->transform(), bodyTransform, p, q);
        const btTransform local = bt::ToBt(p + q * record->shape.offset, q);
        btVector3 lo, hi;
        record->shape.shape->getAabb(local, lo, hi);
        const btVector3 extent = hi - lo;
        // The centre is weighted by the volume of each bounding box. Volumes of 1 at x = 0 and 3
        // at x = 4 put it at x = 3. The floor keeps a flat shape from weighing nothing.
        const float volume = std::max(extent.x() * extent.y() * extent.z(), 1e-6f);
        weighted += bt::ToGlm((lo + hi) * 0.5f) * volume;
        totalWeight += volume;
        children.push_back({local, record->shape.shape.get()});
    }
    if (!rb.hasCustomCenterOfMass())
        rb.centerOfMass_ = totalWeight > 0.0f ? weighted / totalWeight : glm::vec3(0.0f);
    // Bullet takes a body's origin as its centre of mass, so the children are shifted to put that
    // point at zero.
    const btTransform toCentre(btQuaternion::getIdentity(), bt::ToBt(-rb.centerOfMass_));

    // Taking the last child each time leaves the indices of the others alone.
    while (compound->getNumChildShapes() > 0)
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    for (const Child& child : children)
        compound->addChildShape(toCentre * child.local, child.shape);
    compound->recalculateLocalAabb();
    // The offset is turned with the object: unrotated at x = 10 with a centre at 3, the Bullet
    // body sits at 13. PrepareBodies uses the same formula.
    bt->setCenterOfMassTransform(
        bt::ToBt(objectPosition + objectRotation * rb.centerOfMass_, objectRotation));
    rb.UpdateMassProperties();
    // A Bullet body has a single surface, so the first child in registration order speaks for the
    // whole compound.
    if (!body.children.empty()) {
        const PhysicMaterial& m = body.children.front()->collider->sharedMaterial;
        bt->setFriction(SurfaceValue(m.dynamicFriction));
        bt->setRestitution(SurfaceValue(m.bounciness));
    }
    bt->setUserPointer(&body);
    bt->setUserIndex(static_cast<int>(ObjectKind::Body));
    bt->setDamping(0.0f, 0.0f);  // drag is ours, see PrepareBodies
    dynamics.addRigidBody(bt, kGroupBody, kGroupBody | kGroupStatic);
    // Wheeled and kinematic bodies stay awake: their forces come from outside Bullet.
    if (rb.isKinematic() || !body.wheels.empty())
        bt->forceActivationState(DISABLE_DEACTIVATION);
    else
        bt->forceActivationState(ACTIVE_TAG);
    bt->activate(true);
    body.inWorld = true;
    if (!body.placed) rb.StorePreviousPose();  // drawn where it starts, not swept from the origin
    body.placed = true;
    // Recorded from the Transform itself, so that the next PrepareBodies does not take a rebuild
    // for a move by a script.
    body.writtenPosition = bodyTransform->position();
    body.writtenRotation = bodyTransform->rotation();
    PlaceWheels(body);
}

// Removes the constraints but keeps the entries with their remembered anchors, so that MakeJoints
// can restore the same joint after a body has been rebuilt.
void PhysicsWorld::Impl::DropJoints() {
    for (Joint& j : joints) {
        if (j.constraint) dynamics.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    jointsDirty = true;
}

namespace {

// A ball joint whose turning is limited about each axis of the first body's frame: a 6-dof
// joint with the three moves locked. A body's centre-of-mass frame turns with its object, so
// the first body's own axes are its frame; the second holds the first's rotation at anchoring.
std::unique_ptr<btTypedConstraint> LimitedBallJoint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA,
                                                    const btVector3& pivotB, const glm::quat& rotationInB,
                                                    const glm::vec3& limitDegrees) {
    const btTransform frameA(btQuaternion::getIdentity(), pivotA);
    const btTransform frameB(bt::ToBt(rotationInB), pivotB);
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    btVector3 lower, upper;
    // A limit of 30 degrees gives -0.524 to 0.524 rad, while 0 gives the reversed pair 1 and -1.
    for (int axis = 0; axis < 3; ++axis) {
        const float limit = glm::radians(limitDegrees[axis]);
        // A lower limit above the upper one leaves the axis free.
        lower[axis] = limit > 0.0f ? -limit : 1.0f;
        upper[axis] = limit > 0.0f ? limit : -1.0f;
    }
    joint->setAngularLowerLimit(lower);
    joint->setAngularUpperLimit(upper);
    return joint;
}

}  // namespace

void PhysicsWorld::Impl::MakeJoints() {
    if (!jointsDirty) return;
    jointsDirty = false;
    for (Joint& j : joints) {
        HitchJoint& joint = *j.joint;
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        auto ownRecord = own ? bodies.find(own) : bodies.end();
        if (ownRecord == bodies.end() || !ownRecord->second->inWorld) {
            Log::Warning(Str("HitchJoint on '", joint.transform()->Path(),
                             "' has no Rigidbody on its object; it holds nothing"));
            continue;
        }
        const glm::vec3 point = joint.transform()->TransformPoint(joint.anchor);
        btRigidBody& a = *own->body();
        const btVector3 pivotA = a.getCenterOfMassTransform().inverse() * bt::ToBt(point);
        Rigidbody* other = joint.connectedBody.get();
        // A connected body that is unregistered or not in the world is treated as none, and the
        // joint holds to a world point instead.
        if (other && !(bodies.contains(other) && bodies[other]->inWorld)) other = nullptr;
        // The point and rotation on the far side are taken once per partner and then kept. Taking
        // them at each rebuild would turn whatever error the joint had at that moment into its new
        // rest position.
        if (!j.anchored || j.anchoredTo != other) {
            j.connectedAnchor = other ? other->transform()->InverseTransformPoint(point) : point;
            j.connectedRotation = other ? glm::inverse(other->rotation()) * own->rotation() : glm::quat(1, 0, 0, 0);
            j.anchored = true;
            j.anchoredTo = other;
        }
        if (other) {
            btRigidBody& b = *other->body();
            const glm::vec3 held = other->transform()->TransformPoint(j.connectedAnchor);
            const btVector3 pivotB = b.getCenterOfMassTransform().inverse() * bt::ToBt(held);
            // Exactly zero on all axes means no limits are wanted, and the simpler point joint
            // does.
            if (joint.angularLimit == glm::vec3(0.0f)) {
                j.constraint = std::make_unique<btPoint2PointConstraint>(a, b, pivotA, pivotB);
            } else {
                j.constraint = LimitedBallJoint(a, b, pivotA, pivotB, j.connectedRotation, joint.angularLimit);
            }
        } else {
            // This constructor takes the far pivot from where the body is now, so it is replaced
            // by the remembered world point.
            auto toWorld = std::make_unique<btPoint2PointConstraint>(a, pivotA);
            toWorld->setPivotB(bt::ToBt(j.connectedAnchor));
            j.constraint = std::move(toWorld);
        }
        // Bullet writes the joint's forces through a bare pointer, so the feedback is kept in the
        // entry next to the constraint.
        j.feedback = std::make_unique<btJointFeedback>();
        j.constraint->setJointFeedback(j.feedback.get());
        // The flag turns off collisions between the two linked bodies.
        dynamics.addConstraint(j.constraint.get(), true);
    }
}

ColliderRecord* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object,
                                               int childIndex) const {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
        case ObjectKind::Collider:
            return static_cast<ColliderRecord*>(object->getUserPointer());
        case ObjectKind::Body: {
            const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
            // RebuildBody skips children without a shape, so the same ones must be skipped here
            // for the indices to match. If the first of three has no shape, compound index 1 is
            // the third.
            std::vector<ColliderRecord*> solid;
            for (ColliderRecord* c : body->children)
                if (c->shape.shape) solid.push_back(c);
            if (solid.empty()) return nullptr;
            if (childIndex >= 0 && childIndex < static_cast<int>(solid.size()))
                return solid[childIndex];
            // A triangle of a mesh child reports no child index: take the first concave child.
            for (ColliderRecord* c : solid)
                if (c->shape.shape->isConcave()) return c;
            return solid.front();
        }
        case ObjectKind::None:
            break;
    }
    return nullptr;
}

// --- The step -----------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    StageTimer timer(kPhysicsStage);
    Impl& w = *impl_;
    // Pending changes are applied first, so the rest of the step sees finished bodies, joints and
    // wheels.
    w.Flush();
    w.PrepareBodies(dt);
    {
        StageTimer wheels(kWheelsStage);
        for (BodyRecord* body : w.bodyOrder) {
            if (body->wheels.empty() || !body->inWorld) continue;
            // A kinematic body is moved by its Transform, so its wheels are placed along with it
            // and not simulated.
            if (body->rigidbody->isKinematic())
                w.PlaceWheels(*body);
            else
                w.StepWheels(*body, dt);
        }
    }
    // With no substeps allowed, Bullet advances by exactly one step of dt and does not
    // interpolate.
    w.dynamics.stepSimulation(dt, 0, dt);
    w.WriteBackBodies();
    w.FollowTransforms();
    StageTimer triggers(kTriggersStage);
    w.SendEvents();
}

void PhysicsWorld::Impl::PrepareBodies(float dt) {
    for (BodyRecord* body : bodyOrder) {
        if (!body->inWorld) continue;
        Rigidbody& rb = *body->rigidbody;
        btRigidBody* bt = rb.body();
        const Transform* t = rb.transform();
        const glm::vec3 p = t->position();
        const glm::quat q = t->rotation();
        const btTransform pose = bt::ToBt(p + q * rb.centerOfMass_, q);
        if (rb.isKinematic()) {
            // Bullet works out the kinematic body's velocity from where it was to here.
            bt->setWorldTransform(pose);
        } else {
            // A pose other than the one last written means something else moved the Transform. The
            // body jumps there and is woken, as a sleeping one would not react.
            if (!SamePose(p, q, body->writtenPosition, body->writtenRotation)) {
                bt->setCenterOfMassTransform(pose);
                bt->activate(true);
            }
            if (bt->isActive()) {
                // Dividing instead of subtracting means that a large drag slows the body without
                // reversing it. With drag 1 and dt 0.02, a speed of 10 becomes about 9.8.
                btVector3 v = bt->getLinearVelocity() / (1.0f + rb.drag * dt);
                btVector3 w = bt->getAngularVelocity() / (1.0f + rb.angularDrag * dt);
                // The factors are per axis, and a factor of 0 clears any speed along a locked one.
                bt->setLinearVelocity(v * bt->getLinearFactor());
                bt->setAngularVelocity(w * bt->getAngularFactor());
            }
        }
        body->writtenPosition = p;
        body->writtenRotation = q;
        // Taken after drag and before the solver runs, so these are the speeds with which the body
        // enters the step.
        body->velocityBefore = bt->getLinearVelocity();
        body->angularVelocityBefore = bt->getAngularVelocity();
        rb.StorePreviousPose();
    }
    // Colliders without a body are moved before the step, so bodies meet them where they are now.
    // Triggers on bodies wait for FollowTransforms.
    for (ColliderRecord* record : colliderOrder)
        if (record->inWorld && !record->body) PlaceOwnObject(*record, false);
}

void PhysicsWorld::Impl::WriteBackBodies() {
    for (BodyRecord* body : writeOrder) {
        Rigidbody& rb = *body->rigidbody;
        btRigidBody* bt = rb.body();
        // Kinematic bodies take their pose from the Transform, and sleeping ones have not moved.
        if (!body->inWorld || rb.isKinematic() || !bt->isActive()) continue;
        const btVector3 w = bt->getAngularVelocity();
        const float limit = std::max(rb.maxAngularVelocity, 0.0f);
        // Scales the spin and keeps its axis: at a limit of 7, a spin of 14 is halved. A limit of
        // 0 stops it.
        if (w.length2() > limit * limit) bt->setAngularVelocity(w * (limit / w.length()));
        Transform* t = rb.transform();
        t->SetPositionAndRotation(rb.position(), rb.rotation());
        // Read back from the Transform because a trip through parent space rounds the values. The
        // next comparison is then against what position() really returns.
        body->writtenPosition = t->position();
        body->writtenRotation = t->rotation();
    }
}

// Runs after the write-back, so wheels and triggers land at this step's poses. Kinematic bodies
// are included, as their Transforms may have moved too.
void PhysicsWorld::Impl::FollowTransforms() {
    for (BodyRecord* body : bodyOrder) {
        if (!body->inWorld) continue;
        PlaceWheels(*body);
        for (ColliderRecord* trigger : body->triggers)
            PlaceOwnObject(*trigger, false);
    }
}

// --- Drawing between steps ------------------------------------------------------------

void PhysicsWorld::Render() {
    // Must be followed by EndFrame before the next step, or PrepareBodies would take the drawing
    // poses for moves by a script.
    StageTimer timer(kPhysicsStage);
    impl_->ShowDrawnPoses();
}

void PhysicsWorld::EndFrame() {
    StageTimer timer(kPhysicsStage);
    impl_->RestoreTruePoses();
}

void PhysicsWorld::Impl::ShowDrawnPoses() {
    // Every drawn pose is worked out before any Transform moves: a trailer below its truck
    // would otherwise look moved by a script once the truck has been placed.
    drawnPoses.clear();
    for (BodyRecord* body : writeOrder) {
        const Rigidbody& rb = *body->rigidbody;
        // A body already showing its drawing pose is passed over. Saving again would overwrite the
        // true pose with the drawn one.
        if (!body->inWorld || rb.isKinematic() || body->showingDrawnPose) continue;
        DrawnPose& d = drawnPoses.emplace_back(DrawnPose{body, {}, {}});
        rb.DrawnPose(d.position, d.rotation);
    }
    // Parents first (writeOrder), so each body lands at its own drawn pose.
    for (const DrawnPose& d : drawnPoses) {
        Transform* t = d.body->rigidbody->transform();
        // The local pose is saved, not the world one, so the bodies can be restored in any order.
        d.body->trueLocalPosition = t->localPosition();
        d.body->trueLocalRotation = t->localRotation();
        d.body->showingDrawnPose = true;
        t->SetPositionAndRotation(d.position, d.rotation);
    }
}

void PhysicsWorld::Impl::RestoreTruePoses() {
    for (BodyRecord* body : bodyOrder)
        RestoreTruePose(*body);
}

void PhysicsWorld::Impl::RestoreTruePose(BodyRecord& body) {
    // Without a saved pose there is nothing to put back, so calling this for any body or twice in
    // a row does no harm.
    if (!body.showingDrawnPose) return;
    body.showingDrawnPose = false;
    Transform* t = body.rigidbody->transform();
    t->SetLocalPosition(body.trueLocalPosition);
    t->SetLocalRotation(body.trueLocalRotation);
}

// --- Ray casts: see PhysicsRaycast.cpp --------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, int layerMask, bool hitTriggers) {
    // Changes made since the last step are applied first, so a collider added just now can already
    // be hit.
    impl_->Flush();
    return impl_->CastRay(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, hit);
}

}  // namespace eng
