#pragma once
// AIManager: wakes an AI car near the player's truck and parks it far from it.
//
// GetDistance measures the distance to the player's truck (PlayManager.PlayerRB): within
// `LimitDistance` the car's vehicle controller and AI driver are enabled, beyond it both are
// disabled and the car is parked (no drive torque, brakes on), so far traffic costs little.
// With `checkInterval` above 0 it measures every that many seconds from its start; at 0 only
// when something calls GetDistance.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCarControllerV2;

class AIManager : public eng::Behaviour {
    ENG_COMPONENT(AIManager)

public:
    float ThisDistance = 0.0f;      // m to the player's truck at the last check
    std::string DistanceString;     // "<speed> Km/h Distance = <distance>"
    float LimitDistance = 1000.0f;  // m
    float speed = 0.0f;             // shown in DistanceString
    float checkInterval = 0.0f;     // s between checks; 0: only when called
    eng::Ref<DRVCarControllerV2> carController;

    void Start() override;
    void GetDistance();

    static void Reflect(eng::TypeBuilder<AIManager>& t);

private:
    void Park();
    void Unpark();
};

}  // namespace game
