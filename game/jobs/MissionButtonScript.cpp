/*
 * Ties a job button to the job catalogue, the saved unlock keys and the accept button. City and
 * key come from ShowJobOf or the scene, LockUnlockMission turns them into the open or locked state
 * kept in clickableTrue, and the click, the marker and the call to the accept button follow that
 * flag. The choice itself lives in NewGameManager::_currMissionIndex, which the buttons share, so
 * choosing a job here clears the marker of a button with another index at its next Update.
 */
#include "game/jobs/MissionButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/jobs/NewAcceptButtonScript.h"
#include "game/jobs/NewGameManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

eng::Ref<MissionButtonScript> MissionButtonScript::instance;

namespace {

constexpr int kChosenMarkerChild = 2;
constexpr int kLockOverlayChild = 3;

eng::Text* TaggedText(const char* tag) {
    eng::GameObject* object = eng::GameObject::FindWithTag(tag);
    return object ? object->GetComponent<eng::Text>() : nullptr;
}

// Only the upper end is checked, so the index must not be negative. With three children, index 3
// gives null and the button goes without a lock overlay.
eng::GameObject* ChildAt(const eng::GameObject& parent, int index) {
    eng::Transform& transform = *parent.transform();
    return index < transform.childCount() ? transform.GetChild(index)->gameObject() : nullptr;
}

}  // namespace

// The details area is looked up at creation too: the job page may fill it on opening, before
// this button's first frame has run Start.
void MissionButtonScript::Awake() {
    instance = this;
    FindDetailsArea();
}

void MissionButtonScript::FindDetailsArea() {
    _destination = TaggedText("Destination");
    _product = TaggedText("Product");
    _distance = TaggedText("distance");
    _timetext = TaggedText("timetex");
}

void MissionButtonScript::Start() {
    _thisbutton = GetComponent<eng::Button>();
    // Looks again only if Awake found no destination text; that one field stands for all four.
    if (!_destination) FindDetailsArea();
    _gmInstance = NewGameManager::instance;
    Invoke(&MissionButtonScript::LockUnlockMission, 0.5f);
    if (eng::Button* button = _thisbutton.get())
        button->onClick.push_back({gameObject(), "MissionButtonScript", "ClickFunction", ""});
    // Has no effect while the button is locked; it matters when ShowJobOf opened the button before
    // Start.
    ChangeColorGreen();
}

// The marker shows which job the accept button would start.
void MissionButtonScript::Update() {
    const NewGameManager* jobs = _gmInstance.get();
    // Until Start fills _gmInstance the marker stays off, and a locked button shows none even when
    // its index is the chosen one.
    const bool chosen = clickableTrue && jobs && jobs->_currMissionIndex == _missionIndex;
    if (eng::GameObject* marker = ChildAt(*gameObject(), kChosenMarkerChild))
        if (marker->activeSelf() != chosen) marker->SetActive(chosen);
}

// Needs NewGameManager's Awake to have run, since its instance is used directly. Null means that
// city and index name no job, and the callers then skip their work.
const Missions* MissionButtonScript::Job() const {
    return NewGameManager::instance->MissionAt(_currentCity, _missionIndex);
}

void MissionButtonScript::ShowTitleAndPrice(const Missions& job) {
    SetLabel(_shipmentTitles, job._shipMentTitle);
    SetLabel(_costs, eng::NumberText(job._cashPoints));
}

void MissionButtonScript::LockUnlockMission() {
    const Missions* job = Job();
    if (!job) return;
    ShowTitleAndPrice(*job);
    // The key text must match what NewDropPoint::UnlockNextMission writes with std::to_string: a
    // missionkey of 17 has to become "17".
    SetLocked(!eng::Prefs::HasKey(eng::NumberText(missionkey)));
    ShowTitleAndPrice(*job);
}

void MissionButtonScript::SetLocked(bool locked) {
    clickableTrue = !locked;
    if (eng::GameObject* overlay = ChildAt(*gameObject(), kLockOverlayChild))
        overlay->SetActive(locked);
    // ShowJobOf can lead here before Start has filled the reference.
    if (!_thisbutton) _thisbutton = GetComponent<eng::Button>();
    if (eng::Button* button = _thisbutton.get()) button->interactable = !locked;
    if (eng::Image* image = LockImage.get()) {
        image->sprite = locked ? Lock : UnLock;
        image->SetEnabled(locked);
    }
}

void MissionButtonScript::ShowJobOf(int city, int keyIndex) {
    _currentCity = city;
    missionkey = static_cast<float>(keyIndex);
    // Reads the city and key just set and brings clickableTrue up to date, which the test below
    // relies on.
    LockUnlockMission();
    // The job the accept button would start shows its details before any click.
    const Missions* job = Job();
    if (job && clickableTrue && NewGameManager::instance->_currMissionIndex == _missionIndex)
        ShowDetails(*job);
}

void MissionButtonScript::ShowDetails(const Missions& job) {
    SetLabel(_destination, job._destination);
    SetLabel(_product, job._product);
    SetLabel(_distance, job._distance);
    SetLabel(_timetext, job._time);
}

void MissionButtonScript::ClickFunction() {
    // The job point may have changed the city since this button was last set up, so it is taken
    // afresh.
    _currentCity = NewGameManager::instance->_currentCityNo;
    const Missions* job = Job();
    if (!job) return;
    if (clickableTrue) {
        ShowDetails(*job);
        // From here on CurrentMission returns this job, which is the one AcceptClickButton starts.
        NewGameManager::instance->_currMissionIndex = _missionIndex;
        ChangeColorGreen();
    }
    ShowTitleAndPrice(*job);
}

// An unlocked button makes the accept button interactable. A locked one leaves it as it is, so
// clicking a locked job does not undo an earlier choice.
void MissionButtonScript::ChangeColorGreen() {
    if (!clickableTrue) return;
    if (NewAcceptButtonScript* accept = NewAcceptButtonScript::instance.get())
        accept->CurrCityMission();
}

void MissionButtonScript::ChangeColorWhite() {}

// The click entry pushed in Start names "ClickFunction" as text, so that string and the action
// name registered here must stay the same.
void MissionButtonScript::Reflect(eng::TypeBuilder<MissionButtonScript>& t) {
    t.Instance(&instance)
        .Field("_shipmentTitles", &MissionButtonScript::_shipmentTitles)
        .Field("_costs", &MissionButtonScript::_costs)
        .Field("_destination", &MissionButtonScript::_destination)
        .Field("_product", &MissionButtonScript::_product)
        .Field("_distance", &MissionButtonScript::_distance)
        .Field("_timetext", &MissionButtonScript::_timetext)
        .Field("LockImage", &MissionButtonScript::LockImage)
        .Field("Lock", &MissionButtonScript::Lock)
        .Field("UnLock", &MissionButtonScript::UnLock)
        .Field("_gmInstance", &MissionButtonScript::_gmInstance)
        .Field("clickableTrue", &MissionButtonScript::clickableTrue)
        .Field("missionkey", &MissionButtonScript::missionkey)
        .Field("missionNumber", &MissionButtonScript::missionNumber)
        .Field("_thisbutton", &MissionButtonScript::_thisbutton)
        .Field("_currentCity", &MissionButtonScript::_currentCity)
        .Field("_currentMission", &MissionButtonScript::_currentMission)
        .Field("_missionIndex", &MissionButtonScript::_missionIndex)
        .Field("_nwaccptbtnInstance", &MissionButtonScript::_nwaccptbtnInstance)
        .Action("LockUnlockMission", &MissionButtonScript::LockUnlockMission)
        .Action("ClickFunction", &MissionButtonScript::ClickFunction)
        .Action("ChangeColorGreen", &MissionButtonScript::ChangeColorGreen)
        .Action("ChangeColorWhite", &MissionButtonScript::ChangeColorWhite);
}

}  // namespace game
