/*
 * Wraps one Bullet rigid body and translates between the object's own origin, which scripts and
 * the Transform use, and the centre of mass, which is where Bullet keeps a body's pose. Poses,
 * velocities and forces go straight to the Bullet body, while changes to its kind or centre of
 * mass also mark it dirty in the PhysicsWorld it is registered with. Mass, gravity and axis locks
 * end in ApplyBodyFlags, which derives Bullet's settings from the stored members again. The pose
 * kept before a step and the current one give the pose that is drawn.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
constexpr float kMinimumMass = 1e-7f;     // kg; Bullet reads mass 0 as static
constexpr float kEmptyBodyRadius = 0.5f;  // m, inertia of a body with no colliders
// A Transform further than this from its body's pose was moved by a script since the step.
constexpr float kScriptMoveDistance = 1e-4f;  // m
// For a small angle t in radians this is about t * t / 8, so 1e-6 is a turn of about 0.0028 rad,
// or 0.16 degrees.
constexpr float kScriptMoveAngleDot = 1e-6f;  // 1 - |dot| of the rotations
}  // namespace

Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>(true, 0)) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // Without this flag Bullet would overwrite the body's own gravity with the world's when the
    // body is added to it.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // ours: see ApplyBodyFlags
    body_->setSleepingThresholds(0.1f, 0.1f);
    UpdateMassProperties();
    ApplyBodyFlags();
}

// Defined here, where the Bullet types the unique_ptrs delete are complete.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float kg) {
    // Zero, negative and NaN masses all fail the comparison and become the minimum, so a dynamic
    // body never turns static through its mass.
    mass_ = kg > kMinimumMass ? kg : kMinimumMass;
    UpdateMassProperties();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Bullet gives a kinematic body the velocity of its last move, a teleport as much as a
    // slide; made dynamic, the body starts at rest.
    if (!kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyBodyFlags();
    UpdateMassProperties();
    if (registeredWith_) registeredWith_->MarkDirty(this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyBodyFlags();
}

void Rigidbody::SetConstraints(int rigidbodyConstraints) {
    constraints_ = rigidbodyConstraints;
    ApplyBodyFlags();
}

glm::vec3 Rigidbody::centerOfMass() const {
    return centerOfMass_;
}

// Bullet's pose is that of the centre, so the pose has to be moved to match. With the object at
// (0, 5, 0), unrotated, a new centre of (0, -1, 0) puts Bullet's origin at (0, 4, 0), and
// position() still gives (0, 5, 0).
void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    const bool changed = !customCenterOfMass_ || local != centerOfMass_;
    customCenterOfMass_ = true;
    if (!changed) return;
    // Keep the object where it is while its centre moves.
    const glm::vec3 p = position();
    const glm::quat q = rotation();
    centerOfMass_ = local;
    body_->setCenterOfMassTransform(bt::ToBt(p + q * centerOfMass_, q));
    if (registeredWith_) registeredWith_->MarkDirty(this);
}

// Only the flag is dropped here; centerOfMass_ keeps its old value, and position() goes on using
// it, until something else writes a new one.
void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    if (registeredWith_) registeredWith_->MarkDirty(this);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return bt::ToGlm(body_->getCenterOfMassPosition());
}

glm::vec3 Rigidbody::velocity() const {
    return bt::ToGlm(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // The factor is 0 on a frozen axis, so a script cannot set that axis moving.
    body_->setLinearVelocity(bt::ToBt(v) * body_->getLinearFactor());
    // Setting zero does not wake a sleeping body.
    if (v != glm::vec3(0.0f)) body_->activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
    return bt::ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    body_->setAngularVelocity(bt::ToBt(w) * body_->getAngularFactor());
    if (w != glm::vec3(0.0f)) body_->activate();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // Bullet wants the point relative to the centre of mass, in world axes. Spinning at (0, 2, 0)
    // rad/s, a point 1 m along +x gains (0, 0, -2) m/s over the centre's velocity.
    return bt::ToGlm(
        body_->getVelocityInLocalPoint(bt::ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::position() const {
    return worldCenterOfMass() - rotation() * centerOfMass_;
}

glm::quat Rigidbody::rotation() const {
    return bt::ToGlm(body_->getCenterOfMassTransform().getRotation());
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    const glm::quat q = rotation();
    body_->setCenterOfMassTransform(bt::ToBt(p + q * centerOfMass_, q));
    body_->activate();
    previousPosition_ = p;  // a teleport is drawn where it lands, not swept towards
    if (gameObject()) transform()->SetPosition(p);
}

void Rigidbody::SetRotation(const glm::quat& q) {
    // Taken before the turn, so that the object turns about its own origin and the centre of mass
    // swings round it. With a centre of (1, 0, 0), a quarter turn about z from no rotation takes
    // the centre from p + (1, 0, 0) to p + (0, 1, 0).
    const glm::vec3 p = position();
    const glm::quat n = glm::normalize(q);
    body_->setCenterOfMassTransform(bt::ToBt(p + n * centerOfMass_, n));
    body_->activate();
    previousRotation_ = n;
    if (gameObject()) transform()->SetRotation(n);
}

// Starts from the Transform's pose and leaves it as the answer for a kinematic or unregistered
// body, or one whose Transform no longer agrees with Bullet.
void Rigidbody::DrawnPose(glm::vec3& p, glm::quat& q) const {
    const Transform* t = transform();
    p = t->position();
    q = t->rotation();
    if (isKinematic_ || !registeredWith_ || !gameObject()) return;
    const glm::vec3 offset = p - position();
    // An offset of 0.5 mm counts as moved, and the script's pose is then drawn as it is. The
    // absolute value is needed because q and -q are the same rotation.
    const bool moved = glm::dot(offset, offset) > kScriptMoveDistance * kScriptMoveDistance ||
                       1.0f - std::fabs(glm::dot(q, rotation())) > kScriptMoveAngleDot;
    if (moved) return;
    InterpolatedPose(gameObject()->world()->time().fixedStepFraction, p, q);
}

// Has to run before a step moves the body; afterwards both ends of the interpolation would be the
// same pose.
void Rigidbody::StorePreviousPose() {
    previousPosition_ = position();
    previousRotation_ = rotation();
}

void Rigidbody::InterpolatedPose(float alpha, glm::vec3& p, glm::quat& q) const {
    // Clamped so that a pose is never guessed beyond the last step. From x = 2 to x = 3, an alpha
    // of 0.25 gives 2.25.
    const float a = glm::clamp(alpha, 0.0f, 1.0f);
    p = glm::mix(previousPosition_, position(), a);
    q = glm::slerp(previousRotation_, rotation(), a);
}

// Bullet divides by the mass, so the modes that ignore mass multiply by it first. At 1000 kg a
// VelocityChange of 2 m/s becomes an impulse of 2000 N s, which gives 2 m/s again.
glm::vec3 Rigidbody::Scaled(const glm::vec3& v, ForceMode mode) const {
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return massless ? v * mass_ : v;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = bt::ToBt(Scaled(force, mode));
    // Forces add up in Bullet until its step applies them over dt; impulses change the velocity at
    // once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyCentralForce(f);
    else
        body_->applyCentralImpulse(f);
    body_->activate();
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = bt::ToBt(Scaled(force, mode));
    // The arm runs from the centre of mass in world axes. A force of (0, 10, 0) N at an arm of (2,
    // 0, 0) m also gives a torque of 20 N m about z.
    const btVector3 arm = bt::ToBt(worldPoint) - body_->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyForce(f, arm);
    else
        body_->applyImpulse(f, arm);
    body_->activate();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 t = bt::ToBt(torque);
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Inertia stands in for mass when turning, and it differs by axis, so the world inertia tensor
    // is used instead of Scaled. Kinematic bodies have returned by now; their inverse tensor is
    // zero and could not be inverted.
    if (massless) t = body_->getInvInertiaTensorWorld().inverse() * t;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(t);
    else
        body_->applyTorqueImpulse(t);
    body_->activate();
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Forced, because a plain activate() does nothing on a kinematic body.
    body_->activate(true);
}

void Rigidbody::Sleep() {
    // Bullet would refuse the new state for such a body, so without this return it would lose its
    // velocity and yet stay awake.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject()->world())) physics->Add(this);
}

void Rigidbody::OnDisable() {
    if (registeredWith_) registeredWith_->Remove(this);
}

void Rigidbody::UpdateMassProperties() {
    btVector3 inertia(0, 0, 0);
    if (!isKinematic_) {
        if (compound_->getNumChildShapes() > 0) {
            // Bullet takes the inertia from the compound's bounding box, not from the exact
            // shapes.
            compound_->calculateLocalInertia(mass_, inertia);
        } else {
            // Solid sphere, 2/5 m r^2: 10 kg gives 1 kg m^2. Zero inertia would leave the body
            // unable to turn under torque.
            const float i = 0.4f * mass_ * kEmptyBodyRadius * kEmptyBodyRadius;
            inertia.setValue(i, i, i);
        }
    }
    // Mass 0 is for Bullet only; mass_ keeps the real value for when the body becomes dynamic
    // again.
    body_->setMassProps(isKinematic_ ? 0.0f : mass_, inertia);
    // setMassProps changes just the local inertia, so the world tensor has to be worked out again.
    body_->updateInertiaTensor();
    ApplyBodyFlags();
}

void Rigidbody::ApplyBodyFlags() {
    // setMassProps marks a massless body static; a kinematic body must stay in Bullet's list of
    // moving bodies so that it pushes the dynamic ones.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    const btVector3 g =
        registeredWith_ ? bt::ToBt(registeredWith_->gravity()) : btVector3(0.0f, -9.81f, 0.0f);
    // Bullet turns this acceleration into a force using the current mass, which is why
    // UpdateMassProperties calls this method after setting the mass.
    body_->setGravity(useGravity_ && !isKinematic_ ? g : btVector3(0, 0, 0));
    // A set bit freezes its axis with a factor of 0; the axes are the world's, not the body's.
    auto free = [this](int bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    body_->setLinearFactor(
        btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
    body_->setAngularFactor(
        btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
    // A frozen axis stops at once.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

}  // namespace eng
