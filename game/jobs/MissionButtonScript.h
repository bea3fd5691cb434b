#pragma once
// MissionButtonScript: one job button of the job page (one per job index 0..4). The button is
// locked until the saved key named by its `missionkey` exists (its value does not matter);
// clicking an unlocked one chooses its job in the current city, fills the details area and
// enables the accept button. The lock is evaluated 0.5 s after start and at every job list
// refresh.
//
// Its children, by position: 0 the title (the fee is the title's child), 2 the chosen-job
// marker (shown while its job is the one chosen), 3 the lock overlay.
// What a scene file binds: _shipmentTitles, _costs (its texts), LockImage, Lock, UnLock,
// missionkey, _missionIndex. The details area is found by its tags "Destination",
// "Product", "distance" and "timetex".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class NewGameManager;
class NewAcceptButtonScript;
struct Missions;

class MissionButtonScript : public eng::Behaviour {
    ENG_COMPONENT(MissionButtonScript)

public:
    static eng::Ref<MissionButtonScript> instance;  // the last one made

    eng::Ref<eng::Text> _shipmentTitles;
    eng::Ref<eng::Text> _costs;
    eng::Ref<eng::Text> _destination;  // the details area, shared by all buttons
    eng::Ref<eng::Text> _product;
    eng::Ref<eng::Text> _distance;
    eng::Ref<eng::Text> _timetext;
    eng::Ref<eng::Image> LockImage;
    eng::Sprite Lock;
    eng::Sprite UnLock;
    eng::Ref<NewGameManager> _gmInstance;
    bool clickableTrue = false;  // unlocked
    float missionkey = 0.0f;     // the job key number of this button
    int missionNumber = 0;
    eng::Ref<eng::Button> _thisbutton;
    int _currentCity = 0;  // city the job is looked up in
    int _currentMission = 0;
    int _missionIndex = 0;  // the job index 0..4 this button stands for
    eng::Ref<NewAcceptButtonScript> _nwaccptbtnInstance;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LockUnlockMission();
    // Stands for its job of `city`, whose key is `keyIndex`, and evaluates the lock; the
    // chosen job, when open, fills the details area.
    void ShowJobOf(int city, int keyIndex);
    void ClickFunction();
    void ChangeColorGreen();
    void ChangeColorWhite();

    static void Reflect(eng::TypeBuilder<MissionButtonScript>& t);

private:
    const Missions* Job() const;
    void FindDetailsArea();
    void ShowTitleAndPrice(const Missions& job);
    void ShowDetails(const Missions& job);
    void SetLocked(bool locked);
};

}  // namespace game
