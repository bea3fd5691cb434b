// Start-up of the hub in each scene role: the keys a first launch writes, the layout each
// role ends on, the truck it binds, and what stored values change.

#include <glm/glm.hpp>

#include "HubFixture.h"
#include "engine/app/Settings.h"

namespace game::test {
namespace {

using Names = std::vector<std::string>;

// In the order ActivePanels lists them, since the comparison is of ordered vectors.
const Names kDrivingLayout{"PlayPanel", "TimerPanel", "MiniMap", "MinMapObj", "SettingBack"};

// Supplies the settings table that the garage's version label reads. Settings::Use gets the
// address of a member, so the destructor takes it back before the table is destroyed.
class StartupTest : public HubTest {
protected:
    StartupTest() {
        settings.Set("version", std::string("2.4.1"));
        eng::Settings::Use(&settings);
    }
    ~StartupTest() override { eng::Settings::Use(nullptr); }
    eng::SettingsTable settings;
};

struct RoleCase {
    const char* scene;
    Names layout;  // managed panels active after start-up
};

TEST_F(StartupTest, FirstLaunchInEachRoleWritesTheDefaultsAndEndsOnTheRolesLayout) {
    const RoleCase cases[] = {
        // "Home": profile header and the truck panel, whatever "ThisScene" held.
        {"Home", {"ProfileTopPanel", "SettingBack", "TruckPanel"}},
        // "garage": the garage menu.
        {"garage",
         {"HomeGarage", "GarageMiddlePanel", "ProfileTopPanel", "ProfileBottomPanel",
          "SettingBack"}},
        {"PlayOne", kDrivingLayout},
        {"PlayTwo", kDrivingLayout},
        // Any other scene gets the driving layout too.
        {"Elsewhere", kDrivingLayout},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // Makes each row a first launch; otherwise the keys written for the row before would be
        // read as stored values.
        eng::Prefs::DeleteAll();
        problems.clear();
        // Starts from a stopped clock, so the 1.0 checked below has to come from the start-up.
        eng::Time::SetTimeScale(0.0f);
        PlayManager& pm = Start(c.scene);

        EXPECT_EQ(ActivePanels(pm), c.layout);
        // The -1 default tells a missing key from a stored 0.
        EXPECT_EQ(eng::Prefs::GetInt("ThisTruck", -1), 0);
        EXPECT_EQ(eng::Prefs::GetInt("ThisScene", -1), 0);
        EXPECT_EQ(eng::Prefs::GetInt("SpawnPoint", -1), 0);
        EXPECT_EQ(eng::Prefs::GetInt("Tutorial", -1), 1);
        EXPECT_EQ(eng::Prefs::GetInt("ControlsSet", -1), 2);
        // Every role reads the balance, which creates "MyMoney": a store that never went
        // through the menus starts with the same money.
        EXPECT_EQ(eng::Prefs::GetInt("MyMoney", -1), 500);
        EXPECT_EQ(pm.Gold, 500);
        EXPECT_EQ(pm.GoldText->text, "500");
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(pm.PauseGame);
        EXPECT_FALSE(Active(pm.ExitPanel));
        EXPECT_TRUE(Active(pm.HandBrake_UI));
        // Two separate switches: the object stays active while its image is disabled.
        EXPECT_FALSE(pm.HandBrake_UI->GetComponent<eng::Image>()->enabled())
            << "handbrake shows as released";
        Frame();  // the service declines the start-up's sign-in a frame later
        EXPECT_EQ(pm.PlayerNameText->text, "Guest");
        EXPECT_EQ(pm.ActiveScene, 0);
        EXPECT_EQ(problems, Names{});
    }
}

TEST_F(StartupTest, TheMenusLayoutFollowsTheSceneWhateverSceneWasLastRequested) {
    // ActiveScene takes the stored number, but the layout must not: all four values give the same
    // truck panel in "Home" and the same menu in "garage".
    for (int stored : {0, 1, 2, 3}) {
        SCOPED_TRACE(stored);
        eng::Prefs::SetInt("ThisScene", stored);
        PlayManager& home = Start("Home");
        EXPECT_EQ(home.ActiveScene, stored);
        EXPECT_EQ(ActivePanels(home), (Names{"ProfileTopPanel", "SettingBack", "TruckPanel"}));
        // The first scene of a new run, after the last one ended in the city: a menu without
        // start markers still gets its layout.
        PlayManager& garage = Open("garage");
        // Open leaves the start-up to the next frame, which gives the test a chance to remove the
        // markers first; Start would already have run it.
        garage.SpawnPoints.clear();
        garage.SpawnPoint = nullptr;
        Frame();
        EXPECT_EQ(ActivePanels(garage), (Names{"HomeGarage", "GarageMiddlePanel", "ProfileTopPanel",
                                               "ProfileBottomPanel", "SettingBack"}));
    }
    EXPECT_EQ(problems, Names{});
}

TEST_F(StartupTest, GarageShowsTheVersionLabel) {
    PlayManager& pm = Start("garage");
    // The label puts "Version V" before the settings value 2.4.1.
    EXPECT_EQ(pm.VersionText->text, "Version V2.4.1");
}

TEST_F(StartupTest, CityBindsTheStoredTruckAndPutsItOnTheStoredMarker) {
    // Stored before Start, because start-up reads them. Truck 1 and marker 2, at x = 30, can't be
    // mistaken for the first-launch value 0, whose marker is at x = 10.
    eng::Prefs::SetInt("ThisTruck", 1);
    eng::Prefs::SetInt("SpawnPoint", 2);
    eng::Prefs::SetInt("ThisScene", 2);
    eng::Prefs::SetInt("IsFreeMode", 1);
    eng::Prefs::SetInt("ControlsSet", 1);
    PlayManager& pm = Start("PlayOne");

    ASSERT_EQ(pm.playerIns.get(), pm.playerTruck[1].get());
    EXPECT_TRUE(Active(pm.playerTruck[1]));
    EXPECT_FALSE(Active(pm.playerTruck[0]));
    EXPECT_EQ(pm.playerIns->transform()->position(), glm::vec3(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(pm.SpawnPoint.get(), pm.SpawnPoints[2].get());
    // These references have to come from the same truck as playerIns; one left on truck 0 would
    // act on the hidden truck.
    EXPECT_EQ(pm.Controls.get(), pm.playerTruck[1]->GetComponent<DRVCarControllerV2>());
    EXPECT_EQ(pm.TrailerM.get(), pm.playerTruck[1]->GetComponent<TrailerManager>());
    EXPECT_EQ(pm.PlayerManager.get(), pm.playerTruck[1]->GetComponent<ManagerOnTruck>());
    EXPECT_EQ(pm.LightMan.get(), pm.playerTruck[1]->GetComponent<LightManager>());
    EXPECT_TRUE(pm.Controls->canControl);
    EXPECT_TRUE(pm.Controls->engineRunning);
    EXPECT_EQ(pm.CarSelect->playerCar.get(), pm.playerIns->transform());
    EXPECT_EQ(eng::MapView::instance->m_Target.get(), pm.playerIns.get());
    // Stored steering wheel, in the city: the wheel is on and allowed.
    EXPECT_TRUE(pm.Controls->steeringWheelControl);
    EXPECT_TRUE(pm.SteeringGet);
    // Free mode hides its objects; the second layout call wins over "ThisScene" = 2.
    EXPECT_TRUE(pm.IsFreeMode);
    EXPECT_FALSE(pm.OffroadActive);
    for (const auto& object : pm.FreeModeObject)
        EXPECT_FALSE(Active(object));
    EXPECT_EQ(ActivePanels(pm), kDrivingLayout);
    EXPECT_EQ(problems, Names{});
}

TEST_F(StartupTest, FirstDriveTutorialStepFiresOnlyWhileTheTutorialIsOn) {
    // The first start relies on the default of 1 for a missing "Tutorial" key; storing 0 turns the
    // step off at the next start.
    PlayManager& on = Start("PlayOne");
    EXPECT_FALSE(Active(on.StartTut)) << "the driving layout hides the hints";
    Frame();  // the engine runs: the first-drive step
    EXPECT_TRUE(on.AccelActive);

    eng::Prefs::SetInt("Tutorial", 0);
    PlayManager& off = Start("PlayOne");
    EXPECT_EQ(off.TutorialOn, 0);
    Frame();
    EXPECT_FALSE(off.AccelActive);
}

// Unlike the city, which drives the list entry itself, this scene drives a copy. The controller
// and camera references must therefore point to the clone, as the template's components belong to
// an inactive object. No marker number is stored here: the position is that of the marker the
// scene itself supplies.
TEST_F(StartupTest, OffroadDrivesAClonePlacedOnTheScenesOwnMarker) {
    eng::Prefs::SetInt("ThisTruck", 1);
    eng::Prefs::SetInt("ControlsSet", 1);
    PlayManager& pm = Start("PlayTwo");

    ASSERT_TRUE(pm.playerIns);
    EXPECT_NE(pm.playerIns.get(), pm.playerTruck[1].get()) << "the clone stays the player's truck";
    EXPECT_TRUE(Active(pm.playerIns));
    EXPECT_FALSE(Active(pm.playerTruck[1])) << "the list entry stays a hidden template";
    EXPECT_EQ(pm.playerIns->transform()->position(), glm::vec3(-5.0f, 1.0f, 7.0f));
    EXPECT_EQ(pm.Controls.get(), pm.playerIns->GetComponent<DRVCarControllerV2>());
    EXPECT_TRUE(pm.Controls->steeringWheelControl) << "stored steering wheel applies to the clone";
    EXPECT_TRUE(pm.Controls->engineRunning);
    EXPECT_EQ(pm.CarSelect->playerCar.get(), pm.playerIns->transform());
    EXPECT_TRUE(pm.OffroadActive);
    EXPECT_EQ(eng::Prefs::GetInt("ThisTruck"), 1);
    EXPECT_EQ(problems, Names{});
}

TEST_F(StartupTest, EveryRoleReadsTheStoredBalanceAndKeepsIt) {
    for (const char* scene : {"Home", "garage", "PlayOne", "PlayTwo"}) {
        SCOPED_TRACE(scene);
        eng::Prefs::DeleteAll();
        // Differs from the 500 given to a new store, so a start-up that overwrites an existing
        // balance is noticed.
        eng::Prefs::SetInt("MyMoney", 1234);
        PlayManager& pm = Start(scene);
        EXPECT_EQ(pm.Gold, 1234);
        EXPECT_EQ(pm.GoldText->text, "1234");
        EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), 1234);
    }
}

TEST_F(StartupTest, OutOfRangeSavedIndicesFallBackToTheFirstEntryWithALogLine) {
    // 7 is past the end of the truck list and -1 is below the marker list. Both become 0 in use
    // and in the store, so the next start finds valid values: truck 0 stands on marker 0 at x =
    // 10.
    eng::Prefs::SetInt("ThisTruck", 7);
    eng::Prefs::SetInt("SpawnPoint", -1);
    PlayManager& pm = Start("PlayOne");

    EXPECT_EQ(pm.CurrentTruck, 0);
    EXPECT_EQ(pm.playerIns.get(), pm.playerTruck[0].get());
    EXPECT_EQ(pm.playerIns->transform()->position(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(eng::Prefs::GetInt("ThisTruck"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("SpawnPoint"), 0);
    // ASSERT, since the lines below index the list. The order is that of the start-up: truck
    // first, then marker.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"ThisTruck\" = 7"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"SpawnPoint\" = -1"), std::string::npos) << problems[1];
    EXPECT_EQ(ActivePanels(pm), kDrivingLayout) << "the rest of the start-up still ran";
}

TEST_F(StartupTest, AMissingSceneReferenceStopsTheRestOfTheStartUpButNotTheScene) {
    PlayManager& pm = Open("PlayOne");
    // Removed after Open and before the first frame, so start-up meets the null.
    pm.CarSelect = nullptr;  // the city cannot do without its chase camera
    eng::Time::SetTimeScale(0.0f);
    Frame();

    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("CarSelect"), std::string::npos) << problems[0];
    // These three checks place the failure: the truck was bound earlier, while the scene key and
    // the time scale, still 0, belong to steps that come later.
    EXPECT_FALSE(eng::Prefs::HasKey("ThisScene")) << "steps after the failing one did not run";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(pm.playerIns.get(), pm.playerTruck[0].get()) << "steps before it did";
    Frame();  // the scene keeps running
    EXPECT_EQ(PlayManager::instance.get(), &pm);
}

// A scene leaves out the screen objects it has no use for: switching or reading one that is
// not there does nothing, so start-up completes and the frames log nothing.
TEST_F(StartupTest, ScreenObjectsASceneDoesNotHaveAreSkippedQuietly) {
    // Pointers to members, so the same list can be applied to the new manager of each scene.
    const PanelField dropped[] = {
        &PlayManager::ExitPanel,     &PlayManager::HandBrake_UI, &PlayManager::EngineStart_UI,
        &PlayManager::TutorialPanel, &PlayManager::StartTut,     &PlayManager::NewTut,
        &PlayManager::SteerOn,       &PlayManager::QualityPanel, &PlayManager::PausePanel,
        &PlayManager::MiniMap,       &PlayManager::TruckPanel,   &PlayManager::LoadingScreen};
    for (const char* scene : {"PlayOne", "Home", "garage"}) {
        SCOPED_TRACE(scene);
        problems.clear();
        PlayManager& pm = Open(scene);
        for (PanelField field : dropped)
            pm.*field = nullptr;
        pm.SteerText = nullptr;
        pm.VersionText = nullptr;
        UIAnimation::instance->PowerBar = nullptr;  // a garage showing only some bars
        UIAnimation::instance->GripBarText = nullptr;
        eng::Time::SetTimeScale(0.0f);
        // The first frame runs start-up, the other two the updates of a running scene with the
        // same objects absent.
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(problems, Names{});
        EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "start-up ran to the end";
        // Calls made after start-up must cope as well: 13 marks and colours the steering option,
        // whose SteerOn and SteerText are both null here.
        pm.PanelSettings(13);
        pm.SceneTwo();
        EXPECT_EQ(problems, Names{});
    }
}

TEST_F(StartupTest, PlayerNameComesFromTheServiceOrTheStoredNameOrGuest) {
    struct Case {
        const char* what;
        bool signedIn, signInSucceeds;
        const char* storedName;
        const char* shown;
    };
    // The sources in order: the service, whether signed in already or just now, then the stored
    // name, then "Guest".
    const Case cases[] = {
        {"signed in", true, false, "", "Ada"},
        {"sign-in succeeds", false, true, "", "Ada"},
        {"sign-in fails, a name from before", false, false, "Bob", "Bob"},
        {"sign-in fails, no name", false, false, "", "Guest"},
    };
    FakeAchievements service;
    AchievementsService::Use(&service);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Prefs::DeleteAll();
        eng::Prefs::SetString("name", c.storedName);
        // Set before Start, because the start-up asks the service for its state and tries to sign
        // in.
        service.signedIn = c.signedIn;
        service.signInSucceeds = c.signInSucceeds;
        PlayManager& pm = Start("PlayOne");
        EXPECT_EQ(pm.PlayerNameText->text, c.shown);
        // A name from the service is also stored, and that is what a later start without sign-in
        // can show, as in the "Bob" row.
        if (c.signedIn || c.signInSucceeds) {
            EXPECT_EQ(eng::Prefs::GetString("name"), "Ada");
        }
    }
    // The service is a local object, so it is unregistered before it goes out of scope.
    AchievementsService::Use(nullptr);
}

}  // namespace
}  // namespace game::test
