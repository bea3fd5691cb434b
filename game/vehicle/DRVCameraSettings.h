#pragma once
// DRVCameraSettings: a truck's own chase-camera framing. The camera manager copies it into
// itself and into the chase camera at every view change and at the intro show.

#include "engine/core/Component.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCameraSettings : public eng::Component {
    ENG_COMPONENT(DRVCameraSettings)

public:
    float distance = 10.0f;  // behind the truck (m)
    float height = 4.0f;     // above the truck (m)

    static void Reflect(eng::TypeBuilder<DRVCameraSettings>& t);
};

}  // namespace game
