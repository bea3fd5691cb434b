#pragma once
// NewGameManager: the job catalogue of the four cities and the job currently chosen.
// The scene's one instance is reached through `instance`; selection and the job flow are
// filled in by the job modules.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One cargo job.
struct Missions {
    float _timers = 0.0f;   // time limit (s); also the range of the job fuel gauge
    int _trailerIndex = 0;  // trailer variant of the job
    int _keyIndex = 0;      // unlock number: the job is open while the key of this number exists
    float _expPoints = 0.0f;
    float _cashPoints = 0.0f;  // fee (money)
    int _cityNo = 0;
    std::string _shipMentTitle;
};

// One city and its five jobs.
struct GameLevels {
    float _cityNo = 0.0f;
    std::vector<Missions> _missions;
};

class NewGameManager : public eng::Behaviour {
    ENG_COMPONENT(NewGameManager)

public:
    static eng::Ref<NewGameManager> instance;

    std::vector<GameLevels> _gmMissionsLevels;  // by city number 0..3
    int _currMissionIndex = 0;                  // selected job within the current city, 0..4
    int _currentCityNo = 0;                     // city whose job point was used last

    // The job chosen in the current city, or null (with a log line) when the indices do not
    // name one.
    const Missions* CurrentMission() const;

    void Awake() override;

    static void Reflect(eng::TypeBuilder<NewGameManager>& t);
};

}  // namespace game
