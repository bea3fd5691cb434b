#include "game/jobs/NewGameManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<NewGameManager> NewGameManager::instance;

void NewGameManager::Awake() {
    instance = this;
}

const Missions* NewGameManager::CurrentMission() const {
    const auto city = static_cast<size_t>(_currentCityNo);
    const auto job = static_cast<size_t>(_currMissionIndex);
    if (_currentCityNo < 0 || city >= _gmMissionsLevels.size() || _currMissionIndex < 0 ||
        job >= _gmMissionsLevels[city]._missions.size()) {
        eng::Log::Warning(eng::Str("NewGameManager: no job at city ", _currentCityNo, ", job ",
                                   _currMissionIndex, " (", _gmMissionsLevels.size(), " cities)"));
        return nullptr;
    }
    return &_gmMissionsLevels[city]._missions[job];
}

void NewGameManager::Reflect(eng::TypeBuilder<NewGameManager>& t) {
    t.Instance(&instance)
        .Field("_gmMissionsLevels", &NewGameManager::_gmMissionsLevels)
        .Field("_currMissionIndex", &NewGameManager::_currMissionIndex)
        .Field("_currentCityNo", &NewGameManager::_currentCityNo);
}

}  // namespace game
