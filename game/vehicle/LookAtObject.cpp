/*
 * Settles on a target once in Start, falling back to the main camera, then turns towards it in
 * every LateUpdate.
 */
#include "game/vehicle/LookAtObject.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

void LookAtObject::Start() {
    if (Target) return;
    if (eng::Camera* camera = eng::Camera::main()) Target = camera->transform();
}

void LookAtObject::LateUpdate() {
    const eng::Transform* target = Target.get();
    if (!target) return;
    // Closer than 0.0001 there is no usable direction to face, so the last rotation stays.
    if (glm::length(target->position() - transform()->position()) < 1e-4f) return;
    transform()->LookAt(target->position());
}

void LookAtObject::Reflect(eng::TypeBuilder<LookAtObject>& t) {
    t.Field("Target", &LookAtObject::Target);
}

}  // namespace game
