// Ray casts. Bullet's own ray test casts a point against convex shapes iteratively, which is
// centimetres off on large boxes (a road, a floor) and misses now and then; the suspension rays
// need better. So the broadphase finds the candidates and boxes and spheres, alone or inside a
// body's compound, are tested exactly here; every other shape (meshes, heightfields, capsules)
// goes to Bullet's single-object test.
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// An infinite distance has to become a finite end point before the ray is built: a direction
// component of 0 times infinity would give NaN.
constexpr float kLongestRay = 1e5f;  // m: an "infinite" ray stops here

// The fraction is both input and output. On entry it is the farthest hit still of interest, and a
// test that reports a hit replaces it with a nearer or equal one.
struct Candidate {
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
};

// Ray from `from` to `to` (fraction 0..1) against a box of half extents h at `pose`.
bool RayBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& h,
            Candidate& out) {
    // Working in the box's own frame turns the faces into plain coordinate limits. The direction
    // is not normalised, so the values of t below stay fractions of the whole ray.
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    float enter = 0.0f, leave = out.fraction;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces there is nothing to divide by. The ray is either between
        // them for its whole length or misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        // With h = 1, o = -3 and d = 10 the faces are crossed at 0.2 and 0.4, entering through the
        // negative one. With o = 3 and d = -10 the first value is 0.4 and the second 0.2, so they
        // are swapped and the normal becomes positive.
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        float s = -1.0f;  // the face the ray enters through
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        // The ray is in the box once it has passed the last of the entry faces, so the largest
        // entry wins and names the normal's axis. Entries at or behind the start leave the axis at
        // -1.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        // Since the exit limit began at the incoming fraction, this also drops a box that lies
        // beyond the best hit so far.
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: no surface ahead to report
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    out.fraction = enter;
    out.normal = pose.getBasis() * n;
    return true;
}

bool RaySphere(const btVector3& from, const btVector3& to, const btVector3& centre, float radius,
               Candidate& out) {
    const btVector3 d = to - from;
    const btVector3 m = from - centre;
    const float a = d.dot(d);
    const float b = m.dot(d);
    const float c = m.dot(m) - radius * radius;
    // A start on the surface counts as inside. The second test keeps a ray of no length away from
    // the division by a.
    if (c <= 0.0f || a <= 0.0f) return false;  // starts inside
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    // The smaller root of a*t*t + 2*b*t + c is the entry point. For a ray 10 long at a sphere of
    // radius 1 centred 5 ahead, a = 100, b = -50 and c = 24, so disc = 100 and t = 0.4.
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t >= out.fraction) return false;
    out.fraction = t;
    out.normal = (m + d * t).normalized();
    return true;
}

struct BulletNearest : btCollisionWorld::ClosestRayResultCallback {
    BulletNearest(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        // Bullet picks its convex ray algorithm by this flag: GJK instead of the default
        // subsimplex cast. Triangle meshes are not affected by it.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
};

// Bodies and static colliders pass regardless of the trigger flag. Gathering and visiting share
// this test, so a gathered list and a direct cast filter alike.
bool Wanted(const btBroadphaseProxy* proxy, bool triggers, const btCollisionObject* ignore) {
    const int group = proxy->m_collisionFilterGroup;
    const bool wanted = (group & (kGroupBody | kGroupStatic)) || (triggers && (group & kGroupTrigger));
    return wanted && proxy->m_clientObject != ignore;
}

struct RayCandidates : btBroadphaseAabbCallback {
    bool triggers;
    const btCollisionObject* ignore;
    std::vector<const btBroadphaseProxy*>& out;

    RayCandidates(bool t, const btCollisionObject* i, std::vector<const btBroadphaseProxy*>& o)
        : triggers(t), ignore(i), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (Wanted(proxy, triggers, ignore)) out.push_back(proxy);
        return true;
    }
};

// Keeps the nearest accepted hit while the broadphase, or a ready list, feeds it proxies in no
// order of distance. The broadphase limit is not shortened after a hit, so farther objects still
// arrive and are turned down by their fraction.
class RayVisitor : public btBroadphaseRayCallback {
public:
    RayVisitor(const PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to,
               int layerMask, bool hitTriggers, const btCollisionObject* ignore)
        : impl_(impl),
          from_(from),
          to_(to),
          layerMask_(layerMask),
          triggers_(hitTriggers),
          ignore_(ignore) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse in place of a division by zero, which is what
            // Bullet's bounds test expects.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!Wanted(proxy, triggers_, ignore_)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // A compound's child poses are relative to the body, hence the product. The index goes
            // along so that ColliderOf can tell which collider of the body was hit.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                TestShape(object, compound->getChildShape(i), pose * compound->getChildTransform(i),
                          i);
        } else {
            TestShape(object, shape, pose, -1);
        }
        return true;
    }

    ColliderRecord* found = nullptr;
    Candidate best;

private:
    void TestShape(const btCollisionObject* object, const btCollisionShape* shape,
                   const btTransform& pose, int child) {
        Candidate c;
        c.fraction = best.fraction;
        bool hit = false;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                // Bullet stores a box shrunk by its collision margin, so the margin is added back
                // to get the real faces.
                hit = RayBox(from_, to_, pose,
                             static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), c);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(from_, to_, pose.getOrigin(),
                                static_cast<const btSphereShape*>(shape)->getRadius(), c);
                break;
            default: {
                BulletNearest nearest(from_, to_);
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                                btTransform(btQuaternion::getIdentity(), to_),
                                                const_cast<btCollisionObject*>(object), shape, pose,
                                                nearest);
                // Bullet's test searched the full ray and knows nothing of earlier hits, so its
                // result is compared with the best one here.
                if (nearest.hasHit() && nearest.m_closestHitFraction < c.fraction) {
                    c.fraction = nearest.m_closestHitFraction;
                    c.normal = nearest.m_hitNormalWorld;
                    hit = true;
                }
            }
        }
        // RayBox can return a fraction equal to the limit it was given. On such a tie the hit
        // found first stays.
        if (!hit || c.fraction >= best.fraction) return;
        ColliderRecord* record = impl_.ColliderOf(object, child);
        if (!record) return;
        // Layers are checked per collider after the geometry, because one body can carry colliders
        // on several layers. A rejected hit leaves best alone and so cannot hide what lies behind
        // it. Layer 3 needs bit 8 in the mask, and the range test keeps the shift defined.
        const int layer = record->collider->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(layerMask_ & (1 << layer))) return;
        best = c;
        found = record;
    }

    const PhysicsWorld::Impl& impl_;
    btVector3 from_, to_;
    int layerMask_;
    bool triggers_;
    const btCollisionObject* ignore_;
};

}  // namespace

bool PhysicsWorld::Impl::CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance, int layerMask, bool hitTriggers,
                                 const btCollisionObject* ignore, RaycastHit& hit,
                                 ColliderRecord** record,
                                 const std::vector<const btBroadphaseProxy*>* among) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = bt::ToBt(origin);
    const btVector3 to = bt::ToBt(origin + unit * reach);
    RayVisitor visitor(*this, from, to, layerMask, hitTriggers, ignore);
    if (among) {
        // A leaf the ray misses has no shape the ray meets: testing it changes nothing.
        for (const btBroadphaseProxy* proxy : *among)
            visitor.process(proxy);
    } else {
        dynamics.getBroadphase()->rayTest(from, to, visitor);
    }
    if (!visitor.found) return false;
    Collider* collider = visitor.found->collider;
    hit.collider = collider;
    hit.rigidbody = visitor.found->body ? visitor.found->body->rigidbody : nullptr;
    hit.gameObject = collider->gameObject();
    hit.transform = collider->transform();
    hit.root = hit.transform->root();
    // Fractions are of the clamped length: 0.4 on a reach of 50 m is 20 m.
    hit.distance = reach * visitor.best.fraction;
    hit.point = origin + unit * hit.distance;
    const btVector3 n = visitor.best.normal;
    // A zero normal is passed through as it is, since normalising it would divide by zero.
    hit.normal = bt::ToGlm(n.length2() > 0.0f ? n.normalized() : n);
    if (record) *record = visitor.found;
    return true;
}

void PhysicsWorld::Impl::GatherRayCandidates(const btVector3& lo, const btVector3& hi,
                                             bool hitTriggers, const btCollisionObject* ignore,
                                             std::vector<const btBroadphaseProxy*>& out) {
    // Both searches walk the same trees in the same order, the moving set first.
    out.clear();
    // The box must enclose the rays later cast with this list, or they will miss objects. The
    // proxies belong to the broadphase, so the list is stale once one of its objects leaves the
    // world.
    RayCandidates gather(hitTriggers, ignore, out);
    dynamics.getBroadphase()->aabbTest(lo, hi, gather);
}

}  // namespace eng
