#pragma once
// DRVAIWaypointsContainer: an AI car's route, an ordered list of points placed in the scene.
// The route loops from the last point back to the first. A container whose list is empty at
// its creation takes its own children, in order (how the city's generated routes are written).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVAIWaypointsContainer : public eng::Behaviour {
    ENG_COMPONENT(DRVAIWaypointsContainer)

public:
    std::vector<eng::Ref<eng::Transform>> waypoints;

    void Awake() override;

    static void Reflect(eng::TypeBuilder<DRVAIWaypointsContainer>& t);
};

}  // namespace game
