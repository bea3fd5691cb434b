#pragma once
// FuelSystem: the truck's tank and the job fuel gauge. The scene's one instance is reached
// through `instance`; the fuel rules fill in its behaviour.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class FuelSystem : public eng::Behaviour {
    ENG_COMPONENT(FuelSystem)

public:
    static eng::Ref<FuelSystem> instance;

    float fuelTank = 0.0f;  // fuel left (litres)

    void Awake() override;

    // The fuel-fill prompt of a city job (shown while Active); the fuel rules fill it in.
    void NotiFiFuelFillCity(bool Active);
    // Run when a rewarded video for fuel has been watched: closes the fuel prompts and resumes
    // play. The prompts arrive with the fuel rules; until then there is nothing to close.
    void CheckAfterAd();

    static void Reflect(eng::TypeBuilder<FuelSystem>& t);
};

}  // namespace game
