#pragma once
// FuelSystem: the truck's tank. The scene's one instance is reached through `instance`.
//
// The tank starts empty (InitializeFuel, before the first frame when the scene sets FuelInUse):
// 200 in free driving, twice the time limit of the current job or level otherwise. The fill
// prompt, which pauses play, is where the player fills it; closing it puts the tank in use.
// While in use it drains FuelSpeed a second of game time as long as the engine runs, and the
// FuelImage bar shows its level. The first time it reaches 0 after a refuel it raises the
// empty flags, and in free driving it opens the empty notice (the game pauses). In a job or
// a level an empty tank only raises the flags: the truck keeps its controls. An offroad level
// has nowhere to refuel, so its start fills the tank and puts it in use (StartLevelFull).
//
// What a scene file binds: FuelInUse, FuelSpeed, FuelImage (a Filled image), FuelFillPrompt,
// FuelFillEmpty, FuelGameOver. Button actions: FuelPercentageAdd(float) (the refuel
// amount, in percent of the tank, is the button's argument), NotiFiFuelFill(false),
// NotiFiFuelFillCity(false), NotiFiFuelEmpty(bool), FuelEmptyOver(bool), CheckAfterAd; a
// button shows or hides any other prompt with GameObject.SetActive.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Image;
}  // namespace eng

namespace game {

class FuelSystem : public eng::Behaviour {
    ENG_COMPONENT(FuelSystem)

public:
    static eng::Ref<FuelSystem> instance;

    float FuelValue = 100.0f;        // fuel in the tank
    float FuelMaxValue = 100.0f;     // tank size
    float FuelSpeed = 0.5f;          // drain while the engine runs (a second of game time)
    float FuelPercent = 100.0f;      // fill level as last computed (%)
    bool FuelInUse = false;          // drain and display run only while true
    bool FuelEmptyOnce = false;      // the empty event was raised since the last refill
    bool FuelEmpty = false;          // the tank is (or was) empty since the last refill
    eng::Ref<eng::Image> FuelImage;  // the level bar (its fill fraction is set)
    eng::Ref<eng::GameObject> FuelFillPrompt;
    eng::Ref<eng::GameObject> FuelFillEmpty;  // the empty notice
    eng::Ref<eng::GameObject> FuelGameOver;   // the out-of-fuel notice

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitializeFuel();
    // An offroad level's start: a full tank of twice the level's time limit (s), in use.
    void StartLevelFull(float timeLimit);
    // Shows the level, keeps the fuel within the tank and raises the empty event.
    void FuelFillBar();
    // Refuels by `percent` of the tank and clears the empty flags.
    void FuelPercentageAdd(float percent);
    // `amount` of fuel in percent of the tank.
    float FuelPercentage(float amount);
    float FuelPercentage();  // the fill level (%)

    // The fill prompt of a level; closing it puts the tank in use.
    void NotiFiFuelFill(bool Active);
    // The fill prompt of the city (a job accepted, or free driving handed over).
    void NotiFiFuelFillCity(bool Active);
    void NotiFiFuelEmpty(bool Active);
    void FuelEmptyOver(bool Active);
    // Run when a rewarded video for fuel has been watched: closes the fill prompt and the
    // empty notice and resumes play.
    void CheckAfterAd();

    static void Reflect(eng::TypeBuilder<FuelSystem>& t);

private:
    float PercentOf(float amount) const;
};

}  // namespace game
