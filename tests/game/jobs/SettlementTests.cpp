// The delivery: the settlement's pay-out for the cases that matter, its timeline, the
// figures' counting, experience and the level table, unlocking and the secured deliveries.

#include "JobsFixture.h"
#include "engine/ui/Slider.h"

namespace game::test {
namespace {

// These tests fix what a delivery pays, when it pays and what it unlocks. Deliver prepares job 0
// of city 0 and fires the drop point; the settlement then runs on game time, so a test advances
// frames before reading the figures on NewDropPoint and the balance in eng::Prefs. Cargo condition
// and tickets are set before Deliver, because the terms are computed a quarter of a second after
// it. Experience, levels, unlocking and the secured count are also tested by calling their methods
// without a full delivery.
class SettlementTest : public JobsTest {
protected:
    // Job 0 of city 0 with limit and fee set, running, delivered after `taken` seconds.
    void Deliver(float limit, float fee, float taken) {
        Missions& job = NewGameManager::instance->_gmMissionsLevels[0]._missions[0];
        job._timers = limit;
        job._cashPoints = fee;
        NewGameManager::instance->_currentCityNo = 0;
        NewGameManager::instance->_currMissionIndex = 0;
        TImerScript::instance->_thetimetaken = taken;
        PlayManager::instance->MissionActive = false;
        NewDropPoint::instance->JobDoneTrigger();
    }
    // A figure's text sits beside it on the same object, so it is reached through the figure
    // component.
    static std::string Shown(eng::Component* figure) { return figure->GetComponent<eng::Text>()->text; }
};

TEST_F(SettlementTest, TheTotalIsTheTermsSumRoundedHalfAwayFromZeroAndMayLowerTheMoney) {
    // The time bonus is 500 times the share of the limit left, with the time taken cut to whole
    // seconds: 120.7 counts as 120, leaving 180 of 300 and a bonus of 300. Distance adds 200 in
    // each case, and a ticket costs 250.
    struct Case {
        const char* what;
        float limit, fee, taken, conditionLost, tickets;  // the charge is 10 a point lost
        const char* timeBonus;
        const char* traffic;
        const char* total;
        int paid;
    } cases[] = {
        {"300 left of 180: 300 + 200 + 1500", 300, 1500, 120.7f, 0, 0, "$300", "$0", "$2000", 2000},
        {"one second left: 500 / 300 shows as $2", 300, 1500, 299.9f, 0, 0, "$2", "$0", "$1702", 1702},
        {"damage over the pay: 100 + 200 + 500 - 1000", 300, 500, 240, 100, 0, "$100", "$0", "$-200", -200},
        {"two tickets cost 500", 300, 1500, 120.7f, 0, 2, "$300", "$500", "$1500", 1500},
        {"234.5 adds 235", 1000, 0, 931.2f, 0, 0, "$35", "$0", "$235", 235},
        {"-0.5 adds -1: 0.5 + 200 + 49 - 250", 1000, 49, 999, 25, 0, "$1", "$0", "$-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayManager& pm = City();
        eng::Prefs::SetInt("MyMoney", 500);
        // The slider holds the condition that is left, so a loss is set by going down from the
        // maximum; 25 points lost cost 250.
        pm.GoodsDamageSlider->SetValue(pm.GoodsDamageSlider->maxValue - c.conditionLost);
        NewGameManager::instance->_trafficTickets = c.tickets;
        Deliver(c.limit, c.fee, c.taken);
        // Payment comes at 2.88 s and the total then counts up for a fraction of a second, so 3.5
        // s leaves the shown texts settled.
        Seconds(3.5f);
        NewDropPoint& drop = *NewDropPoint::instance;
        EXPECT_EQ(Shown(drop._toytymBonus.get()), c.timeBonus);
        EXPECT_EQ(Shown(drop._dstb.get()), "$200");
        EXPECT_EQ(Shown(drop._traffcVic.get()), c.traffic);
        // The sum is rounded once, from unrounded terms. In the last case 0.5 + 200 + 49 - 250 is
        // -0.5 and gives -1; adding the shown $1 instead would give 0.
        EXPECT_EQ(Shown(drop._totalrvnInst.get()), c.total);
        EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), 500 + c.paid);
        // The amount held in memory must agree with the stored balance after the payment.
        EXPECT_EQ(pm.Gold, 500 + c.paid);
    }
}

TEST_F(SettlementTest, TheFiguresStartAndTheMoneyIsPaidAtTheTimelinesTimes) {
    PlayManager& pm = City();
    pm.GoodsDamageSlider->SetValue(pm.GoodsDamageSlider->maxValue);  // undamaged
    const int balance = eng::Prefs::GetInt("MyMoney");
    EXPECT_EQ(balance, 500) << "the city's start-up reads the balance, which creates it";
    Deliver(300, 1500, 120.7f);
    NewDropPoint& drop = *NewDropPoint::instance;
    // At first the line shows whole minutes only, so 120.7 s reads as 2.
    EXPECT_EQ(drop._timetakentextminutes->text, "2 mins");
    EXPECT_EQ(drop._distancetakentext->text, "90 km");
    struct Check {
        float at;  // seconds after the delivery
        float timeBonus, distance, fee, total;
        bool paid;
    } checks[] = {
        {0.28f, 0, 0, 0, 0, false},      // terms computed at 0.25, no figure started
        {0.33f, 300, 0, 0, 0, false},    // time bonus at 0.30
        {0.65f, 300, 200, 0, 0, false},  // distance at 0.62
        {2.07f, 300, 200, 0, 0, false},  // the pause until 2.09
        {2.11f, 300, 200, 1500, 0, false},
        {2.86f, 300, 200, 1500, 0, false},
        {2.90f, 300, 200, 1500, 2000, true},  // total and payment at 2.88
    };
    float now = 0.0f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // Seconds takes a duration, while the table gives times since the delivery, so only the
        // difference is run.
        Seconds(c.at - now);
        now = c.at;
        // The figures' targets are compared, not the values counted so far, so the counting does
        // not blur the moment at which each one starts.
        EXPECT_EQ(drop._toytymBonus->_earnedRewards, c.timeBonus);
        EXPECT_EQ(drop._dstb->_earnedRewards, c.distance);
        EXPECT_EQ(drop._jbInst->_earnedRewards, c.fee);
        EXPECT_EQ(drop._totalrvnInst->_earnedRewards, c.total);
        EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), c.paid ? balance + 2000 : balance);
    }
    // The job's 150 points lie in the range from 100 to 299, which is level 1.
    EXPECT_EQ(drop._levelText->text, "Level 1");
    EXPECT_EQ(drop._exPointsTextRty->text, "150");
    // From the clock on, the time-taken line is the clock's text of the time taken.
    EXPECT_EQ(drop._timetakentextminutes->text, "02 : 00");
}

TEST_F(SettlementTest, TheTotalCountsUpByNineThousandASecondAndSettlesOnItsTarget) {
    City();
    TotalRevenueBonus& total = *NewDropPoint::instance->_totalrvnInst;
    total.CountTo(2000.0f);
    // At 60 frames a second a step is 9000 / 60 = 150. After 13 steps the count is 1950, still
    // short; the 14th overshoots to 2100, and the next frame sets it back to 2000 and stops.
    for (int frame = 1; frame <= 14; ++frame)
        Frame();
    EXPECT_EQ(total._rewards, 2100.0f);  // 14 steps of 150
    EXPECT_EQ(Shown(&total), "$2100");
    Frame();
    EXPECT_EQ(total._rewards, 2000.0f);
    EXPECT_FALSE(total._startCounter);
    // A smaller total later drops to its target at once.
    total.CountTo(500.0f);
    Frame();
    EXPECT_EQ(Shown(&total), "$500");
}

TEST_F(SettlementTest, ALateDeliveryAfterAnExtensionEarnsTheOverrunsShare) {
    City();
    Missions& job = NewGameManager::instance->_gmMissionsLevels[0]._missions[0];
    job._timers = 300.0f;
    TImerScript::instance->ConvertSecondsToMinutes(360.0f);  // 60 s over
    // Only the 60 s beyond the limit count: 500 * 60 / 300 = 100.
    EXPECT_EQ(NewUIManager::instance->CalculateTimeBonus(), 100.0f);
    TImerScript::instance->ConvertSecondsToMinutes(0.0f);
    // With no time taken the whole limit is left, which gives the full 500.
    EXPECT_EQ(NewUIManager::instance->CalculateTimeBonus(), 500.0f);
}

TEST_F(SettlementTest, TheLevelTableHasInclusiveBoundsAndNoLevelOutsideIt) {
    // The rows stand on both sides of a bound, such as 299 for level 1 and 300 for level 2. Below
    // 100 and from 15000 on, the result is -1.
    const std::pair<int, int> table[] = {{0, -1},    {99, -1},   {100, 1},    {299, 1},
                                         {300, 2},   {699, 2},   {700, 3},    {1199, 3},
                                         {1200, 4},  {7499, 10}, {7500, 11},  {13299, 14},
                                         {13300, 15}, {14999, 15}, {15000, -1}};
    for (const auto& [xp, level] : table)
        EXPECT_EQ(LevelForExperience(xp), level) << xp;
}

TEST_F(SettlementTest, ExperienceIsTheJobsLessTheWithheldShareTruncated) {
    // The job is worth 150 points. Withholding a quarter leaves 112.5, cut to 112. In the last
    // case 14990 + 150 = 15140 lies beyond the table, so "curLvl" keeps the 0 set beforehand.
    struct Case {
        float withheld;
        int start, added;
        int level;  // "curLvl" afterwards
    } cases[] = {{0.0f, 280, 150, 2}, {0.1f, 0, 135, 1}, {0.25f, 0, 112, 1}, {0.0f, 14990, 150, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withheld);
        PlayManager& pm = City();
        pm.xp = c.withheld;
        eng::Prefs::SetInt("xpPoints", c.start);
        eng::Prefs::SetInt("curLvl", 0);
        NewDropPoint::instance->EarnedXpPoints();
        NewDropPoint::instance->XpPointsAndLevelUp();
        EXPECT_EQ(eng::Prefs::GetInt("xpPoints"), c.start + c.added);
        EXPECT_EQ(eng::Prefs::GetInt("curLvl"), c.level);
    }
}

TEST_F(SettlementTest, ADeliveryOpensTheCitysNextJobAndTheLastJobOpensNothing) {
    City();
    NewGameManager& jobs = *NewGameManager::instance;
    jobs._currentCityNo = 1;
    jobs._currMissionIndex = 2;
    NewDropPoint::instance->UnlockNextMission();
    // The job just delivered has index 2 and key "13", so the next one in city 1 is "14".
    EXPECT_EQ(eng::Prefs::GetInt("14"), 1);

    eng::Prefs::DeleteAll();
    // Index 4 is the city's last job. The keys checked below include its own "15", a sixth job's
    // "16" and the next city's first, "21"; none may appear.
    jobs._currMissionIndex = 4;
    NewDropPoint::instance->UnlockNextMission();
    for (const char* key : {"15", "16", "21", "11", "1"})
        EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
}

TEST_F(SettlementTest, TheFourthUndamagedDeliveryReportsTheSecuredAchievement) {
    PlayManager& pm = City();
    service.signedIn = true;
    NewUIManager& ui = *NewUIManager::instance;
    // The count runs one behind the deliveries: the first undamaged one leaves it at 0, and the
    // fourth brings it to 3, which sends the single report.
    const int expected[] = {0, 1, 2, 3};
    for (int secured : expected) {
        ui.GoodsDamageCharges();
        EXPECT_EQ(eng::Prefs::GetInt("SecuredDrop"), secured);
        EXPECT_EQ(service.reports.size(), secured == 3 ? 1u : 0u);
    }
    EXPECT_EQ(eng::Prefs::GetInt("Secured"), 1);
    // A damaged delivery does not count.
    pm.GoodsDamage = 10.0f;
    // The charge is 1000 for each unit of GoodsDamage, so 10 costs 10000, and the count stays at
    // 3.
    EXPECT_EQ(ui.GoodsDamageCharges(), 10.0f * 1000.0f);
    EXPECT_EQ(eng::Prefs::GetInt("SecuredDrop"), 3);
}

TEST_F(SettlementTest, EachDeliveryIsJudgedSecuredByItsOwnCargoCondition) {
    PlayManager& pm = City();
    eng::Slider& cargo = *pm.GoodsDamageSlider;
    const struct {
        float conditionLost;
        // One city serves all four deliveries, so the count carries over. The damaged second one
        // adds nothing and does not start the count again, since the third then gives 1.
        int securedDrop;
    } deliveries[] = {{0, 0}, {30, 0}, {0, 1}, {0, 2}};
    for (const auto& d : deliveries) {
        cargo.SetValue(cargo.maxValue - d.conditionLost);
        Deliver(300, 1000, 60);
        // The wait runs past the payment at 2.88 s, so one settlement has paid before the next
        // delivery changes the cargo's condition.
        Seconds(3.2f);
        EXPECT_EQ(eng::Prefs::GetInt("SecuredDrop"), d.securedDrop) << d.conditionLost;
    }
}

}  // namespace
}  // namespace game::test
