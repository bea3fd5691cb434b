// Trigger and collision events: gathered after the Bullet step, compared with the previous
// step's pairs and sent in the pairs' order (the order the colliders and bodies registered).
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

namespace {

// A resting pair keeps its manifold points within Bullet's breaking distance; a new pair must
// really touch.
constexpr float kTouchDistance = 1e-3f;  // m

// What comparing a pair with the previous step's list can yield: new, kept or gone.
enum class TriggerEvent { Enter, Stay, Exit };

// Calls fn on every active component of the collider's object and, when it differs, of its
// body's object. Index loop: a callback may add components.
template <class Fn>
void SendTo(Collider* collider, Rigidbody* body, const char* hook, Fn fn) {
    GameObject* own = collider->gameObject();
    // A static collider has no body, so only its own object is called.
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    auto send = [&](GameObject* object) {
        const auto& components = object->components();
        // size() is read again on each pass, so a component appended by a callback is reached too.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            // Tested just before each call, so a component that an earlier callback disabled is
            // skipped.
            if (!c->isActiveAndEnabled()) continue;
            World::SafeCall(c, hook, [&] { fn(c); });
        }
    };
    send(own);
    // An object that holds both the collider and the body must not get the event twice.
    if (bodyObject && bodyObject != own) send(bodyObject);
}

// Null for a static collider, whose record has no body.
Rigidbody* BodyOf(const ColliderRecord& record) {
    return record.body ? record.body->rigidbody : nullptr;
}

const char* HookName(TriggerEvent e) {
    switch (e) {
        case TriggerEvent::Enter:
            return "OnTriggerEnter";
        case TriggerEvent::Stay:
            return "OnTriggerStay";
        case TriggerEvent::Exit:
            return "OnTriggerExit";
    }
    return "";
}

// An event lifted out of the records. It holds component pointers instead of ColliderRecords, so
// sending it does not depend on records that a callback may have removed; SendTriggerEvents looks
// both colliders up in `colliders` before it uses them.
struct PendingTrigger {
    TriggerEvent event;
    Collider* volume;
    Rigidbody* volumeBody;
    Collider* other;
    Rigidbody* otherBody;
};

void Call(Component* c, TriggerEvent e, Collider* other) {
    switch (e) {
        case TriggerEvent::Enter:
            c->OnTriggerEnter(other);
            break;
        case TriggerEvent::Stay:
            c->OnTriggerStay(other);
            break;
        case TriggerEvent::Exit:
            c->OnTriggerExit(other);
            break;
    }
}

// The collider of a compound child reached through a contact's wrapper chain.
int ChildIndexOf(const btCollisionObjectWrapper* wrapper) {
    // Climbs from the given wrapper through its parents to the first one that sits directly in a
    // compound and returns its child number. The result is -1 when no compound is met, as for an
    // object with a single shape.
    for (const btCollisionObjectWrapper* w = wrapper; w; w = w->m_parent)
        if (w->m_parent && w->m_parent->getCollisionShape()->isCompound()) return w->m_index;
    return -1;
}

// Collects the solid colliders that one trigger volume touches while Bullet reports contact
// points. Several points can name the same collider, so `out` may receive duplicates;
// SendTriggerEvents removes them by key.
struct VolumeOverlaps : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& impl;
    ColliderRecord& volume;
    std::vector<TriggerPair>& out;
    int acceptedGroups;
    const btCollisionObject* ownBody;

    VolumeOverlaps(const PhysicsWorld::Impl& i, ColliderRecord& v, std::vector<TriggerPair>& o)
        : impl(i), volume(v), out(o) {
        // A pair needs a body on one side: a volume without one sees bodies only.
        acceptedGroups = kGroupBody | (v.body ? kGroupStatic : 0);
        // A volume carried by a body would otherwise report that body's own parts.
        ownBody = v.body ? v.body->rigidbody->body() : nullptr;
    }

    // Takes the place of Bullet's default group and mask test, and rejects a candidate before its
    // shapes are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & acceptedGroups) && proxy->m_clientObject != ownBody;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart, with a positive distance;
        // exactly 0 counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        // The volume can arrive as either side, so the other one is picked by comparing collision
        // objects.
        const btCollisionObjectWrapper* other =
            w0->getCollisionObject() == volume.object.get() ? w1 : w0;
        ColliderRecord* record = impl.ColliderOf(other->getCollisionObject(), ChildIndexOf(other));
        if (record && !record->trigger)
            out.push_back({{volume.order, record->order}, &volume, record});
        return 0;
    }
};

// The yes-or-no test for a single pair, used by Touching when the volume is not a box.
struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.0f) touching = true;
        return 0;
    }
};

// Two boxes overlap when their intervals meet on all three axes. Bounds are inclusive: [0, 1] and
// [1, 2] meet, since 0 <= 2 and 1 <= 1.
bool AabbsOverlap(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1,
                  const btVector3& hi1) {
    return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() &&
           lo0.z() <= hi1.z() && lo1.z() <= hi0.z();
}

// The wheels' spheres whose exact bounds meet [lo, hi] (the tree's leaves are fattened).
struct WheelsInBounds : btDbvt::ICollide {
    btVector3 lo, hi;
    std::vector<ColliderRecord*>& found;

    WheelsInBounds(const btVector3& l, const btVector3& h, std::vector<ColliderRecord*>& out)
        : lo(l), hi(h), found(out) {
        // The caller's vector is reused from query to query, so the last results must go first.
        found.clear();
    }
    void Process(const btDbvtNode* leaf) override {
        auto* wheel = static_cast<ColliderRecord*>(leaf->data);
        if (AabbsOverlap(lo, hi, wheel->sphereLo, wheel->sphereHi)) found.push_back(wheel);
    }
};

// Every leaf a query reaches (the volumes' tree has exact bounds).
struct LeavesInBounds : btDbvt::ICollide {
    std::vector<ColliderRecord*>& found;

    explicit LeavesInBounds(std::vector<ColliderRecord*>& out) : found(out) { found.clear(); }
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<ColliderRecord*>(leaf->data)); }
};

// A box lies inside a box volume by more than this on every side: the two certainly touch.
constexpr float kDeepInside = 1e-3f;  // m

// When every part of `body` is a box deep inside the box `volume`, the pairs of the volume with
// each part, without Bullet's box-box test (most cars in a junction's brake zone). False, and
// nothing added, otherwise.
bool PartsDeepInside(const PhysicsWorld::Impl& impl, const ColliderRecord& volume,
                     const btCollisionObject& body, std::vector<TriggerPair>& out) {
    const btCollisionShape& volumeShape = *volume.object->getCollisionShape();
    // The shortcut covers only a box volume against a compound body; other combinations go to the
    // full contact test.
    if (volumeShape.getShapeType() != BOX_SHAPE_PROXYTYPE || !body.getCollisionShape()->isCompound())
        return false;
    const auto& parts = static_cast<const btCompoundShape&>(*body.getCollisionShape());
    const btTransform& volumePose = volume.object->getWorldTransform();
    // The space left around the volume's centre: a box 4 m wide has half extent 2 and room 1.999.
    const btVector3 room = static_cast<const btBoxShape&>(volumeShape).getHalfExtentsWithMargin() -
                           btVector3(kDeepInside, kDeepInside, kDeepInside);
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        const btCollisionShape* part = parts.getChildShape(i);
        if (part->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        // In the volume's own frame its faces line up with the axes, so one comparison per axis is
        // enough.
        const btTransform inVolume =
            volumePose.inverseTimes(body.getWorldTransform() * parts.getChildTransform(i));
        const btMatrix3x3& turn = inVolume.getBasis();
        const btVector3& half = static_cast<const btBoxShape*>(part)->getHalfExtentsWithMargin();
        for (int k = 0; k < 3; ++k) {
            // Half the part's extent along volume axis k, from its half extents weighted by the
            // absolute rotation entries. Half extents (2, 1, 1) turned 90 degrees about Y reach 1
            // along X and 2 along Z.
            const float reach = std::fabs(turn[k][0]) * half[0] + std::fabs(turn[k][1]) * half[1] +
                                std::fabs(turn[k][2]) * half[2];
            // With room 1.999 and reach 1, a centre offset of 0.5 fits, while an offset of 1 gives
            // 2 and fails. One part that fails sends the whole body to the full test.
            if (std::fabs(inVolume.getOrigin()[k]) + reach > room[k]) return false;
        }
    }
    // Pairs are added in a second loop, once every part has passed, so that a false result leaves
    // `out` untouched.
    auto& volumeRecord = const_cast<ColliderRecord&>(volume);
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        // The child's number in the compound is also what ColliderOf uses to find its collider.
        ColliderRecord* record = impl.ColliderOf(&body, i);
        if (record && !record->trigger) out.push_back({{volume.order, record->order}, &volumeRecord, record});
    }
    return true;
}

// A sphere inside a box's rounded core (the box less its margin, grown by the margin and the
// radius): what Bullet's convex test finds for the pair, without its iterations.
bool SphereTouchesBox(const btCollisionObject& box, const btVector3& centre, float radius) {
    const auto& shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
    // The box is symmetric about its centre, so in its own frame absolute coordinates are enough.
    const btVector3 local = box.getWorldTransform().invXform(centre);
    const btVector3& core = shape.getHalfExtentsWithoutMargin();
    // The offset from the core's nearest point to the sphere's centre, zero on an axis where the
    // centre lies within the core. With core 0.96, margin 0.04 and radius 0.5 the reach is 0.54: a
    // centre at 1.4 on one axis is 0.44 outside and touches, one at 1.6 is 0.64 outside and does
    // not.
    btVector3 outside(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        outside[i] = std::max(std::fabs(local[i]) - core[i], 0.0f);
    const float reach = radius + shape.getMargin();
    // Squared lengths are compared, which saves a square root.
    return outside.length2() <= reach * reach;
}

// Picks the direct formula for box volumes and Bullet's contact test for other shapes. The wheel's
// object must carry a btSphereShape, because the cast is unchecked.
bool Touching(btCollisionWorld& world, const ColliderRecord& volume, const ColliderRecord& wheel) {
    const btCollisionShape& shape = *volume.object->getCollisionShape();
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& sphere = static_cast<const btSphereShape&>(*wheel.object->getCollisionShape());
        return SphereTouchesBox(*volume.object, wheel.object->getWorldTransform().getOrigin(),
                                sphere.getRadius());
    }
    AnyContact contact;
    world.contactPairTest(volume.object.get(), wheel.object.get(), contact);
    return contact.touching;
}

}  // namespace

// The wheels' spheres touching `volume`: those whose bounds meet the volume's (the wheels' tree
// finds them), then the shapes themselves.
void PhysicsWorld::Impl::FindWheelsInVolume(ColliderRecord& volume, std::vector<TriggerPair>& out) {
    btVector3 lo, hi;
    volume.object->getCollisionShape()->getAabb(volume.object->getWorldTransform(), lo, hi);
    // wheelCandidates is a shared scratch list: this query overwrites it, and it holds only wheels
    // whose bounds meet the volume's.
    WheelsInBounds candidates(lo, hi, wheelCandidates);
    wheelSpheres.collideTV(wheelSpheres.m_root, btDbvtVolume::FromMM(lo, hi), candidates);
    for (ColliderRecord* wheel : wheelCandidates) {
        const BodyRecord* body = wheel->body;
        // A wheel makes no pair without a body, with the volume's own body, or while its body is
        // out of the world.
        if (!body || body == volume.body || !body->inWorld) continue;
        if (Touching(dynamics, volume, *wheel)) out.push_back({{volume.order, wheel->order}, &volume, wheel});
    }
}

// The bodies touching each trigger volume without a body of its own (one sees bodies only):
// each body asks the volumes' tree which of them its bounds meet.
void PhysicsWorld::Impl::FindBodiesInStandingVolumes(std::vector<TriggerPair>& out) {
    for (BodyRecord* body : bodyOrder) {
        if (!body->inWorld) continue;
        btRigidBody* object = body->rigidbody->body();
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        // The query uses the bounds stored in the broadphase proxy, so a body without one cannot
        // be looked up.
        if (!proxy) continue;
        LeavesInBounds candidates(volumeCandidates);
        standingVolumes.collideTV(standingVolumes.m_root,
                                  btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), candidates);
        for (ColliderRecord* volume : volumeCandidates) {
            // On true the pairs are already in `out`; on false nothing was added, so the full test
            // below starts clean for this volume.
            if (PartsDeepInside(*this, *volume, *object, out)) continue;
            VolumeOverlaps overlaps(*this, *volume, out);
            dynamics.contactPairTest(volume->object.get(), object, overlaps);
        }
    }
}

// Trigger callbacks all run before the contact manifolds are read, so they may already have
// changed the world by then.
void PhysicsWorld::Impl::SendEvents() {
    SendTriggerEvents();
    SendCollisionEvents();
}

// Gathers this step's pairs, sorts them and removes duplicates, then merges them with triggerPairs
// to decide the events. The new list is stored before the first callback runs.
void PhysicsWorld::Impl::SendTriggerEvents() {
    std::vector<TriggerPair> now;
    for (ColliderRecord* volume : colliderOrder) {
        if (!volume->trigger || !volume->inWorld) continue;
        if (volume->body) {
            // One moving with a body meets bodies and standing colliders alike.
            VolumeOverlaps overlaps(*this, *volume, now);
            dynamics.contactTest(volume->object.get(), overlaps);
        }
        // Wheels are looked up for each volume in the world, whether or not it has a body.
        FindWheelsInVolume(*volume, now);
    }
    // Volumes without a body are handled from the bodies' side, which is why the loop above skips
    // their contact test.
    FindBodiesInStandingVolumes(now);
    auto byKey = [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; };
    // std::unique removes only neighbouring duplicates, and the merge walks both lists in
    // ascending key order, so the sort has to come first.
    std::sort(now.begin(), now.end(), byKey);
    now.erase(
        std::unique(now.begin(), now.end(),
                    [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        now.end());

    // Merge with the previous step's pairs: new ones enter, kept ones stay, gone ones exit.
    std::vector<PendingTrigger> events;
    // Copies the pointers out of the records now, while no callback has had a chance to remove
    // them.
    auto pending = [](TriggerEvent e, const TriggerPair& p) {
        return PendingTrigger{e, p.volume->collider, BodyOf(*p.volume), p.other->collider,
                              BodyOf(*p.other)};
    };
    // i walks this step's pairs and j the previous step's; the smaller key is handled first. With
    // keys {1, 3} now and {1, 2} before, 1 stays, 2 exits and 3 enters.
    size_t i = 0, j = 0;
    while (i < now.size() || j < triggerPairs.size()) {
        if (j == triggerPairs.size() || (i < now.size() && now[i].key < triggerPairs[j].key)) {
            events.push_back(pending(TriggerEvent::Enter, now[i++]));
        } else if (i == now.size() || triggerPairs[j].key < now[i].key) {
            events.push_back(pending(TriggerEvent::Exit, triggerPairs[j++]));
        } else {
            // Both lists hold this pair, so both indices move on.
            events.push_back(pending(TriggerEvent::Stay, now[i++]));
            ++j;
        }
    }
    // Stored before any callback, so that a ReportExits reached from within one works on this
    // step's pairs.
    triggerPairs = std::move(now);

    for (const PendingTrigger& e : events) {
        // A callback may have removed either collider; its exit was reported then.
        if (!colliders.contains(e.volume) || !colliders.contains(e.other)) continue;
        const char* hook = HookName(e.event);
        SendTo(e.volume, e.volumeBody, hook, [&](Component* c) { Call(c, e.event, e.other); });
        // The first send may itself have removed either collider, so both are looked up again.
        if (!colliders.contains(e.volume) || !colliders.contains(e.other)) continue;
        SendTo(e.other, e.otherBody, hook, [&](Component* c) { Call(c, e.event, e.volume); });
    }
}

// Ends every overlap the leaving collider takes part in, as volume or as the other side, and tells
// both sides.
void PhysicsWorld::Impl::ReportExits(ColliderRecord& leaving) {
    std::vector<PendingTrigger> exits;
    // The pairs are dropped before any callback runs, so a nested call for the same collider finds
    // nothing left to report. erase_if keeps the others in order, as the next merge needs.
    std::erase_if(triggerPairs, [&](const TriggerPair& p) {
        if (p.volume != &leaving && p.other != &leaving) return false;
        exits.push_back({TriggerEvent::Exit, p.volume->collider, BodyOf(*p.volume),
                         p.other->collider, BodyOf(*p.other)});
        return true;
    });
    for (const PendingTrigger& e : exits) {
        SendTo(e.volume, e.volumeBody, "OnTriggerExit",
               [&](Component* c) { c->OnTriggerExit(e.other); });
        SendTo(e.other, e.otherBody, "OnTriggerExit",
               [&](Component* c) { c->OnTriggerExit(e.volume); });
    }
}

// Forgets the object's touching pairs without sending anything. If it is found touching the same
// partner later, that counts as a new contact. The remaining pairs stay sorted for the binary
// searches.
void PhysicsWorld::Impl::DropCollisionPairs(const btCollisionObject* object) {
    std::erase_if(collisionPairs,
                  [object](const CollisionPair& p) { return p.a == object || p.b == object; });
}

namespace {

// The user pointer is untyped, and the user index tells which record it points to. Anything not
// marked Body is read as a ColliderRecord, so each object that reaches this function must carry
// one of the two.
uint64_t OrderOf(const btCollisionObject* object) {
    if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body)
        return static_cast<const BodyRecord*>(object->getUserPointer())->order;
    return static_cast<const ColliderRecord*>(object->getUserPointer())->order;
}

Rigidbody* RigidbodyOf(const btCollisionObject* object) {
    if (static_cast<ObjectKind>(object->getUserIndex()) != ObjectKind::Body) return nullptr;
    return static_cast<const BodyRecord*>(object->getUserPointer())->rigidbody;
}

// The velocity the object's point had as the step began: after the step the solver has
// already stopped what hit.
glm::vec3 ImpactVelocity(const btCollisionObject* object, const btVector3& point) {
    // upcast gives null for an object that is not a rigid body; such an object counts as standing
    // still.
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body || static_cast<ObjectKind>(object->getUserIndex()) != ObjectKind::Body)
        return glm::vec3(0.0f);
    const auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    // A point on a turning body moves with the linear velocity plus angular velocity cross arm. At
    // 2 rad/s about +Y, a point 1 m along +X moves at 2 m/s towards -Z.
    const btVector3 arm = point - body->getCenterOfMassPosition();
    return bt::ToGlm(record->velocityBefore + record->angularVelocityBefore.cross(arm));
}

// One side's OnCollisionEnter, ready to send: self receives it, and collision describes the other
// side.
struct PendingCollision {
    Collider* self;
    Rigidbody* selfBody;
    Collision collision;
};

}  // namespace

// Goes over Bullet's manifolds twice: first to list the touching pairs, then to gather the
// contacts of those that were not in collisionPairs. Only these new pairs send an event, one to
// each side.
void PhysicsWorld::Impl::SendCollisionEvents() {
    std::vector<CollisionPair> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        // A manifold can exist while its objects have no contact points; that is not a touch.
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // A fixed order gives two objects the same key whichever way round Bullet stored them.
        if (OrderOf(b) < OrderOf(a)) std::swap(a, b);
        const PairKey key{OrderOf(a), OrderOf(b)};
        // Relies on collisionPairs being sorted by key, as the previous step left it.
        const bool wasTouching = std::binary_search(
            collisionPairs.begin(), collisionPairs.end(), CollisionPair{key, a, b},
            [](const CollisionPair& x, const CollisionPair& y) { return x.key < y.key; });
        // The closest point decides for the manifold: distances of 0.005 and 0.0005 make a new
        // pair touch, because 0.0005 is within kTouchDistance.
        float nearest = manifold->getContactPoint(0).getDistance();
        for (int p = 1; p < manifold->getNumContacts(); ++p)
            nearest = std::min(nearest, manifold->getContactPoint(p).getDistance());
        // A known pair needs only some contact point to stay listed, so a small change in distance
        // does not end it and send a second enter.
        if (wasTouching || nearest <= kTouchDistance) now.push_back({key, a, b});
    }
    auto byKey = [](const CollisionPair& x, const CollisionPair& y) { return x.key < y.key; };
    std::sort(now.begin(), now.end(), byKey);
    // Two objects can share more than one manifold, and each may have added the same key.
    now.erase(
        std::unique(now.begin(), now.end(),
                    [](const CollisionPair& x, const CollisionPair& y) { return x.key == y.key; }),
        now.end());

    // Build every new pair's two Collisions before any callback can change the world.
    std::vector<PendingCollision> events;
    for (const CollisionPair& pair : now) {
        // A pair known from the previous step has had its event. This needs the old list, so
        // collisionPairs is replaced only after the loop.
        if (std::binary_search(collisionPairs.begin(), collisionPairs.end(), pair, byKey)) continue;
        Collision onA, onB;
        int childA = -1, childB = -1;
        bool first = true;
        // The points of one pair may be spread over several manifolds, so all are searched.
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const bool straight = manifold->getBody0() == pair.a && manifold->getBody1() == pair.b;
            const bool swapped = manifold->getBody0() == pair.b && manifold->getBody1() == pair.a;
            if (!straight && !swapped) continue;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& cp = manifold->getContactPoint(p);
                // normalWorldOnB points from body 1 towards body 0.
                const glm::vec3 towardsA =
                    bt::ToGlm(straight ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
                // Midway between the two surfaces' own contact positions.
                const glm::vec3 point =
                    bt::ToGlm((cp.m_positionWorldOnA + cp.m_positionWorldOnB) * 0.5f);
                onA.contacts.push_back({point, towardsA, cp.getDistance()});
                // The other side gets the same point and separation with the normal reversed.
                onB.contacts.push_back({point, -towardsA, cp.getDistance()});
                // The first point found stands for the whole pair: it selects the child collider
                // on each side and is where the impact velocity is measured.
                if (first) {
                    first = false;
                    // m_index0 belongs to the manifold's body 0, so the indices are exchanged when
                    // the bodies are.
                    childA = straight ? cp.m_index0 : cp.m_index1;
                    childB = straight ? cp.m_index1 : cp.m_index0;
                    const glm::vec3 relative = ImpactVelocity(pair.a, bt::ToBt(point)) -
                                               ImpactVelocity(pair.b, bt::ToBt(point));
                    onA.relativeVelocity = relative;
                    onB.relativeVelocity = -relative;
                }
            }
        }
        ColliderRecord* colliderA = ColliderOf(pair.a, childA);
        ColliderRecord* colliderB = ColliderOf(pair.b, childB);
        if (!colliderA || !colliderB) continue;
        // Each Collision names the opposite side: what A receives describes B, and the reverse.
        onA.collider = colliderB->collider;
        onA.rigidbody = RigidbodyOf(pair.b);
        onA.gameObject = colliderB->collider->gameObject();
        onB.collider = colliderA->collider;
        onB.rigidbody = RigidbodyOf(pair.a);
        onB.gameObject = colliderA->collider->gameObject();
        events.push_back({colliderA->collider, RigidbodyOf(pair.a), std::move(onA)});
        events.push_back({colliderB->collider, RigidbodyOf(pair.b), std::move(onB)});
    }
    // Stored before the callbacks, so that a DropCollisionPairs reached from one of them acts on
    // this step's list.
    collisionPairs = std::move(now);

    for (const PendingCollision& e : events) {
        // An earlier callback may have removed either collider; the event is then dropped.
        if (!colliders.contains(e.self) || !colliders.contains(e.collision.collider)) continue;
        SendTo(e.self, e.selfBody, "OnCollisionEnter",
               [&](Component* c) { c->OnCollisionEnter(e.collision); });
    }
}

}  // namespace eng
