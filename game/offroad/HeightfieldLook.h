#pragma once
// HeightfieldLook: draws a ground's HeightfieldCollider with the MeshRenderer on its own
// object, so a course's heights are written once in its file. When it wakes it hands the
// collider's grid to the renderer (a heightfield, centred on this object: put the object at
// the middle of the collider's grid).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class HeightfieldCollider;
}  // namespace eng

namespace game {

class HeightfieldLook : public eng::Component {
    ENG_COMPONENT(HeightfieldLook)

public:
    eng::Ref<eng::HeightfieldCollider> ground;

    void Awake() override;

    static void Reflect(eng::TypeBuilder<HeightfieldLook>& t);
};

}  // namespace game
