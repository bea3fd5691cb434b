#pragma once
// Rigidbody: a body moved by the physics world. Its object's Transform follows the body after
// every physics step; moving the Transform from a script teleports the body at the next step
// (velocity kept). A kinematic body is moved only by its Transform and pushes dynamic bodies.
//
// Units: kg, m, s, N, N m. Constraints freeze motion along or about the world axes; a frozen
// axis also loses its velocity. Drag is applied each step as v /= 1 + drag * dt, so any drag is
// stable. The Transform always holds the pose of the latest step; a moving body is drawn
// between its last two steps (DrawnPose), so it moves evenly on screen whatever the frame rate.
// The physics world puts the drawn pose on the Transform only while the frame is drawn (from the
// systems' Render to their EndFrame): scripts, triggers and the physics read the true pose.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class PhysicsWorld;

enum class ForceMode {
    Force,           // N, over the step
    Acceleration,    // m/s^2, over the step, mass ignored
    Impulse,         // N s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
    ENG_COMPONENT(Rigidbody)

public:
    Rigidbody();
    ~Rigidbody() override;

    float drag = 0.0f;                // linear drag (1/s)
    float angularDrag = 0.05f;        // angular drag (1/s)
    float maxAngularVelocity = 7.0f;  // rad/s

    float mass() const { return mass_; }  // kg
    void SetMass(float kg);               // values <= 0 are taken as 1e-7 kg
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);  // made dynamic again, the body starts at rest
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    int constraints() const { return constraints_; }
    void SetConstraints(int rigidbodyConstraints);

    // Centre of mass in the object's frame (m). Until set, the centre of the body's colliders.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    glm::vec3 velocity() const;  // m/s, of the centre of mass
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;  // m/s

    // The body's pose (its object's origin), which the Transform copies after each step.
    glm::vec3 position() const;
    glm::quat rotation() const;
    void SetPosition(const glm::vec3& p);  // teleports body and Transform at once
    void SetRotation(const glm::quat& q);
    // Pose between the last two steps, alpha 0 (previous) ... 1 (latest).
    void InterpolatedPose(float alpha, glm::vec3& p, glm::quat& q) const;
    // The pose the body is drawn at this frame: between its last two steps by
    // Time::fixedStepFraction; its Transform's pose when it is kinematic, not yet simulated,
    // or moved by a script since the last step. A camera that follows a body follows this.
    void DrawnPose(glm::vec3& p, glm::quat& q) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);  // N m, world
    void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

    // Engine use.
    btRigidBody* body() const { return body_.get(); }
    btCompoundShape* compound() const { return compound_.get(); }
    glm::vec3 centerOfMassLocal() const { return centerOfMass_; }
    bool hasCustomCenterOfMass() const { return customCenterOfMass_; }
    void UpdateMassProperties();
    void StorePreviousPose();

private:
    void ApplyBodyFlags();
    glm::vec3 Scaled(const glm::vec3& v, ForceMode mode) const;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = kConstraintsNone;
    glm::vec3 centerOfMass_{0.0f};
    bool customCenterOfMass_ = false;
    glm::vec3 previousPosition_{0.0f};
    glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    PhysicsWorld* registeredWith_ = nullptr;
    friend class PhysicsWorld;
};

}  // namespace eng
