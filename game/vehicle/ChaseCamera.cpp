/*
 * Places a camera behind a truck from two eased values, heading and height, that persist between
 * frames. Each pass reads the drawn pose, eases or snaps those values, builds the wanted place
 * from them, lets ClearCameraPlace correct it, aims at the pivot and adds the shake last. The
 * corrected and shaken position is not fed back into the easing.
 */
#include "game/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {

// The heading of a rotation: degrees about the world's up axis, 0 facing +Z.
float HeadingOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// The signed difference to - from, in -180 ... 180 degrees.
float AngleGap(float from, float to) {
    // Takes the short way round: from 170 to -170 the raw difference is -340, which becomes 20.
    return std::remainder(to - from, 360.0f);
}

constexpr float kShakeTime = 0.4f;       // s
constexpr float kShakeAmplitude = 0.3f;  // at full strength (m)

// Share of a gap an easing closes in dt at `rate` per second, the same at any frame rate.
float EaseShare(float rate, float dt) {
    // Rate 3 over 0.1 s closes about 26 percent of the gap; two steps of 0.05 s close the same.
    return 1.0f - std::exp(-std::max(rate, 0.0f) * dt);
}

}  // namespace

void DrawnPoseOf(const eng::Transform& truck, glm::vec3& position, glm::quat& rotation) {
    if (const auto* body = truck.GetComponent<eng::Rigidbody>()) {
        body->DrawnPose(position, rotation);
        return;
    }
    position = truck.position();
    rotation = truck.rotation();
}

void ChaseCamera::OnEnable() {
    // Forgetting the target makes the next Follow snap, since the eased values may be stale by
    // then.
    followed_ = nullptr;
}

void ChaseCamera::LateUpdate() {
    // Unscaled time keeps the camera easing while game time is slowed or stopped.
    Follow(eng::Time::unscaledDeltaTime(), false);
}

void ChaseCamera::SnapToTarget() {
    Follow(0.0f, true);
}

void ChaseCamera::Shake(float strength) {
    // What is left of a running shake competes with the new one: strength 1 with 0.2 s to go
    // counts as 0.5, so a new 0.3 restarts the time at 0.5.
    shakeStrength_ =
        std::max(shakeStrength_ * shakeLeft_ / kShakeTime, std::clamp(strength, 0.0f, 1.0f));
    shakeLeft_ = kShakeTime;
}

// The jolt's offset: two unrelated wobbles that die away over the shake's time.
glm::vec3 ChaseCamera::ShakeOffset(float dt) {
    if (shakeLeft_ <= 0.0f) return glm::vec3(0.0f);
    shakeLeft_ = std::max(shakeLeft_ - dt, 0.0f);
    const float size = kShakeAmplitude * shakeStrength_ * shakeLeft_ / kShakeTime;
    const float t = kShakeTime - shakeLeft_;
    return size * glm::vec3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0.0f);
}

void ChaseCamera::Follow(float dt, bool snap) {
    const eng::Transform* truck = playerCar.get();
    if (!truck) return;
    glm::vec3 position;
    glm::quat rotation;
    DrawnPoseOf(*truck, position, rotation);
    const float wantedHeading = HeadingOf(rotation);
    const float wantedHeight = position.y + height;
    if (snap || followed_ != truck) {
        followed_ = truck;
        heading_ = wantedHeading;
        heightAbove_ = wantedHeight;
    } else {
        heading_ += AngleGap(heading_, wantedHeading) * EaseShare(headingDamping, dt);
        // The lag is measured after easing and heading_ is rebuilt from wantedHeading, so it stays
        // within maxHeadingLag of the truck and cannot wind up over many turns.
        const float lag = AngleGap(wantedHeading, heading_);
        heading_ = wantedHeading + std::clamp(lag, -maxHeadingLag, maxHeadingLag);
        heightAbove_ += (wantedHeight - heightAbove_) * EaseShare(heightDamping, dt);
    }
    const float yaw = glm::radians(heading_);
    const glm::vec3 behind{-std::sin(yaw) * distance, 0.0f, -std::cos(yaw) * distance};
    const glm::vec3 pivot = position + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 wanted{position.x + behind.x, heightAbove_, position.z + behind.z};
    eng::Transform& self = *transform();
    self.SetPosition(ClearCameraPlace(pivot, wanted, truck, clearance));
    self.LookAt(pivot);
    // Added after LookAt and along the camera's own axes, the jolt shifts the view without turning
    // it.
    const glm::vec3 jolt = ShakeOffset(dt);
    self.SetPosition(self.position() + self.rotation() * jolt);
}

void ChaseCamera::Reflect(eng::TypeBuilder<ChaseCamera>& t) {
    t.Field("playerCar", &ChaseCamera::playerCar)
        .Field("distance", &ChaseCamera::distance)
        .Field("height", &ChaseCamera::height)
        .Field("lookHeight", &ChaseCamera::lookHeight)
        .Field("headingDamping", &ChaseCamera::headingDamping)
        .Field("heightDamping", &ChaseCamera::heightDamping)
        .Field("maxHeadingLag", &ChaseCamera::maxHeadingLag)
        .Action("SnapToTarget", &ChaseCamera::SnapToTarget)
        .Action("Shake", &ChaseCamera::Shake);
}

}  // namespace game
