#pragma once
// Transform: position, rotation and scale of a game object, relative to its parent.
// Every GameObject has exactly one, made with it; it is always its first component.
//
// The world matrix and rotation are kept once worked out, until the transform or one above it
// changes (each change takes a new number from one counter; a kept value is good while
// nothing on the way to the root changed after it was made). They are worked out exactly as
// without keeping them, so a kept value is the same to the bit.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace eng {

class Transform final : public Component {
    ENG_COMPONENT(Transform)

public:
    Transform() = default;

    // Local pose (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Changed();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Changed();
    }
    // Euler angles in degrees, applied Z, then X, then Y (yaw last).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // Axes of the object in world space (+Z forward, +X right, +Y up).
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // The number of the latest change to any transform. A value worked out from transforms now
    // stays good while UnchangedSince(that number) holds for them.
    static uint64_t LatestChange() { return changes_; }
    // Whether neither this transform nor one above it, up to but not including `upTo` (null: up
    // to the root), changed after change number `since`.
    bool UnchangedSince(uint64_t since, const Transform* upTo = nullptr) const {
        for (const Transform* t = this; t && t != upTo; t = t->parent_)
            if (t->changedAt_ > since) return false;
        return true;
    }

    // Re-parents; keepWorldPose keeps the world pose, else the local pose is kept.
    // A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    // Finds a descendant by a '/'-separated path of names ("Body/Wheels/FL").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // The path from the scene root: "Canvas/PlayPanel/Pause".
    std::string Path() const;

private:
    friend class World;
    void DetachFromParent();
    void SetParentLink(Transform* parent);

    static uint64_t NextChange() { return ++changes_; }
    void Changed() { changedAt_ = NextChange(); }

    static inline uint64_t changes_ = 0;  // the number of the latest change to any transform

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changedAt_ = NextChange();
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable uint64_t worldMatrixAt_ = 0;  // 0: never worked out
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t worldRotationAt_ = 0;
};

// Euler angles (degrees, Z then X then Y) to a rotation, and back.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace eng
