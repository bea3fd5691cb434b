#pragma once
// MapView: the overhead map of the driving scene (one a scene): the object it follows and
// the full-screen switch a tap on the map toggles. The drawing is filled in by the minimap
// module; the game only sets the target and reads the switch.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class MapView : public eng::Behaviour {
    ENG_COMPONENT(MapView)

public:
    static eng::Ref<MapView> instance;
    static bool isFullScreen;  // the map fills the screen

    eng::Ref<eng::GameObject> m_Target;  // the object the map follows

    void Awake() override;

    static void Reflect(eng::TypeBuilder<MapView>& t);
};

}  // namespace game
