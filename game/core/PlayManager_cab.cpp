// PlayManager: the cab's buttons (gear, handbrake, lights, indicators, horn) and the
// tutorial hints.

#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/LightManager.h"

namespace game {

namespace {

// Half a blink period of the indicators (s): on this long, then off this long.
constexpr float kBlinkHalf = 0.5f;

}  // namespace

// The gear is which of the two indicators is up.
void PlayManager::GearChange() {
    const bool forward = IsShown(GFI);
    SetShown(GBI, forward);
    SetShown(GFI, !forward);
}

// Engaged, the body's position is frozen on all three axes; it can still turn.
void PlayManager::HandBreackButton() {
    const bool engaged = IsImageShown(HandBrake_UI);
    SetImageShown(HandBrake_UI, !engaged);
    PlayerRB->SetConstraints(engaged ? eng::kConstraintsNone : eng::kFreezePosition);
}

void PlayManager::HeadLightON() {
    Controls->headLightsOn = !Controls->headLightsOn;
    SetImageShown(HeadLight_On_UI, Controls->headLightsOn);
}

void PlayManager::HornPlay() {
    const UIAnimation* ui = UIAnimation::instance.get();
    if (!ui || !ui->AudioActive || !playerIns) return;
    SoundManager* sounds = playerIns->GetComponentInChildren<SoundManager>(true);
    if (sounds && sounds->Horn) sounds->PlayHorn();
}

void PlayManager::TurnLeft() {
    turnLeftOn = !turnLeftOn;
    turnRightOn = false;
    turnBothOn = false;
    StartRoutine(IndecatorOn());
}

void PlayManager::TurnRight() {
    turnRightOn = !turnRightOn;
    turnLeftOn = false;
    turnBothOn = false;
    StartRoutine(IndecatorOn());
}

void PlayManager::TurnBothOn() {
    turnBothOn = !turnBothOn;
    turnLeftOn = turnRightOn = turnBothOn;
    StartRoutine(IndecatorOn());
}

// The pattern is fixed when the routine starts; afterwards only its own flag is checked, at
// each off-step, so a press that clears the flag ends the blinking with the arrows off.
eng::Routine PlayManager::IndecatorOn() {
    const bool left = turnLeftOn;
    const bool right = turnRightOn;
    if (!left && !right) co_return;
    const bool& keepBlinking = left ? turnLeftOn : turnRightOn;  // hazard follows the left flag
    do {
        co_await eng::Seconds{kBlinkHalf};
        ShowIndicators(left, right, true);
        co_await eng::Seconds{kBlinkHalf};
        ShowIndicators(left, right, false);
    } while (keepBlinking);
}

// The truck's lamps of a side and that side's arrow on the play panel switch together.
void PlayManager::ShowIndicators(bool left, bool right, bool on) {
    LightManager* lamps = LightMan.get();
    if (left) {
        if (lamps) LightManager::Switch(lamps->LightLeft, on);
        SetImageShown(LeftIn, on);
    }
    if (right) {
        if (lamps) LightManager::Switch(lamps->LightRight, on);
        SetImageShown(RightIn, on);
    }
}

void PlayManager::TutorialSetting(int) {
    // The hints are laid out visible in the scene; nothing shows them again. Only the city
    // has them: elsewhere there is nothing to hide.
    for (const eng::Ref<eng::GameObject>* hint :
         {&TutorialPanel, &StartTut, &AcceleratorTut, &TrailerTut, &MapTut, &NewTut})
        SetShown(*hint, false);
}

}  // namespace game
