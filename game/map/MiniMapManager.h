#pragma once
// MiniMapManager: the game's side of the overhead map in a driving scene: finds the map's
// camera and, on request, hangs it under the player's truck.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class MiniMapManager : public eng::Behaviour {
    ENG_COMPONENT(MiniMapManager)

public:
    eng::Ref<eng::GameObject> _mapCamera;  // tagged "miniMapCamera"
    eng::Ref<eng::GameObject> _mainTruck;  // tagged "mainTruck"

    void Start() override;
    // Hangs the map's camera under the player's truck, keeping where it is now.
    void SetCameraChild();

    static void Reflect(eng::TypeBuilder<MiniMapManager>& t);
};

}  // namespace game
