#include "game/jobs/NewAcceptButtonScript.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/ui/NewUIManager.h"
#include "game/ui/TweenGroup.h"
#include "game/vehicle/TrailerManager.h"

namespace game {

eng::Ref<NewAcceptButtonScript> NewAcceptButtonScript::instance;

namespace {

constexpr int kJobsPerCity = 5;
constexpr int kCities = 4;

// Entry `index` of a per-city or per-job list of the scene. A scene without the list has none
// to switch; a list too short for the index is a scene fault and is logged.
template <class T>
T* Entry(const std::vector<eng::Ref<T>>& list, int index, const char* listName) {
    if (list.empty()) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        eng::Log::Warning(eng::Str("NewAcceptButtonScript: PlayManager.", listName, " has no entry ",
                                   index, " (", list.size(), " entries)"));
        return nullptr;
    }
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

// The button is made not interactable here rather than in Start: the job page may open (and
// enable it) before its first frame has run Start.
void NewAcceptButtonScript::Awake() {
    instance = this;
    for (const char* key : {"cash", "xpoints"}) {
        if (!eng::Prefs::HasKey(key)) eng::Prefs::SetFloat(key, 0.0f);
    }
    if (eng::Button* button = Button()) {
        button->interactable = false;
        button->onClick.push_back({gameObject(), "NewAcceptButtonScript", "AcceptClickButton", ""});
    }
}

void NewAcceptButtonScript::Start() {
    GMinstance = NewGameManager::instance;
    _tyminstance = TImerScript::instance;
    if (!_uimng) _uimng = NewUIManager::instance;
}

eng::Button* NewAcceptButtonScript::Button() {
    if (!ThisButton) ThisButton = GetComponent<eng::Button>();
    return ThisButton.get();
}

void NewAcceptButtonScript::CurrCityMission() {
    if (eng::Button* button = Button()) button->interactable = true;
}

void NewAcceptButtonScript::Disable() {
    if (eng::Button* button = Button()) button->interactable = false;
}

void NewAcceptButtonScript::AcceptClickButton() {
    NewGameManager& jobs = *NewGameManager::instance;
    PlayManager& hub = *PlayManager::instance;
    const int city = jobs._currentCityNo;
    const int job = jobs._currMissionIndex;
    const Missions* mission = jobs.CurrentMission();
    if (!mission) return;
    _tyminstance = TImerScript::instance;
    TImerScript& clock = *_tyminstance;

    if (jobs._dropPoint.IsSet()) {
        eng::Instantiate(jobs._dropPoint, mission->_dropPoint.position, mission->_dropPoint.rotation);
    } else {
        eng::Log::Warning("NewAcceptButtonScript: NewGameManager._dropPoint is not set");
    }
    clock.ConvertSecondsToMinutes(mission->_timers);
    for (const eng::Ref<eng::GameObject>& object : hub.Mission)
        SetShown(object, false);
    if (city >= 0 && city < kCities) {
        const int index = kJobsPerCity * city + job;
        if (eng::GameObject* object = Entry(hub.Mission, index, "Mission")) object->SetActive(true);
        hub.PickPointActive(city, false);
        hub.MissionNum = index;
    }
    hub.AcceptMission();
    hub.PlayerHoltGo();
    if (TrailerManager* trailer = Entry(hub.PlayerTrailer, city, "PlayerTrailer"))
        trailer->gameObject()->SetActive(true);
    hub.MissionActive = true;
    // The job's time gauge starts empty for each job, not where the last one left it.
    if (eng::Slider* fuel = hub.FuelSlider.get()) {
        fuel->maxValue = mission->_timers;
        fuel->SetValue(0.0f);
    }
    clock.startCounter = true;
}

void NewAcceptButtonScript::Reflect(eng::TypeBuilder<NewAcceptButtonScript>& t) {
    t.Instance(&instance)
        .Field("GMinstance", &NewAcceptButtonScript::GMinstance)
        .Field("_uimng", &NewAcceptButtonScript::_uimng)
        .Field("_tyminstance", &NewAcceptButtonScript::_tyminstance)
        .Field("ThisButton", &NewAcceptButtonScript::ThisButton)
        .Action("CurrCityMission", &NewAcceptButtonScript::CurrCityMission)
        .Action("AcceptClickButton", &NewAcceptButtonScript::AcceptClickButton)
        .Action("Disable", &NewAcceptButtonScript::Disable);
}

}  // namespace game
