// The wheels of one body, each physics step before Bullet steps: suspension rays, loads, tyre
// forces and spin. See WheelCollider.h for the model and WheelModel.cpp for the tyre solver.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelModel.h"

namespace eng {

namespace {

constexpr float kImmovableMass = 1e9f;    // kg: what a contact along a frozen axis stops
constexpr float kMinimumInertia = 1e-3f;  // kg m^2
constexpr float kTwoPi = 6.28318530718f;

// The mass a force at `arm` from the centre of mass moves along `dir` (linear and turning
// parts, frozen axes left out).
float EffectiveMass(const btRigidBody& body, const btVector3& arm, const btVector3& dir) {
    const btVector3 linear = dir * body.getLinearFactor();
    const btVector3 turn = arm.cross(dir) * body.getAngularFactor();
    const float inverse =
        body.getInvMass() * linear.dot(dir) + turn.dot(body.getInvInertiaTensorWorld() * turn);
    return inverse > 1e-12f ? 1.0f / inverse : kImmovableMass;
}

// The body's pose, read once for all its wheels.
struct BodyPose {
    glm::vec3 position;
    glm::quat rotation;
    explicit BodyPose(const Rigidbody& rb) : position(rb.position()), rotation(rb.rotation()) {}
};

void MountPose(const Rigidbody& rb, const BodyPose& body, ColliderRecord& record, glm::vec3& p,
               glm::quat& q) {
    const WheelCollider& wheel = *record.wheel;
    const Transform* bodyTransform = rb.transform();
    // The transforms between the wheel and its body seldom move: their pose is kept till they do.
    if (record.mountKeptAt == 0 || !wheel.transform()->UnchangedSince(record.mountKeptAt, bodyTransform)) {
        RelativePose(wheel.transform(), bodyTransform, record.mountInBody, record.mountRotationInBody);
        record.mountKeptAt = Transform::LatestChange();
    }
    q = body.rotation * record.mountRotationInBody;
    p = body.position + body.rotation * record.mountInBody + q * wheel.center;
}

wheel::WheelParams ParamsOf(const WheelCollider& w) {
    wheel::WheelParams params;
    params.radius = std::max(w.radius, 1e-3f);
    params.inertia = std::max(0.5f * w.mass * params.radius * params.radius, kMinimumInertia);
    params.motorTorque = w.motorTorque;
    params.brakeTorque = std::max(w.brakeTorque, 0.0f);
    params.dampingRate = std::max(w.wheelDampingRate, 0.0f);
    params.forward = w.forwardFriction;
    params.sideways = w.sidewaysFriction;
    return params;
}

constexpr int kFrictionIterations = 8;    // sweeps at most
constexpr float kSettledImpulse = 1e-2f;  // N s: a sweep that changes no impulse more is the last

// How far the suspension rays' bounds reach past their ends (m): rounding must not leave out a
// leaf a ray touches.
constexpr float kRayBoundsSlack = 0.01f;

// One grounded wheel's contact for the step.
struct WheelContact {
    glm::vec3 mount{0.0f};  // where its suspension ray starts, and along what, how far
    glm::vec3 down{0.0f};
    float reach = 0.0f;
    bool grounded = false;
    RaycastHit hit;
    ColliderRecord* ground = nullptr;
    btVector3 arm{0, 0, 0};  // contact point from the body's centre of mass (m)
    glm::vec3 up{0.0f}, forward{0.0f}, sideways{0.0f};
    glm::vec3 groundVelocity{0.0f};
    float load = 0.0f;
    float compression = 0.0f;
    wheel::WheelParams params;
    wheel::ContactInput input;
    wheel::SideResult side;
    wheel::ForwardResult front;
    float forwardImpulse = 0.0f;   // N s along forward this step
    float sidewaysImpulse = 0.0f;  // N s along sideways

    btVector3 Impulse() const {
        return bt::ToBt(forward * forwardImpulse + sideways * sidewaysImpulse);
    }
    template <class Body>
    void Measure(const Body& body) {
        const glm::vec3 velocity = body.PointVelocity(arm) - groundVelocity;
        input.forwardSpeed = glm::dot(velocity, forward);
        input.sidewaysSpeed = glm::dot(velocity, sideways);
    }
};

// The body's velocity at the end of the step as the wheels see it while they solve: what
// gravity and the forces already applied will make of it, plus the wheels' own impulses.
struct PredictedBody {
    btVector3 v, w;
    const btRigidBody& body;

    PredictedBody(const btRigidBody& b, const btVector3& gravity, float dt)
        : v(b.getLinearVelocity() +
            (b.getTotalForce() * b.getInvMass() + gravity * b.getLinearFactor()) * dt),
          w(b.getAngularVelocity() + b.getInvInertiaTensorWorld() * b.getTotalTorque() * dt),
          body(b) {}

    // As btRigidBody::applyImpulse does it.
    void Apply(const btVector3& impulse, const btVector3& arm) {
        const btVector3 linear = impulse * body.getLinearFactor();
        v += linear * body.getInvMass();
        w += body.getInvInertiaTensorWorld() * arm.cross(linear) * body.getAngularFactor();
    }
    // A force and a torque over the step.
    void Push(const btVector3& force, const btVector3& torque, float dt) {
        v += force * body.getInvMass() * dt;
        w += body.getInvInertiaTensorWorld() * torque * dt;
    }
    glm::vec3 PointVelocity(const btVector3& arm) const { return bt::ToGlm(v + w.cross(arm)); }
};

}  // namespace

void PhysicsWorld::Impl::PlaceWheels(BodyRecord& body) {
    const BodyPose pose(*body.rigidbody);
    for (ColliderRecord* record : body.wheels) {
        WheelCollider& w = *record->wheel;
        glm::vec3 p;
        glm::quat q;
        MountPose(*body.rigidbody, pose, *record, p, q);
        w.SetMountPose(p, q);
        if (!record->object) continue;
        const glm::vec3 centre = p + q * glm::vec3(0.0f, -w.state().extension, 0.0f);
        PlaceWheelSphere(*record, bt::ToBt(centre, q));
    }
}

void PhysicsWorld::Impl::PlaceWheelSphere(ColliderRecord& wheel, const btTransform& pose) {
    // The tree's bounds are fattened by this much, so a rolling wheel seldom moves its leaf.
    constexpr float kLeafMargin = 0.5f;  // m
    wheel.object->setWorldTransform(pose);
    wheel.object->getCollisionShape()->getAabb(pose, wheel.sphereLo, wheel.sphereHi);
    btDbvtVolume bounds = btDbvtVolume::FromMM(wheel.sphereLo, wheel.sphereHi);
    if (wheel.sphereLeaf)
        wheelSpheres.update(wheel.sphereLeaf, bounds, kLeafMargin);
    else
        wheel.sphereLeaf = wheelSpheres.insert(bounds, &wheel);
}

// Suspension forces are explicit (their damper limited so that it cannot reverse the
// compression speed); the tyres of all the body's wheels are then solved together by block
// Gauss-Seidel on the predicted body velocity, row by row (WheelModel). Solving them together is
// what lets a parked truck hold: each wheel sees the others' impulses, so together they stop the
// whole body, not a share each.
void PhysicsWorld::Impl::StepWheels(BodyRecord& body, float dt) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& bt = *rb.body();
    const btVector3 centreOfMass = bt.getCenterOfMassPosition();
    const glm::vec3 g = rb.useGravity() ? gravity : glm::vec3(0.0f);

    // Reused from body to body and step to step: the wheels allocate nothing once warm.
    static thread_local std::vector<WheelContact> contacts;
    static thread_local std::vector<const btBroadphaseProxy*> underBody;
    contacts.assign(body.wheels.size(), WheelContact{});
    // The broadphase is searched once for the bounds of all the body's suspension rays.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    const BodyPose pose(rb);
    for (size_t i = 0; i < body.wheels.size(); ++i) {
        WheelCollider& w = *body.wheels[i]->wheel;
        WheelContact& c = contacts[i];
        glm::quat mountRotation;
        MountPose(rb, pose, *body.wheels[i], c.mount, mountRotation);
        w.SetMountPose(c.mount, mountRotation);
        c.down = mountRotation * glm::vec3(0.0f, -1.0f, 0.0f);
        c.reach = std::max(w.suspensionDistance, 0.0f) + w.radius;
        for (const btVector3& end : {bt::ToBt(c.mount), bt::ToBt(c.mount + c.down * c.reach)}) {
            lo.setMin(end);
            hi.setMax(end);
        }
    }
    const btVector3 slack(kRayBoundsSlack, kRayBoundsSlack, kRayBoundsSlack);
    GatherRayCandidates(lo - slack, hi + slack, false, &bt, underBody);
    int grounded = 0;
    for (WheelContact& c : contacts) {
        c.grounded = CastRay(c.mount, c.down, c.reach, ~0, false, &bt, c.hit, &c.ground, &underBody);
        if (c.grounded) ++grounded;
    }

    // Suspension loads, and the contact frames.
    for (size_t i = 0; i < body.wheels.size(); ++i) {
        WheelCollider& w = *body.wheels[i]->wheel;
        WheelContact& c = contacts[i];
        c.params = ParamsOf(w);
        if (!c.grounded) continue;
        const float travel = std::max(w.suspensionDistance, 0.0f);
        const glm::quat mountRotation = w.worldMountRotation();
        c.up = mountRotation * glm::vec3(0.0f, 1.0f, 0.0f);
        c.arm = bt::ToBt(c.hit.point) - centreOfMass;
        if (c.hit.rigidbody) c.groundVelocity = c.hit.rigidbody->GetPointVelocity(c.hit.point);
        const glm::vec3 velocity = bt::ToGlm(bt.getVelocityInLocalPoint(c.arm)) - c.groundVelocity;

        c.compression = travel - (c.hit.distance - w.radius);
        const float compressionSpeed = -glm::dot(velocity, c.up);
        const float upMass =
            EffectiveMass(bt, c.arm, bt::ToBt(c.up)) / static_cast<float>(grounded);
        const float stopCompression = upMass * std::fabs(compressionSpeed) / dt;
        const JointSpring& spring = w.suspensionSpring;
        float load = spring.spring * (c.compression - spring.targetPosition * travel);
        load += std::clamp(spring.damper * compressionSpeed, -stopCompression, stopCompression);
        load = std::max(load, 0.0f);
        if (c.compression > travel && compressionSpeed > 0.0f)
            load += stopCompression;  // bump stop
        c.load = load;
        // The ground pushes back along its normal: along the strut, a body pitched on its
        // springs (a centre of mass nearer one axle) would be pushed along the ground.
        bt.applyForce(bt::ToBt(c.hit.normal * load), c.arm);

        const glm::vec3 normal = c.hit.normal;
        const glm::quat steer = glm::angleAxis(glm::radians(w.steerAngle), glm::vec3(0, 1, 0));
        glm::vec3 forward = mountRotation * steer * glm::vec3(0.0f, 0.0f, 1.0f);
        forward -= normal * glm::dot(forward, normal);
        const float forwardLength = glm::length(forward);
        c.forward = forwardLength > 1e-6f ? forward / forwardLength : glm::vec3(0.0f, 0.0f, 1.0f);
        c.sideways = glm::cross(normal, c.forward);

        c.input.dt = dt;
        c.input.load = load;
        c.input.forwardMass = EffectiveMass(bt, c.arm, bt::ToBt(c.forward));
        c.input.sidewaysMass = EffectiveMass(bt, c.arm, bt::ToBt(c.sideways));
        c.input.previousForwardSlip = w.state().wasGrounded ? w.state().hit.forwardSlip : 0.0f;
    }

    // Tyres, together: each wheel's sideways row, then its forward rows (tyre and brake), then
    // the pair onto its friction ellipse, wheel after wheel.
    // Every step starts from no friction: carried over, the impulses would drift apart in the
    // directions where wheels can push against each other without moving the body.
    PredictedBody predicted(bt, bt::ToBt(g), dt);
    // A joint's pull (a trailer on its truck) comes after the wheels, from Bullet's solver;
    // last step's counts as known, or each body's wheels would hold only their own body.
    for (const Joint& j : joints) {
        if (!j.constraint || !j.feedback) continue;
        if (&j.constraint->getRigidBodyA() == &bt)
            predicted.Push(j.feedback->m_appliedForceBodyA, j.feedback->m_appliedTorqueBodyA, dt);
        if (&j.constraint->getRigidBodyB() == &bt)
            predicted.Push(j.feedback->m_appliedForceBodyB, j.feedback->m_appliedTorqueBodyB, dt);
    }
    for (int iteration = 0; iteration < kFrictionIterations; ++iteration) {
        float change = 0.0f;
        for (size_t i = 0; i < contacts.size(); ++i) {
            WheelContact& c = contacts[i];
            if (!c.grounded) continue;
            const float forwardBefore = c.forwardImpulse;
            const float sidewaysBefore = c.sidewaysImpulse;
            predicted.Apply(-c.sidewaysImpulse * bt::ToBt(c.sideways), c.arm);
            c.Measure(predicted);
            c.side = wheel::SolveSideways(c.params, c.input);
            c.sidewaysImpulse = c.side.force * dt;
            predicted.Apply(c.sidewaysImpulse * bt::ToBt(c.sideways), c.arm);

            predicted.Apply(-c.forwardImpulse * bt::ToBt(c.forward), c.arm);
            c.Measure(predicted);
            c.front = wheel::SolveForward(body.wheels[i]->wheel->state().spin, c.params, c.input);
            const float sideBefore = c.side.force;
            wheel::LimitToEllipse(c.params, dt, c.side, c.front);
            c.forwardImpulse = c.front.force * dt;
            predicted.Apply(c.forwardImpulse * bt::ToBt(c.forward) +
                                (c.side.force - sideBefore) * dt * bt::ToBt(c.sideways),
                            c.arm);
            c.sidewaysImpulse = c.side.force * dt;
            change = std::max({change, std::fabs(c.forwardImpulse - forwardBefore),
                               std::fabs(c.sidewaysImpulse - sidewaysBefore)});
        }
        if (iteration > 0 && change < kSettledImpulse) break;
    }

    for (size_t i = 0; i < contacts.size(); ++i) {
        WheelCollider& w = *body.wheels[i]->wheel;
        WheelCollider::State& s = w.state();
        const WheelContact& c = contacts[i];
        const float travel = std::max(w.suspensionDistance, 0.0f);
        if (!c.grounded) {
            s.spin = wheel::FreeSpin(s.spin, c.params, dt);
            s.extension = travel;
            s.compression = 0.0f;
            s.wasGrounded = false;
            s.spinAngle = std::fmod(s.spinAngle + s.spin * dt, kTwoPi);
            w.SetGrounded(false);
            continue;
        }
        const btVector3 friction = c.Impulse() / dt;
        bt.applyForce(friction, c.arm);
        Rigidbody* groundBody = c.hit.rigidbody;
        if (groundBody && !groundBody->isKinematic())
            groundBody->AddForceAtPosition(-(bt::ToGlm(friction) + c.hit.normal * c.load), c.hit.point);

        s.spin = c.front.spin;
        s.spinAngle = std::fmod(s.spinAngle + s.spin * dt, kTwoPi);
        s.compression = c.compression;
        s.extension = std::clamp(c.hit.distance - w.radius, 0.0f, travel);
        s.wasGrounded = true;
        s.hit.point = c.hit.point;
        s.hit.normal = c.hit.normal;
        s.hit.forwardDir = c.forward;
        s.hit.sidewaysDir = c.sideways;
        s.hit.force = c.load;
        s.hit.forwardSlip = wheel::ForwardSlip(c.params, c.input, c.front);
        // The sideways slip left once every wheel has pushed (the solver's own is the slip
        // before this wheel's push).
        const glm::vec3 after = predicted.PointVelocity(c.arm) - c.groundVelocity;
        s.hit.sidewaysSlip =
            glm::dot(after, c.sideways) /
            std::max(std::fabs(glm::dot(after, c.forward)), wheel::kSlipSpeedFloor);
        s.hit.collider = c.hit.collider;
        w.SetGrounded(true);
    }
}

}  // namespace eng
