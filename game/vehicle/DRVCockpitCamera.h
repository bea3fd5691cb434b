#pragma once
// DRVCockpitCamera: marks the cockpit view's camera place on a truck; the camera manager rides
// there with the marker's pose relative to the truck.

#include "engine/core/Component.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCockpitCamera : public eng::Component {
    ENG_COMPONENT(DRVCockpitCamera)

public:
    static void Reflect(eng::TypeBuilder<DRVCockpitCamera>& t);
};

}  // namespace game
