#pragma once
// MissionSelectTrigger: a city's job point, a trigger volume on the road. When the truck
// stops inside it (the wheel count rule, StopZone.h) the city becomes current, the job page
// opens over the frozen truck with the city's board, the accept button is enabled, and the
// point switches itself off: it fires once until the job flow switches it on again.
//
// What a scene file binds: _currentCityIndex (the city number), JobSelection (optional).

#include "engine/core/Ref.h"
#include "game/jobs/StopZone.h"

namespace game {

class MapSelection;

class MissionSelectTrigger : public StopZone {
    ENG_COMPONENT(MissionSelectTrigger)

public:
    int _currentCityIndex = 0;
    eng::Ref<MapSelection> JobSelection;

    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<MissionSelectTrigger>& t);

protected:
    void Fire() override;
};

}  // namespace game
