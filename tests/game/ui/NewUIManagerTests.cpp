/*
 * Exercises the mission screens' manager on a hand-built world instead of a loaded scene. The
 * fixture creates the tagged trucks, figures, clock, camera and panels, then runs one frame so
 * that start-up can find them. Tests press a button by calling the manager's method and advance
 * time in small fixed frames, since continuing and driving off finish in delayed stages. Results
 * are read from the objects, from the saved preferences and from a static flag for the GUI
 * controls, which outlives a single test and is therefore set again for each.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "game/jobs/DistanceBonus.h"
#include "game/jobs/GoodDamageCharges.h"
#include "game/jobs/JobMoneyBonus.h"
#include "game/jobs/NewDropPoint.h"
#include "game/jobs/TImerScript.h"
#include "game/jobs/TotalRevenueBonus.h"
#include "game/jobs/TotalTImeBonus.h"
#include "game/jobs/TrafficViolationCharges.h"
#include "engine/ui/Image.h"
#include "game/ui/NewUIManager.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game::test {
namespace {

constexpr float kStep = 0.05f;  // s a frame

// A completion page after a delivery: the six figures showing their last values, the drop
// point, the delivered trailer set ("loadedTruck"), the player's truck (its body tagged
// "mainTruck" two levels below the root), the clock, the chase camera and the panels.
class MissionScreenTest : public ::testing::Test {
protected:
    MissionScreenTest() {
        // The in-memory store goes in first, so everything created below reads and writes
        // preferences there and tests do not affect each other.
        eng::Prefs::Use(store.get());
        NewUIManager::guiControlsEnabled = true;
        truckRoot = eng::GameObject::Create("Truck");
        auto* chassis = eng::GameObject::Create("Chassis", truckRoot->transform());
        // The tag sits on the body, while the tests expect the root as the truck, so the manager
        // has to get from one to the other.
        eng::GameObject::Create("Body", chassis->transform())->SetTag("mainTruck");
        eng::GameObject::Create("Trailers")->SetTag("loadedTruck");
        eng::GameObject::Create("HomeTruck")->SetTag("homeScr");
        dropPoint = eng::GameObject::Create("DropPoint");
        dropPoint->AddComponent<NewDropPoint>();
        camera = eng::GameObject::Create("Camera")->AddComponent<ChaseCamera>();

        auto* page = eng::GameObject::Create("CompletePage");
        // The figures agree with each other: 1500 + 200 + 300 earned, less 500 and 100 in charges,
        // makes the total of 1400.
        Figure<TrafficViolationCharges>(page, 500);
        Figure<GoodDamageCharges>(page, 100);
        Figure<TotalTImeBonus>(page, 300);
        Figure<game::JobMoneyBonus>(page, 1500);
        Figure<DistanceBonus>(page, 200);
        total = Figure<TotalRevenueBonus>(page, 1400);

        auto* clockObject = eng::GameObject::Create("Clock");
        clock = clockObject->AddComponent<TImerScript>();
        clock->timerText = clockObject->AddComponent<eng::Text>();
        // Text and numbers describe the same time, so a test can tell whether both were cleared.
        clock->timerText->text = "02 : 13";
        clock->minutes = 2;
        clock->seconds = 13;

        manager = eng::GameObject::Create("Mission")->AddComponent<NewUIManager>();
        manager->_loadingPannel = eng::GameObject::Create("Loading");
        manager->_currentMissionTriggerPoint = eng::GameObject::Create("Trigger");
        // Starts hidden, so finding it active later shows that the continue button reached that
        // step.
        manager->_currentMissionTriggerPoint->SetActive(false);
        manager->_levelCompletePannelFinishScreen = eng::GameObject::Create("Finish");
        // The two steering options of the mission screens and their four pictures.
        manager->_steeringButtons = eng::GameObject::Create("WheelOption");
        manager->_steeringButtons->AddComponent<eng::Image>();
        manager->_buttonsCOntrols = eng::GameObject::Create("ArrowsOption");
        manager->_buttonsCOntrols->AddComponent<eng::Image>();
        // The order matters because pictures are picked by position: off then on for the wheel,
        // then the same for the arrows.
        for (const char* picture : {"wheel_off", "wheel_on", "arrows_off", "arrows_on"})
            manager->_swipeInages.push_back(eng::Sprite{picture});
        // The truck's controller: only its fields are used.
        controls = truckRoot->AddComponent<DRVCarControllerV2>();
        controls->SetEnabled(false);
        world.Frame(kStep);  // start-up finds the figures, the clock and the job manager
    }
    // The preferences hold a plain pointer to the store, so it is detached before the member that
    // owns the store is destroyed.
    ~MissionScreenTest() override { eng::Prefs::Use(nullptr); }

    template <class T>
    T* Figure(eng::GameObject* page, float value) {
        T* figure = page->AddComponent<T>();
        figure->_rewards = figure->_earnedRewards = value;
        return figure;
    }

    void RunFor(float seconds) {
        // The tolerance keeps rounding from adding a frame: 0.1 s is 2 frames and 1.3 s is 26.
        for (float t = 0; t + 1e-4f < seconds; t += kStep)
            world.Frame(kStep);
    }

    // Members are destroyed in reverse order, so the world goes before the store declared above
    // it.
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::World world;
    eng::GameObject* truckRoot;
    eng::GameObject* dropPoint;
    ChaseCamera* camera;
    TotalRevenueBonus* total;
    TImerScript* clock;
    NewUIManager* manager;
    DRVCarControllerV2* controls;
};

TEST_F(MissionScreenTest, TheOtherContinueClearsTheFiguresButTheTotal) {
    NewUIManager::guiControlsEnabled = false;  // as the settlement leaves it
    manager->ContinueLevelCOmplete();
    // Each cleared figure is checked through one of its two value fields, alternating between
    // them; the total, which must survive, is checked through both.
    EXPECT_EQ(manager->_trafficInstance->_rewards, 0.0f);
    EXPECT_EQ(manager->_goodsDamage->_earnedRewards, 0.0f);
    EXPECT_EQ(manager->_tymBonusInstance->_rewards, 0.0f);
    EXPECT_EQ(manager->_jbInstance->_earnedRewards, 0.0f);
    EXPECT_EQ(manager->_distInstance->_rewards, 0.0f);
    EXPECT_EQ(total->_rewards, 1400.0f);
    EXPECT_EQ(total->_earnedRewards, 1400.0f);

    // At once: the trailer set and the drop point gone, the camera on the truck's root.
    EXPECT_EQ(eng::GameObject::FindWithTag("loadedTruck"), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<NewDropPoint>(), nullptr);
    EXPECT_TRUE(manager->_currentMissionTriggerPoint->activeSelf());
    EXPECT_EQ(camera->playerCar.get(), truckRoot->transform());
}

TEST_F(MissionScreenTest, TheOtherContinueBlinksTheFinishPanelAndClearsTheClock) {
    NewUIManager::guiControlsEnabled = false;
    manager->ContinueLevelCOmplete();
    // The times bracket two stages. Between 1.3 and 1.5 s the loading panel closes, the GUI
    // controls return and the finish panel hides; between 3.1 and 3.3 s the finish panel comes
    // back and the clock is cleared.
    struct Check {
        float at;  // s after the press
        bool loading, gui, finish;
        const char* clock;
    } checks[] = {
        {1.3f, true, false, true, "02 : 13"},
        {1.5f, false, true, false, "02 : 13"},
        {3.1f, false, true, false, "02 : 13"},
        {3.3f, false, true, true, "00 : 00"},
    };
    float now = 0.0f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // The table holds times since the press, so just the difference is run: from 1.3 to 1.5 s
        // that is 4 frames.
        RunFor(c.at - now);
        now = c.at;
        EXPECT_EQ(manager->_loadingPannel->activeSelf(), c.loading);
        EXPECT_EQ(NewUIManager::guiControlsEnabled, c.gui);
        EXPECT_EQ(manager->_levelCompletePannelFinishScreen->activeSelf(), c.finish);
        EXPECT_EQ(clock->timerText->text, c.clock);
    }
    EXPECT_EQ(clock->minutes, 0.0f);
    EXPECT_EQ(clock->seconds, 0.0f);
}

TEST_F(MissionScreenTest, TheOtherContinueStopsWithoutTheDeliveredTrailerSet) {
    eng::World::Current().DestroyNow(eng::GameObject::FindWithTag("loadedTruck"));
    manager->ContinueLevelCOmplete();
    // Four seconds reach past the last delayed stage at about 3.2 s, so a sequence that had
    // started anyway would show in the checks below.
    RunFor(4.0f);
    EXPECT_EQ(manager->_distInstance->_rewards, 200.0f);
    EXPECT_FALSE(manager->_currentMissionTriggerPoint->activeSelf());
    EXPECT_NE(eng::FindObjectOfType<NewDropPoint>(), nullptr);
    EXPECT_EQ(clock->timerText->text, "02 : 13");
}

TEST_F(MissionScreenTest, DriveSwapsTheHomeTruckForThePlayableOneBehindTheLoadingPanel) {
    // Hidden first, because the fixture creates the panel active and the check after the press
    // would otherwise prove nothing.
    manager->_loadingPannel->SetActive(false);
    NewUIManager::guiControlsEnabled = false;
    manager->Drive();
    EXPECT_TRUE(manager->_loadingPannel->activeSelf());
    // The home truck is still there after 0.1 s and gone after 0.2 s, when the panel closes and
    // the camera gets its target. The GUI controls follow later, within the next 0.2 s.
    RunFor(0.1f);
    EXPECT_NE(eng::GameObject::FindWithTag("homeScr"), nullptr);
    RunFor(0.1f);
    EXPECT_EQ(eng::GameObject::FindWithTag("homeScr"), nullptr);
    EXPECT_FALSE(manager->_loadingPannel->activeSelf());
    EXPECT_EQ(camera->playerCar.get(), truckRoot->transform());
    EXPECT_FALSE(NewUIManager::guiControlsEnabled);
    RunFor(0.2f);
    EXPECT_TRUE(NewUIManager::guiControlsEnabled);
}

TEST_F(MissionScreenTest, DriveWithoutAHomeTruckDoesNotLeaveTheLoadingPanelUp) {
    eng::World::Current().DestroyNow(eng::GameObject::FindWithTag("homeScr"));
    manager->Drive();
    RunFor(0.5f);
    EXPECT_FALSE(manager->_loadingPannel->activeSelf());
    // With no home truck the swap is not made, so the camera keeps its empty target, but the panel
    // still has to close.
    EXPECT_EQ(camera->playerCar.get(), nullptr);
}

TEST_F(MissionScreenTest, PauseTurnsTheGuiControlsOffUntilContinue) {
    manager->PausePannel();
    EXPECT_FALSE(NewUIManager::guiControlsEnabled);
    // The flag outlives the GUI pass, which sets the GUI's own flag back every frame.
    eng::GUI::enabled = true;
    NewUIManager::ApplyGuiControls();
    EXPECT_FALSE(eng::GUI::enabled);
    manager->ContinuePauseButton();
    EXPECT_TRUE(NewUIManager::guiControlsEnabled);
    EXPECT_TRUE(eng::GUI::enabled);
}

TEST_F(MissionScreenTest, EachSteeringOptionIsSavedAndShownAsChosen) {
    const auto picture = [](const eng::Ref<eng::GameObject>& option) {
        return option->GetComponent<eng::Image>()->sprite.path;
    };
    manager->SteeringSelect();
    // The default of -1 differs from both saved values, so a choice that was not written cannot
    // pass as 0 or 1.
    EXPECT_EQ(eng::Prefs::GetInt("con", -1), 1);
    EXPECT_EQ(picture(manager->_steeringButtons), "wheel_on");
    EXPECT_EQ(picture(manager->_buttonsCOntrols), "arrows_off");
    manager->ButtonControl();
    EXPECT_EQ(eng::Prefs::GetInt("con", -1), 0);
    EXPECT_EQ(picture(manager->_steeringButtons), "wheel_off");
    EXPECT_EQ(picture(manager->_buttonsCOntrols), "arrows_on");
}

TEST_F(MissionScreenTest, ContinueAfterPauseGivesBackTheSavedSteeringChoice) {
    struct Case {
        int con;  // -1: never chosen
        bool wheelAfter;
    } cases[] = {
        {1, true},
        {0, false},
        {-1, false},  // no choice yet counts as arrow buttons
        {2, false},   // unknown: left as the pause set it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.con);
        // Removes the key left by the previous case, without which the -1 row would read an old
        // choice.
        eng::Prefs::DeleteAll();
        if (c.con >= 0) eng::Prefs::SetInt("con", c.con);
        // Starts with the wheel on so that the pause visibly turns it off. Continuing must then
        // set it from the saved value: 1 brings the wheel back, the other rows leave it off.
        controls->steeringWheelControl = true;
        manager->PausePannel();
        EXPECT_FALSE(controls->steeringWheelControl) << "no wheel while paused";
        manager->ContinuePauseButton();
        EXPECT_EQ(controls->steeringWheelControl, c.wheelAfter);
    }
}

TEST_F(MissionScreenTest, StartEngineRunsTheTrucksEngine) {
    controls->engineRunning = false;
    manager->StartEngine();
    EXPECT_TRUE(controls->engineRunning);
    // The test does not hand over a truck, so the manager must have found the root itself from the
    // tagged body.
    EXPECT_EQ(manager->_currTruck.get(), truckRoot);
}

}  // namespace
}  // namespace game::test
