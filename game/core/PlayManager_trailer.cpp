// PlayManager: coupling the parked trailer of a job to the truck, the parked trailers of the
// cities, and the trailer type chosen by hand.

#include "engine/core/Log.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/ui/TweenGroup.h"
#include "game/vehicle/TrailerManager.h"

namespace game {

namespace {

// How long the truck is held still while the trailer is coupled (s).
constexpr float kCouplingHold = 0.5f;

}  // namespace

// The truck's own trailer is shown, of type Num.
void PlayManager::TrailerSet(int Num) {
    CurrentTrailer = Num;
    TrailerM->TrailerOn();
    TrailerM->GetTrailer(CurrentTrailer);
}

// The truck stands still (kinematic) for a moment while the trailer appears behind it.
void PlayManager::TrailerLoad() {
    PlayerUpdate();
    PlayerHolt();
    if (TutorialOn == 1) TutorialSetting(0);
    if (InScene(kScenePlayTwo)) TrailerM->ResetTrailerTransform();
    Invoke(&PlayManager::HoltGo, kCouplingHold);
}

TrailerManager* PlayManager::CityTrailer() const {
    const NewGameManager* jobs = NewGameManager::instance.get();
    const int city = jobs ? jobs->_currentCityNo : -1;
    if (city < 0 || city >= static_cast<int>(PlayerTrailer.size()) || !PlayerTrailer[static_cast<size_t>(city)]) {
        eng::Log::Warning(eng::Str("PlayManager: no parked trailer for city ", city, " among the ",
                                   PlayerTrailer.size(), " PlayerTrailer entries"));
        return nullptr;
    }
    return PlayerTrailer[static_cast<size_t>(city)].get();
}

// The current city's parked trailer takes the chosen job's trailer type; the job flow then
// shows it.
void PlayManager::ActiveOnMissionTrailer() {
    TrailerManager* parked = CityTrailer();
    const Missions* job = NewGameManager::instance ? NewGameManager::instance->CurrentMission() : nullptr;
    if (parked && job) parked->GetTrailer(job->_trailerIndex);
}

void PlayManager::TrailerUnload() {
    PlayerUpdate();
    if (TrailerManager* parked = CityTrailer()) parked->gameObject()->SetActive(false);
}

void PlayManager::TrailerNext() {
    const int types = TrailerM->TypeCount();
    CurrentTrailer = CurrentTrailer >= types - 1 ? 0 : CurrentTrailer + 1;
    TrailerM->GetTrailer(CurrentTrailer);
}

void PlayManager::TrailerPre() {
    const int types = TrailerM->TypeCount();
    CurrentTrailer = CurrentTrailer <= 0 ? types - 1 : CurrentTrailer - 1;
    TrailerM->GetTrailer(CurrentTrailer);
}

void PlayManager::TrailerPanelC() {
    SetShown(TrailerPanel, true);
}

}  // namespace game
