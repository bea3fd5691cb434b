/*
 * Leads from the road to the job page: Fire records the city, has PlayManager open the page, and
 * enables the accept button.
 */
#include "game/jobs/MissionSelectTrigger.h"

#include "engine/core/GameObject.h"
#include "game/core/PlayManager.h"
#include "game/jobs/MapSelection.h"
#include "game/jobs/NewAcceptButtonScript.h"
#include "game/jobs/NewGameManager.h"

namespace game {

void MissionSelectTrigger::OnEnable() {
    StopZone::OnEnable();
    if (MapSelection* map = JobSelection.get()) map->ResetSelectPoint();
}

void MissionSelectTrigger::Fire() {
    PlayManager& hub = *PlayManager::instance;
    // Set before the page opens, because CurrentMission and the job buttons' ClickFunction look
    // jobs up by this number.
    NewGameManager::instance->_currentCityNo = _currentCityIndex;
    hub.MissionPanelActivate();
    hub.currentMissionTrigger = gameObject();
    hub.PlayerHolt();
    hub.JobStatus();
    // Accepting at once takes the job last chosen (job 0 on a fresh scene).
    if (NewAcceptButtonScript* accept = NewAcceptButtonScript::instance.get())
        accept->CurrCityMission();
    // Switching the point on again runs OnEnable, which resets the map selection if one is bound.
    gameObject()->SetActive(false);
}

void MissionSelectTrigger::Reflect(eng::TypeBuilder<MissionSelectTrigger>& t) {
    ReflectZone(t);
    t.Field("_currentCityIndex", &MissionSelectTrigger::_currentCityIndex)
        .Field("JobSelection", &MissionSelectTrigger::JobSelection);
}

}  // namespace game
