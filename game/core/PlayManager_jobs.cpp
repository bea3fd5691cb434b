// PlayManager: the cargo job flow, the trailer, fines, fuel and damage hooks. Filled in by
// the job, trailer and road-rule work; the city choice is here already.

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayManager.h"

namespace game {

void PlayManager::CitySelected(int num) {
    if (num < 0 || num >= static_cast<int>(SpawnPoints.size())) {
        eng::Log::Warning(eng::Str("PlayManager.CitySelected: no start marker ", num, " among the ",
                                   SpawnPoints.size(), " SpawnPoints"));
        return;
    }
    SpawnPoint = SpawnPoints[static_cast<size_t>(num)];
    eng::Prefs::SetInt("SpawnPoint", num);
}

void PlayManager::PickPointActive(int, bool) {}

void PlayManager::JobStatus() {}

void PlayManager::AcceptMission() {}

void PlayManager::DeclineMission() {}

void PlayManager::MissionContinue() {}

void PlayManager::MissionUiTrigger() {}

void PlayManager::MissionPanelActivate() {}

void PlayManager::PlayerHolt() {}

void PlayManager::PlayerHoltGo() {}

void PlayManager::TrailerSet(int) {}

void PlayManager::TrailerLoad() {}

void PlayManager::TrailerUnload() {}

void PlayManager::TrailerNext() {}

void PlayManager::TrailerPre() {}

void PlayManager::ActiveOnMissionTrailer() {}

void PlayManager::TrailerPanelC() {}

void PlayManager::GetSpeedFine() {}

void PlayManager::GetDistance() {}

void PlayManager::GetFuel() {}

void PlayManager::GetDamageFine() {}

}  // namespace game
