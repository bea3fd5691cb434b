// PlayManager: the cab's buttons (gear, handbrake, lights, indicators, horn) and the
// tutorial hints. The buttons are filled in with the cab controls.

#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

void PlayManager::GearChange() {}

void PlayManager::HandBreackButton() {}

void PlayManager::HeadLightON() {}

void PlayManager::HornPlay() {}

void PlayManager::TurnLeft() {}

void PlayManager::TurnRight() {}

void PlayManager::TurnBothOn() {}

void PlayManager::TutorialSetting(int) {
    // The hints are laid out visible in the scene; nothing shows them again. Only the city
    // has them: elsewhere there is nothing to hide.
    for (const eng::Ref<eng::GameObject>* hint :
         {&TutorialPanel, &StartTut, &AcceleratorTut, &TrailerTut, &MapTut, &NewTut})
        SetShown(*hint, false);
}

}  // namespace game
