/*
 * Holds the job catalogue and the two indices, city and job, that the rest of the job flow shares.
 * The job point sets the city, a job button sets the job, and acceptance and settlement read the
 * result through CurrentMission, which leaves the range check to MissionAt.
 */
#include "game/jobs/NewGameManager.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace game {

eng::Ref<NewGameManager> NewGameManager::instance;

void NewGameManager::Awake() {
    instance = this;
    // Existing values are kept: only absent keys get their first value.
    const auto createAbsent = [](const char* key, int value) {
        if (!eng::Prefs::HasKey(key)) eng::Prefs::SetInt(key, value);
    };
    createAbsent("crTruck", 0);
    createAbsent("xpPoints", 0);
    // The job buttons look only for the key's existence, so these jobs are open from the first
    // start.
    for (const char* key : kOpeningJobKeys)
        createAbsent(key, 1);
}

const GameLevels* NewGameManager::CurrentCity() const {
    if (_currentCityNo < 0 || static_cast<size_t>(_currentCityNo) >= _gmMissionsLevels.size()) {
        eng::Log::Warning(eng::Str("NewGameManager: no city ", _currentCityNo, " (",
                                   _gmMissionsLevels.size(), " cities)"));
        return nullptr;
    }
    return &_gmMissionsLevels[static_cast<size_t>(_currentCityNo)];
}

// The pointer leads into the catalogue's own vectors, so it holds only while those are not resized
// or replaced.
const Missions* NewGameManager::MissionAt(int city, int job) const {
    const auto cityIndex = static_cast<size_t>(city);
    const auto jobIndex = static_cast<size_t>(job);
    // The order matters: the city is checked before it is used to reach that city's job list. A
    // negative number turns into a huge one in the casts above, but the signed tests reject it.
    if (city < 0 || cityIndex >= _gmMissionsLevels.size() || job < 0 ||
        jobIndex >= _gmMissionsLevels[cityIndex]._missions.size()) {
        eng::Log::Warning(eng::Str("NewGameManager: no job at city ", city, ", job ", job, " (",
                                   _gmMissionsLevels.size(), " cities)"));
        return nullptr;
    }
    return &_gmMissionsLevels[cityIndex]._missions[jobIndex];
}

// Looked up afresh at each call, so it follows a change of either index at once.
const Missions* NewGameManager::CurrentMission() const {
    return MissionAt(_currentCityNo, _currMissionIndex);
}

void NewGameManager::Reflect(eng::TypeBuilder<NewGameManager>& t) {
    t.Instance(&instance)
        .Field("_gmMissionsLevels", &NewGameManager::_gmMissionsLevels)
        .Field("_dropPoint", &NewGameManager::_dropPoint)
        .Field("_currMissionIndex", &NewGameManager::_currMissionIndex)
        .Field("_trafficTickets", &NewGameManager::_trafficTickets)
        .Field("_goodsDamage", &NewGameManager::_goodsDamage)
        .Field("_xpPoints", &NewGameManager::_xpPoints)
        .Field("_currentCityNo", &NewGameManager::_currentCityNo)
        .Field("_trailersTriggersandColliders", &NewGameManager::_trailersTriggersandColliders);
}

}  // namespace game
