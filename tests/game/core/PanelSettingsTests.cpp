// The numbered screen layouts: which managed panels each number leaves on, its time scale,
// pause flag and stored steering mode, and the checks of the notices.

#include <climits>

#include "HubFixture.h"

namespace game::test {
namespace {

using Names = std::vector<std::string>;

constexpr float kUntouched =
    0.5f;  // time scale set before a call: a layout that leaves it keeps it
// Outside the modes 1 to 3 that the control choices store, so a layout that writes the key at all
// is noticed.
constexpr int kUnchangedControls = 9;

const Names kResetOnly{"SettingBack"};
// Compared as ordered vectors, so names have to stand in the order ActivePanels lists them, not
// the order a layout switches them on.
const Names kDriving{"PlayPanel", "TimerPanel", "MiniMap", "MinMapObj", "SettingBack"};
const Names kGarageMenu{"HomeGarage", "GarageMiddlePanel", "ProfileTopPanel", "ProfileBottomPanel",
                        "SettingBack"};

// The defaults stand for values a layout leaves alone, so a row names just what its number
// changes.
struct LayoutCase {
    int num;
    Names panels;
    float timeScale = kUntouched;
    bool pause = false;
    int controlsSet = kUnchangedControls;
};

class PanelSettingsTest : public HubTest {
protected:
    PanelSettingsTest() {
        pm = &Start("Home");
        // A current job for the extra-time reward.
        Missions job;
        // A quarter of this is the 30 minutes the extra-time test expects. The list holds one
        // level with one job, so job index 3 is past its end.
        job._timers = 120.0f;
        NewGameManager::instance->_gmMissionsLevels = {GameLevels{0.0f, {job}}};
    }
    // Puts back the state one call leaves for the next, since a test can run many calls on one
    // manager: the pause flag changes what a control choice shows, the information flag flips on
    // each 11, and a running job brings up the notice. Panels other than QualityPanel stay as they
    // were, so each layout has to clear its predecessor's.
    void Prepare() {
        eng::Time::SetTimeScale(kUntouched);
        pm->PauseGame = false;
        pm->InfoPanelON = false;
        pm->MissionActive = false;
        pm->QualityPanel->SetActive(false);
        eng::Prefs::SetInt("ControlsSet", kUnchangedControls);
        problems.clear();
    }
    PlayManager* pm = nullptr;
};

TEST_F(PanelSettingsTest, EveryNumberGivesItsLayout) {
    const LayoutCase cases[] = {
        {0, kGarageMenu},
        {1, kDriving},
        {2, kResetOnly},
        {3, kResetOnly},
        {4, {"PausePanel", "SettingPanel"}, 0.0f, true},  // pause: no settings backdrop
        {5, {"SettingPanel", "SettingBack"}},
        {6, {"TimeOutPanel", "SettingBack"}, 0.0f},
        {7, {"GoodsPanel", "SettingBack"}, 0.0f},
        {8, {"CompletePanel", "SettingBack"}},
        {9, {"JobPanel", "SettingBack"}},
        {10, {"StorePanel", "SettingBack"}},
        {11,
         {"InfoPanel", "HomeGarage", "GarageMiddlePanel", "ProfileTopPanel", "ProfileBottomPanel",
          "SettingBack"}},
        {12, kResetOnly},
        {13, {"SettingPanel", "SettingBack"}, kUntouched, false, 1},
        {14, {"SettingPanel", "SettingBack"}, kUntouched, false, 2},
        {15, {"SettingPanel", "SettingBack"}, kUntouched, false, 3},
        {16, {"ProfileTopPanel", "SettingBack", "TruckPanel"}},
        {17, kResetOnly},
        {18, {"SettingPanel", "SettingBack"}},
        // No job running: both checks resume time.
        {19,
         {"PlayPanel", "TimerPanel", "MiniMap", "GoodsPanel", "MinMapObj", "SettingBack"},
         1.0f},
        {20,
         {"PlayPanel", "TimerPanel", "MiniMap", "TimeOutPanel", "MinMapObj", "SettingBack"},
         1.0f},
        {21, kDriving},
        {22, kDriving, 1.0f},
        {23, kDriving, 1.0f},
        {24, {"CityMapPanel", "SettingBack"}},
        {25, kResetOnly},
        {26, {"LoadingScreen", "SettingBack"}},
        // Outside the table: the reset only.
        {27, kResetOnly},
        {1000, kResetOnly},
        {-1, kResetOnly},
        {INT_MIN, kResetOnly},
    };
    // The rows share one manager and run in order, so each also checks the clean-up after the
    // last: 5 must drop the PausePanel that 4 opened, and 12 the whole garage menu of 11.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.num);
        Prepare();
        pm->PanelSettings(c.num);
        EXPECT_EQ(ActivePanels(*pm), c.panels);
        EXPECT_EQ(eng::Time::timeScale(), c.timeScale);
        EXPECT_EQ(pm->PauseGame, c.pause);
        EXPECT_EQ(eng::Prefs::GetInt("ControlsSet"), c.controlsSet);
        EXPECT_FALSE(Active(pm->QualityPanel)) << "no job, no result notice";
        EXPECT_EQ(problems, Names{});
    }
}

// Number 11 inverts the panel on each call rather than opening it, so the result depends on
// InfoPanelON, which Prepare sets to false. The garage menu under it is on both times.
TEST_F(PanelSettingsTest, InformationToggleFlipsBackOnTheSecondCall) {
    Prepare();
    pm->PanelSettings(11);
    EXPECT_TRUE(Active(pm->InfoPanel));
    pm->PanelSettings(11);
    EXPECT_FALSE(Active(pm->InfoPanel));
    EXPECT_TRUE(Active(pm->HomeGarage));
    EXPECT_TRUE(Active(pm->ProfileBottomPanel));
}

TEST_F(PanelSettingsTest, ControlChoiceWhilePausedKeepsThePauseMenu) {
    Prepare();
    pm->PanelSettings(4);
    // With PauseGame set by 4, the choice keeps PausePanel, leaves SettingBack off and doesn't
    // resume time. Clearing the flag by hand below is enough to get the ordinary settings layout
    // from the same number.
    pm->PanelSettings(15);
    EXPECT_EQ(ActivePanels(*pm), (Names{"PausePanel", "SettingPanel"}));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "still paused";

    pm->PauseGame = false;
    pm->PanelSettings(15);
    EXPECT_EQ(ActivePanels(*pm), (Names{"SettingPanel", "SettingBack"}));
}

TEST_F(PanelSettingsTest, ControlChoiceMarksAndColoursTheChosenOption) {
    const eng::Color white = eng::Color::White();
    struct Case {
        int num;
        bool steer, touch, tilt;  // markers
        eng::Color steerText, touchText, tiltText;
    };
    // Read from the manager, so the expected colour follows its configuration. Each row starts
    // from the row before, which also shows that the option chosen earlier goes back to white and
    // loses its marker.
    const eng::Color chosen = pm->ControlColor;
    const Case cases[] = {
        {13, true, false, false, chosen, white, white},
        {14, false, true, false, white, chosen, white},
        {15, false, false, true, white, white, chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        pm->PanelSettings(c.num);
        EXPECT_EQ(Active(pm->SteerOn), c.steer);
        EXPECT_EQ(Active(pm->TouchOn), c.touch);
        EXPECT_EQ(Active(pm->AccelerometerOn), c.tilt);
        EXPECT_EQ(pm->SteerText->color, c.steerText);
        EXPECT_EQ(pm->TouchText->color, c.touchText);
        EXPECT_EQ(pm->AccelerometerText->color, c.tiltText);
    }
}

// Which steering flags each choice sets, by scene. The flags start as the opposite of what
// the choice should give, so every expected value is a change.
class ControlFlagsTest : public HubTest {};

TEST_F(ControlFlagsTest, EachChoiceSetsTheTrucksSteeringModeInTheDrivingScenes) {
    struct Case {
        const char* scene;
        int num;
        bool tilt, wheel;        // controller flags after the choice
        bool steeringGetBefore;  // SteeringGet before
        bool steeringGet;        // and after
    };
    const Case cases[] = {
        {"PlayOne", 13, false, true, false, true},
        {"PlayOne", 14, false, false, true, false},
        {"PlayOne", 15, true, false, true, true},  // tilt leaves SteeringGet as it was
        // "PlayTwo": the steering wheel choice turns both flags off.
        {"PlayTwo", 13, false, false, false, false},
        {"PlayTwo", 14, false, false, true, false},
        {"PlayTwo", 15, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.num));
        // A fresh start for each row, since the scene decides what a choice does: 13 turns
        // steeringWheelControl on in "PlayOne" and off in "PlayTwo".
        PlayManager& pm = Start(c.scene);
        pm.Controls->useAccelerometerForSteer = !c.tilt;
        pm.Controls->steeringWheelControl = !c.wheel;
        pm.SteeringGet = c.steeringGetBefore;
        pm.PanelSettings(c.num);
        EXPECT_EQ(pm.Controls->useAccelerometerForSteer, c.tilt);
        EXPECT_EQ(pm.Controls->steeringWheelControl, c.wheel);
        EXPECT_EQ(pm.SteeringGet, c.steeringGet);
    }
}

// The first manager stores mode 2 in "ControlsSet"; the second start has to read it and set the
// markers and truck flags itself, with no call from the test.
TEST_F(ControlFlagsTest, StoredTouchChoiceIsAppliedAtTheNextStart) {
    Start("PlayOne").PanelSettings(14);
    PlayManager& pm = Start("PlayOne");
    EXPECT_TRUE(Active(pm.TouchOn));
    EXPECT_FALSE(Active(pm.SteerOn));
    EXPECT_FALSE(pm.Controls->steeringWheelControl);
    EXPECT_FALSE(pm.SteeringGet);
}

TEST_F(PanelSettingsTest, GoodsDamageAndTimeOutChecksStopTimeOnlyDuringAJob) {
    struct Case {
        int num;
        bool job;
        float goods;  // GoodsDamageSlider value
        float timeScale;
        bool notice;       // QualityPanel
        bool steeringGet;  // starts true
    };
    // 19 looks at the cargo, 20 does not: with a job and 40 left, 19 changes nothing while 20
    // still stops time. Of these rows, only the lost cargo takes SteeringGet away.
    const Case cases[] = {
        {19, false, 0.0f, 1.0f, false, true},        // no job: resume, no notice
        {19, true, 40.0f, kUntouched, false, true},  // cargo still good: nothing changes
        {19, true, 0.0f, 0.0f, true, false},         // cargo lost: stop behind the notice
        {20, true, 40.0f, 0.0f, true, true},        {20, false, 40.0f, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + (c.job ? " job" : " no job"));
        Prepare();
        pm->MissionActive = c.job;
        pm->SteeringGet = true;
        pm->QualityPanel->SetActive(false);
        pm->GoodsDamageSlider->SetValue(c.goods);
        pm->PanelSettings(c.num);
        EXPECT_EQ(eng::Time::timeScale(), c.timeScale);
        EXPECT_EQ(Active(pm->QualityPanel), c.notice);
        EXPECT_EQ(pm->SteeringGet, c.steeringGet);
        // Each check opens its own panel over the driving layout, whatever it decides.
        EXPECT_TRUE(Active(c.num == 19 ? pm->GoodsPanel : pm->TimeOutPanel));
        EXPECT_TRUE(Active(pm->PlayPanel));
    }
}

TEST_F(PanelSettingsTest, RefuelAddsHalfATankCappedAtTheTop) {
    // Half a tank is 50 on this slider: 30 + 50 = 80, then 80 + 50 = 130 is held at 100.
    pm->FuelSlider->SetValue(30.0f);
    pm->PanelSettings(22);
    EXPECT_EQ(pm->FuelSlider->value(), 80.0f);
    pm->PanelSettings(22);
    EXPECT_EQ(pm->FuelSlider->value(), 100.0f);
}

TEST_F(PanelSettingsTest, ExtraTimeReplacesTheMinutesByAQuarterOfTheJobsTime) {
    // 120 / 4 = 30 replaces the 1 minute rather than adding to it, and the 17 seconds stay.
    TImerScript::instance->minutes = 1.0f;
    TImerScript::instance->seconds = 17.0f;
    pm->PanelSettings(23);
    EXPECT_EQ(TImerScript::instance->minutes, 30.0f);
    EXPECT_EQ(TImerScript::instance->seconds, 17.0f);

    // Without a current job the minutes stay, with a log line; the layout still shows.
    NewGameManager::instance->_currMissionIndex = 3;
    // Also empties the problem list, so the one line counted below comes from this call.
    Prepare();
    TImerScript::instance->minutes = 1.0f;
    pm->PanelSettings(23);
    EXPECT_EQ(TImerScript::instance->minutes, 1.0f);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(ActivePanels(*pm), kDriving);
}

TEST_F(PanelSettingsTest, DrivingLayoutShowsTheResultNoticeWhileAJobRuns) {
    pm->MissionActive = true;
    for (int num : {1, 21, 22, 23}) {
        SCOPED_TRACE(num);
        // Switched off on each turn, or the notice left by the number before would satisfy the
        // check.
        pm->QualityPanel->SetActive(false);
        pm->PanelSettings(num);
        EXPECT_TRUE(Active(pm->QualityPanel));
    }
}

}  // namespace
}  // namespace game::test
