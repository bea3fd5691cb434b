// The hub's other operations: money, the store page, the per-frame step, putting the truck
// back on its marker and opening the truck panel.

#include <climits>

#include <glm/glm.hpp>

#include "HubFixture.h"
#include "engine/app/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/Platform.h"
#include "game/map/MiniMapManager.h"
#include "game/vehicle/DRVCamManager.h"

namespace game::test {
namespace {

using Names = std::vector<std::string>;

// Start opens a scene and runs its first frame. Tests that must add objects or references before
// that frame call Open instead and then run Frame themselves.
class HubOperationsTest : public HubTest {};

// Follows the balance through its three places: the Gold field, the saved MyMoney value and the
// GoldText label. With nothing saved beforehand, GetGold yields the starting 500, and a reward of
// 250 must bring both the save and the label to 750.
TEST_F(HubOperationsTest, BalanceStartsAtFiveHundredAndRewardsAddUp) {
    PlayManager& pm = Start("PlayOne");
    pm.GetGold();
    EXPECT_EQ(pm.Gold, 500);
    pm.GetMoreGold(250);
    EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), 750);
    EXPECT_EQ(pm.GoldText->text, "750");
    // Writing the field alone is not enough for the other two places; SetGold carries it into the
    // save and the label.
    pm.Gold = 42;
    pm.SetGold();
    EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), 42);
    EXPECT_EQ(pm.GoldText->text, "42");
    // A reward never wraps the balance round.
    pm.Gold = INT_MAX - 10;
    // The plain sum would pass INT_MAX by 90, and signed overflow is undefined in C++, so the
    // reward has to stop at the maximum.
    pm.GetMoreGold(100);
    EXPECT_EQ(pm.Gold, INT_MAX);
}

TEST_F(HubOperationsTest, ResetSaveDataForgetsEverything) {
    eng::Prefs::SetInt("MyMoney", 9000);
    eng::Prefs::SetInt("ThisTruck", 1);
    PlayManager& pm = Start("Home");
    pm.debugOn = true;
    pm.ResetSaveData();
    // HasKey tells a removed key from one that is still stored with the value zero.
    EXPECT_FALSE(eng::Prefs::HasKey("ThisTruck"));
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Data Reset Done"), infos.end());
    // The 9000 saved before the scene opened must be gone, so reading the balance again gives the
    // starting 500.
    pm.GetGold();
    EXPECT_EQ(pm.Gold, 500);
}

TEST_F(HubOperationsTest, QuitStoresTheAdFlagAndAsksToQuit) {
    eng::InputSystem input;
    // The input system is a local of this test, so it is installed before QuitGame needs it and
    // uninstalled before it goes out of scope.
    eng::Input::Use(&input);
    PlayManager& pm = Start("Home");
    pm.QuitGame();
    EXPECT_EQ(eng::Prefs::GetInt("ChartBoostOn"), 1);
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(input.quitRequested()) << "the main loop stops on it";
    // The request is held outside the fixture object, so it is cleared here rather than carried
    // into the next test.
    ClearQuitRequest();
    eng::Input::Use(nullptr);
}

class StorePageTest : public HubOperationsTest {
protected:
    // Replaces the settings and the address opener for the length of a test. The opener only
    // records the address and reports success, so no browser starts.
    StorePageTest() {
        eng::Settings::Use(&settings);
        SetAddressOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    // The opener's lambda holds this fixture's pointer and the settings point at a member, so both
    // are detached here, before the members are destroyed.
    ~StorePageTest() override {
        SetAddressOpener(nullptr);
        eng::Settings::Use(nullptr);
    }
    eng::SettingsTable settings;
    // Addresses in the order they were opened; it stays empty when each request is refused.
    std::vector<std::string> opened;
};

TEST_F(StorePageTest, OpensOurOwnStorePageAsOneAddressWhateverTheButtonSays) {
    settings.Set("storeUrlPrefix", std::string("https://store.example/details?id="));
    settings.Set("packageName", std::string("org.cargohaul.game"));
    PlayManager& pm = Start("Home");
    // The button's text must not reach the address: the result is exactly the prefix followed by
    // the package name, passed as a single entry.
    pm.MoreGames("'; rm -rf ~ #");
    EXPECT_EQ(opened, Names{"https://store.example/details?id=org.cargohaul.game"});
}

TEST_F(StorePageTest, RefusesAnAddressThatIsNotAWebPage) {
    struct Case {
        const char* prefix;
        const char* package;
    };
    const Case cases[] = {
        {"--help ", "org.cargohaul.game"},          // would be read as an option
        {"file:///etc/", "passwd"},                 // not a web page
        {"https://store.example/details?id=", ""},  // no package identifier
    };
    PlayManager& pm = Start("Home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        settings.Set("storeUrlPrefix", std::string(c.prefix));
        settings.Set("packageName", std::string(c.package));
        // One hub serves all the cases, so the list is emptied to make each case account for
        // exactly one problem of its own.
        problems.clear();
        pm.MoreGames("");
        EXPECT_EQ(problems.size(), 1u);
    }
    EXPECT_EQ(opened, Names{});
}

TEST_F(HubOperationsTest, CityFrameCopiesTheTrucksStateAndGatesTheSteeringWheel) {
    eng::Prefs::SetInt("ControlsSet", 1);
    PlayManager& pm = Start("PlayOne");
    pm.Controls->speed = 42.0f;
    // The speed and the engine state are copied during a frame, so a change to the truck shows in
    // the hub only after one has run.
    Frame();
    EXPECT_EQ(pm.speed, 42.0f);
    EXPECT_TRUE(pm.EngineStartOn);
    EXPECT_TRUE(pm.EngineStart_UI->GetComponent<eng::Image>()->enabled());
    EXPECT_TRUE(pm.Controls->steeringWheelControl);
    EXPECT_TRUE(pm.AccelActive) << "the first-drive tutorial step fired";

    pm.PausePanel->SetActive(true);
    Frame();
    EXPECT_FALSE(pm.Controls->steeringWheelControl) << "no wheel over the pause menu";
    EXPECT_FALSE(pm.EngineStart_UI->GetComponent<eng::Image>()->enabled());

    pm.PausePanel->SetActive(false);
    // With the engine off the start picture goes but the wheel stays, so the wheel depends on the
    // pause panel and not on the engine.
    pm.Controls->engineRunning = false;
    Frame();
    EXPECT_FALSE(pm.EngineStartOn);
    EXPECT_FALSE(pm.EngineStart_UI->GetComponent<eng::Image>()->enabled());
    EXPECT_TRUE(pm.Controls->steeringWheelControl);
    EXPECT_EQ(problems, Names{});
}

TEST_F(HubOperationsTest, OffroadFrameCopiesTheSpeedOfTheClone) {
    PlayManager& pm = Start("PlayTwo");
    pm.Controls->speed = 17.0f;
    Frame();
    EXPECT_EQ(pm.speed, 17.0f);
    EXPECT_EQ(problems, Names{});
}

TEST_F(HubOperationsTest, SpawnOnStartPutsTheTruckBackAndRestoresDriving) {
    eng::Prefs::SetInt("SpawnPoint", 1);
    PlayManager& pm = Start("PlayOne");
    pm.playerIns->transform()->SetPosition({99.0f, 0.0f, 0.0f});
    pm.PanelSettings(4);
    pm.RetryTransform();
    // Saved marker 1 stands at x = 20, so the truck returns from 99 to 20.
    EXPECT_EQ(pm.playerIns->transform()->position(), glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(ActivePanels(pm),
              (Names{"PlayPanel", "TimerPanel", "MiniMap", "MinMapObj", "SettingBack"}));
    // PlayerHoltGo must be waiting as a delayed call at this point.
    EXPECT_TRUE(pm.IsInvoking(&PlayManager::PlayerHoltGo));
}

TEST_F(HubOperationsTest, TruckPanelOpensInTheCityAndClosesBackToDriving) {
    PlayManager& pm = Start("PlayOne");
    pm.TruckPanelC();
    EXPECT_TRUE(Active(pm.TruckPanel)) << "open, with the truck back on its marker";
    // No marker was saved, so the truck goes to the first one, at x = 10.
    EXPECT_EQ(pm.playerIns->transform()->position(), glm::vec3(10.0f, 0.0f, 0.0f));
    pm.TruckPanelC();
    EXPECT_FALSE(Active(pm.TruckPanel));
    EXPECT_TRUE(Active(pm.PlayPanel));
}

TEST_F(HubOperationsTest, OffroadStartHandsTheCamerasToTheClonedTruck) {
    Open("PlayTwo");
    auto* cameras = eng::GameObject::Create("Cameras")->AddComponent<DRVCamManager>();
    // Disabled beforehand, so that finding it enabled after the frame proves the hub switched it
    // on.
    cameras->SetEnabled(false);
    Frame();
    PlayManager& pm = *PlayManager::instance;
    EXPECT_FALSE(DRVCarChange::instance->selectScreen);
    EXPECT_TRUE(cameras->enabled());
    EXPECT_EQ(cameras->target.get(), pm.playerIns->transform());
    EXPECT_EQ(pm.CarSelect->playerCar.get(), pm.playerIns->transform());
    EXPECT_EQ(problems, Names{});
}

TEST_F(HubOperationsTest, TheCitysSelectViewHoldsTheTrucksAndGlidesTheCameraToOne) {
    Open("PlayOne");
    DRVCarChange& view = *DRVCarChange::instance;
    PlayManager& pm = *PlayManager::instance;
    for (const auto& truck : pm.playerTruck)
        view.vehicles.push_back(truck->GetComponent<DRVCarControllerV2>());
    // The trucks and the chosen index are filled in before the first frame, because the select
    // view's start reads the list.
    view.activeObjectIdx = 1;
    auto* cameraObject = eng::GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    Frame();  // the hub takes truck 0 into use; the select view's start stops both trucks
    ASSERT_EQ(view.objects.size(), 2u);
    EXPECT_FALSE(pm.playerTruck[1]->GetComponent<DRVCarControllerV2>()->canControl);

    // The camera looks along +Z: its goal stands 15 m behind truck 1, raised by the offset.
    const glm::vec3 truck = pm.playerTruck[1]->transform()->position();
    const glm::vec3 goal = truck + glm::vec3(0.0f, 1.0f, -15.0f);
    const float before = glm::distance(cameraObject->transform()->position(), goal);
    Frame();
    const float after = glm::distance(cameraObject->transform()->position(), goal);
    // Each frame covers kFrame * 5 of the remaining distance. With a frame of 0.02 s, for example,
    // that is a tenth, so 10 m would shrink to 9 m.
    EXPECT_NEAR(after, before * (1.0f - kFrame * 5.0f), 1e-3f);

    view.SelectClick();
    // Taken after the click, so only movement in the following frame can fail the check.
    const glm::vec3 stopped = cameraObject->transform()->position();
    Frame();
    EXPECT_EQ(cameraObject->transform()->position(), stopped) << "the select view is over";
    EXPECT_EQ(problems, Names{});
}

TEST_F(HubOperationsTest, PickPointMarkersShowOneCityOrAll) {
    PlayManager& pm = Open("PlayOne");
    for (const char* name : {"PickA", "PickB", "PickC"}) {
        pm.PickPoints.push_back(eng::GameObject::Create(name));
        // Hidden at first, so the first frame itself has to show them.
        pm.PickPoints.back()->SetActive(false);
    }
    Frame();
    const auto shown = [&pm] {
        std::vector<bool> result;
        for (const auto& marker : pm.PickPoints)
            result.push_back(marker->activeSelf());
        return result;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})) << "the city starts with all";
    pm.PickPointActive(1, false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // With true as the second argument the index no longer narrows the choice, and all three
    // markers show.
    pm.PickPointActive(2, true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(HubOperationsTest, TheMapCameraHangsUnderTheTruckWhereItIs) {
    Open("PlayOne");
    auto* camera = eng::GameObject::Create("MapCamera");
    camera->SetTag("miniMapCamera");
    camera->transform()->SetPosition({1.0f, 50.0f, 2.0f});
    auto* body = eng::GameObject::Create("Body");
    body->SetTag("mainTruck");
    body->transform()->SetPosition({5.0f, 0.0f, 5.0f});
    auto* map = eng::GameObject::Create("Minimap")->AddComponent<MiniMapManager>();
    Frame();
    map->SetCameraChild();
    EXPECT_EQ(camera->transform()->parent(), body->transform());
    // Attaching must keep the world position. If the old coordinates were reused as an offset from
    // the body, the camera would jump to (6, 50, 7).
    EXPECT_EQ(camera->transform()->position(), glm::vec3(1.0f, 50.0f, 2.0f));
    EXPECT_EQ(problems, Names{});
}

TEST_F(HubOperationsTest, SceneOneClearsTheMainCameraToBlackAndContinueResumes) {
    PlayManager& pm = Start("garage");
    // The camera is created after the hub's first frame, so SceneOne has to find it when called.
    auto* camera = eng::GameObject::Create("MainCamera")->AddComponent<eng::Camera>();
    camera->gameObject()->SetTag("MainCamera");
    pm.SceneOne();
    EXPECT_EQ(camera->clearFlags, eng::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, (eng::Color{0.0f, 0.0f, 0.0f, 1.0f}));

    pm.PanelSettings(4);
    pm.GameContinue();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pm.PauseGame);
}

TEST_F(HubOperationsTest, CitySelectedMovesTheStartMarkerAndIgnoresUnknownCities) {
    PlayManager& pm = Start("PlayOne");
    pm.CitySelected(2);
    EXPECT_EQ(pm.SpawnPoint.get(), pm.SpawnPoints[2].get());
    EXPECT_EQ(eng::Prefs::GetInt("SpawnPoint"), 2);
    // Index 3 is refused: the saved choice stays 2 and one problem is reported.
    pm.CitySelected(3);
    EXPECT_EQ(eng::Prefs::GetInt("SpawnPoint"), 2);
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace game::test
