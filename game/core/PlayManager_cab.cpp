// PlayManager: the cab's buttons (gear, handbrake, lights, indicators, horn) and the
// tutorial hints. The buttons are filled in with the cab controls.

#include "game/core/PlayManager.h"

namespace game {

void PlayManager::GearChange() {}

void PlayManager::HandBreackButton() {}

void PlayManager::HeadLightON() {}

void PlayManager::HornPlay() {}

void PlayManager::TurnLeft() {}

void PlayManager::TurnRight() {}

void PlayManager::TurnBothOn() {}

void PlayManager::TutorialSetting(int) {
    // The hints are laid out visible in the scene; nothing shows them again.
    for (const eng::Ref<eng::GameObject>* hint :
         {&TutorialPanel, &StartTut, &AcceleratorTut, &TrailerTut, &MapTut, &NewTut})
        (*hint)->SetActive(false);
}

}  // namespace game
