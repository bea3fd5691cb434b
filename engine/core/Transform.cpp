/*
 * Stores a local position, rotation and scale, and derives the world pose by going through the
 * parents. World setters convert into the parent's space and write the local values, which the
 * world values are always worked out from. World matrix and rotation are cached with the change
 * stamp they were computed at. A write to a local value or the parent link must therefore be
 * followed by Changed, or stale world values could be returned.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of QuatFromEuler: R = Ry * Rx * Rz, i.e. the YXZ Tait-Bryan angles.
    float y, x, z;
    // The angles come out in the order y, x, z and are put back as x, y, z; negative ones gain
    // 360, so -90 reads as 270.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
    return degrees;
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Changed();
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (worldMatrixAt_ != 0 && UnchangedSince(worldMatrixAt_)) return worldMatrix_;
    // Scale acts first, then rotation, then translation: with position (1, 0, 0), scale 2 and no
    // rotation, local point (1, 0, 0) lands at (3, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldMatrixAt_ = changes_;
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // Uses the parent's matrix, since this transform's own rotation and scale do not move its
    // origin.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (worldRotationAt_ != 0 && UnchangedSince(worldRotationAt_)) return worldRotation_;
    worldRotation_ = parent_->rotation() * localRotation_;
    worldRotationAt_ = changes_;
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven
    // scale it is an approximation.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
    Changed();
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Changed();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the local axes; normalizing keeps rounding errors from
    // piling up.
    localRotation_ = glm::normalize(localRotation_ * QuatFromEuler(localEulerDegrees));
    Changed();
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - position();
    // A target at this very position gives no direction to normalize, so the rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Leaves the local values alone, so the world pose may change; SetParent restores it afterwards
// when asked.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    SetParentLink(nullptr);
}

void Transform::SetParentLink(Transform* parent) {
    parent_ = parent;
    Changed();  // the way to the root is another
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // Parenting to itself or to a descendant would close a loop, and the walks up parent_ would
    // never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    SetParentLink(parent);
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives a local scale of 3.
        localScale_ = worldScale / parentScale;
        Changed();
    }
    gameObject()->world()->OnParentChanged(gameObject());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            // The first match is final: if two live children share a name, the second is not
            // searched.
            if (!child->gameObject()->IsDestroyed() && child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // For "arm/hand" the first round finds arm and leaves "hand"; an empty path returns this
        // transform itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

std::string Transform::Path() const {
    return parent_ ? parent_->Path() + "/" + name() : name();
}

}  // namespace eng
