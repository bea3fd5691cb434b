/*
 * Each frame turns the object's offset from the truck and its rotation by one and the same angle,
 * so a standing truck keeps its place in the view. The offset is measured afresh from the truck's
 * current position; without a hub or truck the object stays put.
 */
#include "game/vehicle/CamRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"

namespace game {

void CamRotation::Update() {
    const PlayManager* hub = PlayManager::instance.get();
    const eng::GameObject* truck = hub ? hub->playerIns.get() : nullptr;
    if (!truck) return;
    const glm::vec3 centre = truck->transform()->position();
    const glm::quat turn = glm::angleAxis(glm::radians(degreesPerSecond * eng::Time::deltaTime()),
                                          glm::vec3(0.0f, 1.0f, 0.0f));
    eng::Transform& self = *transform();
    self.SetPositionAndRotation(centre + turn * (self.position() - centre), turn * self.rotation());
}

void CamRotation::Reflect(eng::TypeBuilder<CamRotation>& t) {
    t.Field("degreesPerSecond", &CamRotation::degreesPerSecond);
}

}  // namespace game
