// The life of a job on the hub: acceptance, decline with the job point's re-arm, the goods
// info, the delivery's achievements and counters, and the way back to free driving; which drop
// point is the active one.

#include "JobsFixture.h"
#include "engine/ui/Slider.h"
#include "game/jobs/DropPoinTrigger.h"

namespace game::test {
namespace {

class LifecycleTest : public JobsTest {
protected:
    // Looks the drop point up by object name, so the result is null while no object of that name
    // is found.
    static eng::GameObject* DropPoint() { return eng::GameObject::Find("DropPoint"); }
};

// The minimap asks for the drop point every 0.1 s: the one it keeps must be the one a search of
// the scene finds, the first active one, whatever comes and goes.
TEST_F(LifecycleTest, TheActiveDropPointIsTheOneASearchFinds) {
    auto make = [](const char* name) {
        return eng::GameObject::Create(name)->AddComponent<DropPoinTrigger>();
    };
    DropPoinTrigger* first = make("First");
    EXPECT_EQ(DropPoinTrigger::Active(), first);
    EXPECT_EQ(DropPoinTrigger::Active(), first) << "kept";
    DropPoinTrigger* second = make("Second");
    EXPECT_EQ(DropPoinTrigger::Active(), first) << "the first made";
    // The second stays active throughout, yet the first takes its place back when it is switched
    // on again. The order of creation decides, not the order of enabling.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(DropPoinTrigger::Active(), second);
    first->gameObject()->SetActive(true);
    EXPECT_EQ(DropPoinTrigger::Active(), first);
    // The destroyed one must be given up at once, while the frame that frees it is still to come.
    eng::World::Current().DestroyNow(first->gameObject());
    EXPECT_EQ(DropPoinTrigger::Active(), second);
    Frame();  // the first is freed: one is left
    EXPECT_EQ(DropPoinTrigger::Active(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(DropPoinTrigger::Active(), nullptr);
    eng::World::Current().DestroyNow(second->gameObject());
}

TEST_F(LifecycleTest, AcceptingStartsTheChosenJobOfTheCity) {
    PlayManager& pm = City();
    // The key of job 2 in city 1: 10 * 1 + 2 + 1 = 13. It is stored before the job page opens.
    eng::Prefs::SetInt("13", 1);
    eng::Prefs::SetInt("FallPageSave", 2);
    // The gauges and the stored page start at values other than those accepting must leave, so a
    // step that was skipped would show up in the checks.
    pm.GoodsDamageSlider->SetValue(10.0f);
    pm.MaxHealth = 80.0f;
    pm.FuelSlider->SetValue(50.0f);  // where the last job's time gauge stopped
    ArriveAt(1);
    EXPECT_TRUE(pm.PlayerRB->isKinematic());
    JobButton(2).ClickFunction();
    NewAcceptButtonScript::instance->AcceptClickButton();
    Frame();

    ASSERT_NE(DropPoint(), nullptr);
    EXPECT_EQ(DropPoint()->transform()->position(), FixtureJob(1, 2)._dropPoint.position);
    TImerScript& clock = *TImerScript::instance;
    EXPECT_TRUE(clock.startCounter);
    EXPECT_EQ(clock.minutes, 4.0f);  // 5 : 00, borrowed in the first running frame
    EXPECT_EQ(clock.seconds, 60.0f);
    EXPECT_TRUE(pm.MissionActive);
    // Jobs are numbered through all cities, five to a city: 1 * 5 + 2 = 7. The `Mission` list is
    // flat in the same way, so only its entry 7 may be shown.
    EXPECT_EQ(pm.MissionNum, 7);
    for (size_t i = 0; i < pm.Mission.size(); ++i)
        EXPECT_EQ(IsShown(pm.Mission[i]), i == 7) << i;
    for (size_t c = 0; c < pm.PickPoints.size(); ++c)
        EXPECT_EQ(IsShown(pm.PickPoints[c]), c == 1) << c;
    EXPECT_TRUE(pm.PlayerTrailer[1]->gameObject()->activeSelf());
    EXPECT_FALSE(pm.PlayerTrailer[0]->gameObject()->activeSelf());
    EXPECT_FALSE(pm.PlayerRB->isKinematic());
    EXPECT_FALSE(IsShown(pm.JobPanel));
    EXPECT_TRUE(IsShown(pm.QualityPanel));
    EXPECT_EQ(pm.FuelSlider->maxValue, 300.0f);
    // A frame has run since the job was accepted, so the gauge may have moved a little and is not
    // compared with exactly 0. The old 50 would fail.
    EXPECT_LT(pm.FuelSlider->value(), 1.0f) << "the time gauge starts again";
    EXPECT_EQ(pm.GoodsDamageSlider->maxValue, 80.0f);
    EXPECT_EQ(pm.GoodsDamageSlider->value(), 80.0f);
    EXPECT_EQ(eng::Prefs::GetInt("FallPageSave"), 0);
    EXPECT_TRUE(eng::Prefs::HasKey("TimeOutPageSave"));
}

TEST_F(LifecycleTest, AcceptingAtOnceTakesTheJobLastChosenJobZeroOnAFreshScene) {
    PlayManager& pm = City();
    ArriveAt(0);
    NewAcceptButtonScript::instance->AcceptClickButton();
    EXPECT_EQ(pm.MissionNum, 0);
    // No frame has run since accepting, so the clock still reads the full 300 s as 5 minutes. The
    // borrow that turns it into 4 minutes and 60 seconds comes with the first running frame.
    EXPECT_EQ(TImerScript::instance->minutes, 5.0f);
}

TEST_F(LifecycleTest, ADeclinedJobPointStaysOffForTenSecondsThenOpensAgain) {
    PlayManager& pm = City();
    ArriveAt(0);
    // Kept before the decline, so the test holds on to the same object whatever the manager does
    // with its field.
    eng::GameObject* point = pm.currentMissionTrigger.get();
    ASSERT_NE(point, nullptr);
    pm.DeclineMission();
    EXPECT_FALSE(IsShown(pm.JobPanel));
    EXPECT_FALSE(pm.PlayerRB->isKinematic());
    // The two waits bracket the delay: still off after 9.9 s, on again by 10.1 s.
    Seconds(9.9f);
    EXPECT_FALSE(point->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(point->activeSelf());
    // The truck standing in it stops again: the page opens again.
    auto& trigger = *point->GetComponent<MissionSelectTrigger>();
    // Physics plays no part here: the four wheel entries and the stay at speed 0 are sent by hand,
    // the same sequence ArriveAt uses on a new point.
    for (int i = 0; i < 4; ++i)
        trigger.OnTriggerEnter(Body("WheelObj"));
    TruckStays(trigger, 0.0f);
    EXPECT_TRUE(IsShown(pm.JobPanel));
}

TEST_F(LifecycleTest, ADeclineWithoutTheJobPageShownDoesNotReArmThePoint) {
    PlayManager& pm = City();
    ArriveAt(0);
    eng::GameObject* point = pm.currentMissionTrigger.get();
    // With the page already hidden the decline has nothing to close, and no re-arm may be
    // scheduled. The 11 s wait runs past the usual ten seconds to show that none comes.
    pm.JobPanel->SetActive(false);
    pm.DeclineMission();
    Seconds(11.0f);
    EXPECT_FALSE(point->activeSelf());
}

TEST_F(LifecycleTest, TheGoodsInfoShowsTheJobInSixLinesAndStaysHiddenOutsideAJob) {
    PlayManager& pm = City();
    pm.GoodsInfoPanel->SetActive(false);
    pm.GetGoodsInfo();
    EXPECT_FALSE(IsShown(pm.GoodsInfoPanel));

    // City and job are set directly, without going through the job page. Job 3 pays 1000 + 100 *
    // 3, which gives the 1300 in the earnings line.
    NewGameManager::instance->_currentCityNo = 1;
    NewGameManager::instance->_currMissionIndex = 3;
    pm.MissionActive = true;
    pm.GetGoodsInfo();
    EXPECT_TRUE(IsShown(pm.GoodsInfoPanel));
    EXPECT_EQ(pm.GoodsInfoText->text,
              "Logistics = Company 1.3\nProduct = Cargo 1.3\nDestination = To 1.3\nEarnings = 1300 $"
              "\nTravel Distance = 1.3 km\n1.3 min");
    // The same call works as a toggle, so a second one hides the panel.
    pm.GetGoodsInfo();
    EXPECT_FALSE(IsShown(pm.GoodsInfoPanel));
}

TEST_F(LifecycleTest, TheFirstJobPageOfASignedInPlayerReportsTheDeliveryAgent) {
    PlayManager& pm = City();
    ArriveAt(0);
    // A page opened while signed out must leave the key unwritten. Otherwise the first page after
    // signing in would no longer count as the first, and its report would be lost.
    EXPECT_TRUE(service.reports.empty());
    EXPECT_FALSE(eng::Prefs::HasKey("FirstJobDone"));

    service.signedIn = true;
    pm.DeclineMission();
    pm.MissionPanelActivate();
    EXPECT_EQ(service.reports, (std::vector<std::string>{"achievement_delivery_agent"}));
    EXPECT_EQ(eng::Prefs::GetInt("FirstJobDone"), 1);
}

TEST_F(LifecycleTest, DeliveriesCountUpAndReportTheirAchievementsOnce) {
    PlayManager& pm = City();
    service.signedIn = true;
    // Marks the first job as done, so its own achievement does not mix with the delivery reports
    // compared below.
    eng::Prefs::SetInt("FirstJobDone", 1);
    struct Delivery {
        int city;
        int dropCount;
        int dropCountCity;
        std::vector<std::string> reported;
    } deliveries[] = {
        {0, 1, 1, {"achievement_dropship"}},
        {0, 2, 1, {}},
        {1, 3, 2, {"achievement_twin_cargo"}},
        {2, 4, 3, {}},
        {3, 5, 4, {"achievement_cargo_carrier", "achievement_terrific_transporter"}},
        {3, 6, 4, {}},
    };
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.dropCount);
        // Emptied for each row, so a row with no reports shows that an earlier achievement is not
        // sent a second time.
        service.reports.clear();
        NewGameManager::instance->_currentCityNo = d.city;
        pm.MissionUiTrigger();
        EXPECT_EQ(eng::Prefs::GetInt("DropCount"), d.dropCount);
        EXPECT_EQ(eng::Prefs::GetInt("DropCountCity"), d.dropCountCity);
        EXPECT_EQ(service.reports, d.reported);
    }
    EXPECT_EQ(eng::Prefs::GetInt("twin"), 1);
    EXPECT_EQ(eng::Prefs::GetInt("dropcity4"), 1);
}

TEST_F(LifecycleTest, APlayerWhoIsNotSignedInGetsNoReportsButTheCountersStillRun) {
    PlayManager& pm = City();
    // Called without an accepted job: the counter, the completion page and the disabled accept
    // button do not depend on the player being signed in.
    pm.MissionUiTrigger();
    EXPECT_TRUE(service.reports.empty());
    EXPECT_FALSE(eng::Prefs::HasKey("FirstJobDone"));
    EXPECT_EQ(eng::Prefs::GetInt("DropCount"), 1);
    EXPECT_FALSE(NewAcceptButtonScript::instance->ThisButton->interactable);
    EXPECT_TRUE(IsShown(pm.CompletePanel));
}

TEST_F(LifecycleTest, ContinueGoesBackToFreeDrivingWithEveryMarkerAndThePointArmed) {
    PlayManager& pm = City();
    ArriveAt(1);
    eng::GameObject* point = pm.currentMissionTrigger.get();
    NewAcceptButtonScript::instance->AcceptClickButton();
    // The flag is cleared by hand to stand for a delivery, before the completion page is opened
    // and then left by MissionContinue.
    pm.MissionActive = false;  // delivered
    pm.MissionUiTrigger();
    pm.PlayerHolt();
    pm.MissionContinue();
    EXPECT_TRUE(point->activeSelf());
    // Accepting a job in city 1 left only marker 1 shown, so the other three have to be brought
    // back on the way to free driving.
    for (size_t c = 0; c < pm.PickPoints.size(); ++c)
        EXPECT_TRUE(IsShown(pm.PickPoints[c])) << c;
    EXPECT_FALSE(pm.PlayerRB->isKinematic());
    EXPECT_FALSE(IsShown(pm.QualityPanel));
    EXPECT_FALSE(IsShown(pm.GoodsInfoPanel));
    EXPECT_FALSE(IsShown(pm.CompletePanel));
}

}  // namespace
}  // namespace game::test
