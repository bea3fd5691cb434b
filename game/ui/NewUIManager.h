#pragma once
// NewUIManager: the screen actions around a cargo job — the loading panel, pausing and
// resuming the truck controls, the completion page's alternative continue, the drive action —
// plus the settlement formulas and the steering-mode actions of the mission screens.
//
// The immediate-mode GUI controls (the garage's selection buttons) are switched through
// `guiControlsEnabled`, which stays as set across frames; eng::GUI::enabled itself is set back
// to true at the start of every GUI pass, so a component drawing such controls calls
// ApplyGuiControls() at the top of its OnGUI.
//
// What a scene file binds: _loadingPannel, _currentMissionTriggerPoint,
//   _levelCompletePannelFinishScreen, _lvlSelectPropmt (objects); _steeringButtons and
//   _buttonsCOntrols (option objects with an Image) and _swipeInages (their four pictures);
//   the layout-only fields below. The figures, the job manager, the clock and the
//   "contractsPage" object are found at start. ContinueLevelCOmplete needs objects tagged
//   "loadedTruck" and "mainTruck", Drive one tagged "homeScr" and one tagged "mainTruck".
// Button actions: LevelSelectScreenPrompt, EnableStartButtons, DisableStartButtons,
//   EnableLoadingPannel, DisableLoadingPannel, PausePannel, ContinuePauseButton,
//   LevelCompletePannelEnable, ContinueLevelCOmplete, Drive, StartEngine, SteeringSelect,
//   ButtonControl, SteeringOrButtons, EnableSteeringControls, DisableSteeringCOntrols,
//   HomeScreen.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace game {

class NewGameManager;
class TImerScript;
class TrafficViolationCharges;
class GoodDamageCharges;
class TotalTImeBonus;
class JobMoneyBonus;
class DistanceBonus;
class TotalRevenueBonus;

class NewUIManager : public eng::Behaviour {
    ENG_COMPONENT(NewUIManager)

public:
    // The scene's mission screen manager (the newest one made).
    static eng::Ref<NewUIManager> instance;

    // Whether the immediate-mode GUI controls react; global, kept across frames and scenes.
    static inline bool guiControlsEnabled = true;
    // Writes guiControlsEnabled into this frame's GUI pass.
    static void ApplyGuiControls();

    // ---- Found before the first frame
    eng::Ref<NewGameManager> _gmInstance;
    eng::Ref<TrafficViolationCharges> _trafficInstance;
    eng::Ref<GoodDamageCharges> _goodsDamage;
    eng::Ref<TotalTImeBonus> _tymBonusInstance;
    eng::Ref<game::JobMoneyBonus> _jbInstance;
    eng::Ref<DistanceBonus> _distInstance;
    eng::Ref<TotalRevenueBonus> _totRvInstance;
    eng::Ref<eng::GameObject> _conCompltPannel;  // tagged "contractsPage"
    eng::Ref<TImerScript> _tymResetInstance;

    // ---- Configured
    eng::Ref<eng::GameObject> _lvlSelectPropmt;  // job list panel
    eng::Ref<eng::GameObject> _loadingPannel;
    eng::Ref<eng::GameObject> _currentMissionTriggerPoint;  // switched on by the continue path
    eng::Ref<eng::GameObject> _levelCompletePannelFinishScreen;
    // Pictures of the two steering options: 0 wheel off, 1 wheel chosen, 2 arrows off,
    // 3 arrows chosen.
    std::vector<eng::Sprite> _swipeInages;
    eng::Ref<eng::GameObject> _steeringButtons;  // option: steering wheel (with an Image)
    eng::Ref<eng::GameObject> _buttonsCOntrols;  // option: arrow buttons (with an Image)

    // ---- Set by the actions
    eng::Ref<eng::GameObject> _currTruck;    // the truck whose engine StartEngine started
    eng::Ref<eng::GameObject> _homscrTruck;  // the home screen's truck, tagged "homeScr"

    // ---- Configured, kept for the scenes' layout; the game does not read them
    eng::Ref<eng::GameObject> _garageAttributesPannel;
    eng::Ref<eng::Text> _totalTimeBonus;
    eng::Ref<eng::Text> _totalDistancePoints;
    eng::Ref<eng::Text> _jobMoney;
    eng::Ref<eng::Text> _goodDamagedCharges;
    eng::Ref<eng::Text> _trafficViolations;
    eng::Ref<eng::Text> _totalRevenue;
    eng::Ref<eng::Text> _truckText;
    eng::Sprite _buySprite;
    eng::Sprite _selectSprite;
    eng::Ref<eng::GameObject> _priceTag;
    eng::Ref<eng::Text> _cashText;
    eng::Ref<eng::GameObject> _homeScreenPannel;
    int currentSelectdTruck = 0;
    eng::Ref<eng::Text> _truckNameText;
    eng::Ref<eng::Transform> _truckInstantiatePosition;
    eng::Ref<eng::GameObject> _garagePannelUIObject;

    // ---- Lifecycle
    void Awake() override;
    void Start() override;

    // ---- Screen actions
    void HomeScreen();
    void LevelSelectScreenPrompt();
    void EnableStartButtons();
    void DisableStartButtons();
    void EnableLoadingPannel();
    void DisableLoadingPannel();
    void PausePannel();
    void ContinuePauseButton();
    void LevelCompletePannelEnable();
    void ContinueLevelCOmplete();
    void Drive();

    // ---- Settlement formulas
    float CalculateTimeBonus();
    float trafficViolationPenalty();
    float GoodsDamageCharges();
    float JobMoneyBonus();
    float TDistanceBonus();

    // ---- Steering mode of the mission screens
    void StartEngine();
    void SteeringOrButtons();
    void SteeringSelect();
    void ButtonControl();
    void EnableSteeringControls();
    void DisableSteeringCOntrols();

    static void Reflect(eng::TypeBuilder<NewUIManager>& t);

private:
    eng::Routine ContinueLevelCompleteRoutine();
    eng::Routine DriveRoutine();
    void ClearCompletionFigures();
    void CountSecuredDelivery();
    void ShowSteeringChoice(size_t steeringPicture, size_t buttonsPicture);
    static void SetSteeringWheel(bool on);
};

}  // namespace game
