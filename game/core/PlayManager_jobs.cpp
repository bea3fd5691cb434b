// PlayManager: the cargo job flow, the trailer, fines, fuel and damage hooks. Filled in by
// the job, trailer and road-rule work; the city choice, the pick point markers and freezing
// the truck are here already.

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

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

// All markers, or only the one of city `num`. Their minimap icons follow with the minimap.
void PlayManager::PickPointActive(int num, bool done) {
    for (size_t i = 0; i < PickPoints.size(); ++i)
        SetShown(PickPoints[i], done || static_cast<int>(i) == num);
}

void PlayManager::JobStatus() {}

void PlayManager::AcceptMission() {}

void PlayManager::DeclineMission() {}

void PlayManager::MissionContinue() {}

void PlayManager::MissionUiTrigger() {}

void PlayManager::MissionPanelActivate() {}

// The truck's body is frozen in place (kinematic) and let go again.
void PlayManager::PlayerHolt() {
    if (eng::Rigidbody* body = PlayerRB.get()) body->SetIsKinematic(true);
}

void PlayManager::PlayerHoltGo() {
    if (eng::Rigidbody* body = PlayerRB.get()) body->SetIsKinematic(false);
}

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
