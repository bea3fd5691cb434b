/*
 * Swings an object about its vertical axis around the yaw it was placed with, and opens the worker
 * page when the truck enters its trigger.
 */
#include "game/offroad/SinglePlayer.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UIAnimation.h"

namespace game {

void SinglePlayer::Start() {
    yaw_ = glm::degrees(glm::eulerAngles(transform()->rotation()).y);
}

void SinglePlayer::Update() {
    // A period of zero or less switches the sway off and keeps the division below valid.
    if (swayPeriod <= 0.0f) return;
    clock_ += eng::Time::deltaTime();
    // With the defaults the turn is 0 at 0 s, +6 degrees at 0.75 s and -6 at 2.25 s.
    const float turn = swayDegrees * std::sin(clock_ * 6.2831853f / swayPeriod);
    transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, yaw_ + turn, 0.0f))));
}

void SinglePlayer::OnTriggerEnter(eng::Collider* other) {
    if (!other->CompareTag("mainTruck")) return;
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->WorkerPageOpen(true);
}

void SinglePlayer::Reflect(eng::TypeBuilder<SinglePlayer>& t) {
    t.Field("swayDegrees", &SinglePlayer::swayDegrees).Field("swayPeriod", &SinglePlayer::swayPeriod);
}

}  // namespace game
