#pragma once
// DRVWheelCamera: marks the wheel view's camera place on a truck; the camera manager rides
// there with the marker's pose relative to the truck.

#include "engine/core/Component.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVWheelCamera : public eng::Component {
    ENG_COMPONENT(DRVWheelCamera)

public:
    static void Reflect(eng::TypeBuilder<DRVWheelCamera>& t);
};

}  // namespace game
