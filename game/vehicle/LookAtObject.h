#pragma once
// LookAtObject: keeps its object facing `Target` (the main camera when none is set), turned
// after all per-frame work so that it faces where the target ended the frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class LookAtObject : public eng::Behaviour {
    ENG_COMPONENT(LookAtObject)

public:
    eng::Ref<eng::Transform> Target;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(eng::TypeBuilder<LookAtObject>& t);
};

}  // namespace game
