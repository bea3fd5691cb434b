#pragma once
// TruckConfig: the feature pips of the garage's truck panel — how many of the speed, pickup
// and handling pips are lit for the selected truck. Before its first frame it takes the hub's
// selected truck and lights its pips; each frame `truck` follows the hub's selection and the
// pips are lit again when it changed (so they never show another truck's).
//
// What a scene file binds: speed, pickup, handling (the pip objects of each row, in order).
// Action: CurTruck.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

class TruckConfig : public eng::Behaviour {
    ENG_COMPONENT(TruckConfig)

public:
    std::vector<eng::Ref<eng::GameObject>> speed;
    std::vector<eng::Ref<eng::GameObject>> pickup;
    std::vector<eng::Ref<eng::GameObject>> handling;
    int SpeedL = 0;     // pips lit
    int PickupL = 0;
    int HandlingL = 0;
    int truck = 0;

    void Start() override;
    void Update() override;

    // Takes the levels of `truck` (another index keeps the levels as they were) and lights
    // that many pips of each row.
    void CurTruck();

    static void Reflect(eng::TypeBuilder<TruckConfig>& t);
};

}  // namespace game
