#pragma once
// NewGameManager: the job catalogue of the four cities and the job currently chosen.
// The scene's one instance is reached through `instance`. At creation it writes the saved
// keys the job flow expects: "crTruck", "xpPoints" and the opening job keys.
//
// What a scene file binds: _gmMissionsLevels (the catalogue: four GameLevels of five
// Missions each), _dropPoint (the drop point prefab made at acceptance), _trafficTickets.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider;
}  // namespace eng

namespace game {

// A place in the world: where something is made and which way it faces.
struct Place {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One cargo job.
struct Missions {
    Place _pickUpPoint;
    Place _dropPoint;       // where the drop point is made at acceptance
    float _timers = 0.0f;   // time limit (s); also the range of the job fuel gauge
    int _trailerIndex = 0;  // trailer variant: the parked trailer's look and the board picture
    int _keyIndex = 0;      // unlock number: the job is open while the key of this number exists
    float _expPoints = 0.0f;
    float _cashPoints = 0.0f;  // fee (dollars)
    int _cityNo = 0;
    std::string _shipMentTitle;  // job button title
    std::string _destination;    // details area
    std::string _product;
    std::string _time;
    std::string _distance;
    std::string CouriorCompany;  // board columns and the goods info
    std::string CityName;
    std::string CouriorType;
    std::string CouriorCity;
    std::string ShowDistance;
    std::string ShowTime;
};

// One city and its five jobs.
struct GameLevels {
    float _cityNo = 0.0f;
    std::vector<Missions> _missions;  // index = job index 0..4
};

// One offroad level.
struct LevelDetail {
    Place PickPoint;
    Place DropPoint;
    float Cash = 0.0f;   // level fee (dollars)
    float Timer = 0.0f;  // time limit (s); also the fuel range
    float TimeBonus = 0.0f;
    float HealthBonus = 0.0f;
    int TrailerNumber = 0;
    int JobNumber = 0;
    std::string Distance;  // shown on the completion page
};

// The job keys that exist from the first start: the first open jobs of each city.
inline constexpr const char* kOpeningJobKeys[] = {"3", "5", "17", "23", "41", "43", "61", "67"};

class NewGameManager : public eng::Behaviour {
    ENG_COMPONENT(NewGameManager)

public:
    static eng::Ref<NewGameManager> instance;

    std::vector<GameLevels> _gmMissionsLevels;  // by city number 0..3
    eng::Prefab _dropPoint;                     // the drop point, made at acceptance
    int _currMissionIndex = 0;                  // selected job within the current city, 0..4
    float _trafficTickets = 0.0f;               // tickets charged at 250 each at delivery
    float _goodsDamage = 0.0f;
    float _xpPoints = 0.0f;
    int _currentCityNo = 0;  // city whose job point was used last
    std::vector<eng::Ref<eng::Collider>> _trailersTriggersandColliders;

    // The job `job` of city `city`, or null (with a log line) when the indices do not name one.
    const Missions* MissionAt(int city, int job) const;
    // The job chosen in the current city, or null (with a log line).
    const Missions* CurrentMission() const;
    // The current city's record, or null (with a log line).
    const GameLevels* CurrentCity() const;

    void Awake() override;

    static void Reflect(eng::TypeBuilder<NewGameManager>& t);
};

}  // namespace game
