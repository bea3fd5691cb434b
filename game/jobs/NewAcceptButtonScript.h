#pragma once
// NewAcceptButtonScript: the job page's accept button. It is not interactable from its start
// until a job point is reached or an unlocked job is chosen; its click starts the job chosen
// in the current city: the drop point is made, the clock set and started, the city's parked
// trailer shown, the truck released and the job flag set.
//
// What a scene file binds: ThisButton (found on the same object when unset); the job
// manager and the clock are found at start, the mission screens' manager is optional.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Button;
}  // namespace eng

namespace game {

class NewGameManager;
class NewUIManager;
class TImerScript;

class NewAcceptButtonScript : public eng::Behaviour {
    ENG_COMPONENT(NewAcceptButtonScript)

public:
    static eng::Ref<NewAcceptButtonScript> instance;

    eng::Ref<NewGameManager> GMinstance;
    eng::Ref<NewUIManager> _uimng;
    eng::Ref<TImerScript> _tyminstance;
    eng::Ref<eng::Button> ThisButton;

    void Awake() override;
    void Start() override;

    // Makes the button interactable.
    void CurrCityMission();
    // The click: starts the chosen job.
    void AcceptClickButton();
    // Makes the button not interactable (after a delivery).
    void Disable();

    static void Reflect(eng::TypeBuilder<NewAcceptButtonScript>& t);

private:
    eng::Button* Button();
};

}  // namespace game
