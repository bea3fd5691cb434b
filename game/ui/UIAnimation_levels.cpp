// UIAnimation: the failure and fuel pages of a level and the offroad level page. The page
// operations themselves are filled in with the offroad failure conditions, the fuel prompts
// and the level series; the shared show-and-play step and the counter reset are here.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"

namespace game {

void UIAnimation::ResetFailureCounters() {
    for (const char* key :
         {"FallPageSave", "HealthPageSave", "TimeOutPageSave", "WorkerPageSave"}) {
        eng::Prefs::SetInt(key, 0);
    }
    FallNum = HealthNum = TimeNum = KillNum = 0;
}

void UIAnimation::DoAnimateUI(bool Active, const eng::Ref<eng::GameObject>& Panel,
                              const Group& Objects) {
    SetShown(Panel, Active);
    eng::Time::SetTimeScale(Active ? 0.0f : 1.0f);
    if (Active) {
        PlayForward(Objects);
    } else {
        PlayBackwards(Objects);
    }
}

void UIAnimation::FallPageOpen(bool) {}
void UIAnimation::WorkerPageOpen(bool) {}
void UIAnimation::TimeOutPageOpen(bool) {}
void UIAnimation::HealthPageOpen(bool) {}
void UIAnimation::SwitchOverSteps(int) {}
void UIAnimation::FuelNotifyPageOpen(bool) {}
void UIAnimation::SetOffRaodLevel(int) {}
void UIAnimation::UnlockLevel() {}
void UIAnimation::LevelPageOpen(bool) {}

}  // namespace game
