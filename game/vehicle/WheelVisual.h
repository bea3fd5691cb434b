#pragma once
// WheelVisual: the visible wheel, a model part bound to a wheel collider. After all per-frame
// work it takes its collider's state: it drops by the suspension's extension below where it was
// placed, turns by the steer angle and rolls by the spin angle, so the tyre on screen steers,
// springs and spins as the physical wheel does. It sits on a child of the wheel's object (its
// axes the wheel's); a second axle drawn for a single collider (a tandem) binds that collider
// from its own place and follows it alike. Its placed rotation is kept under the steer and the
// roll: a left wheel's model, turned half round, keeps its hub cap outwards.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class WheelVisual : public eng::Behaviour {
    ENG_COMPONENT(WheelVisual)

public:
    eng::Ref<eng::WheelCollider> wheel;  // the physical wheel; none: the parent object's

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(eng::TypeBuilder<WheelVisual>& t);

private:
    glm::vec3 placedPosition_{0.0f};  // local, as authored
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
