// The road rules of a city job: the speed check with its fines and notice, the speed and
// distance read-outs, the job fuel gauge and the cargo damage charge.

#include <algorithm>
#include <cmath>

#include "HubFixture.h"

namespace game::test {
namespace {

class RoadRulesTest : public HubTest {
protected:
    RoadRulesTest() { AchievementsService::Use(&achievements); }
    ~RoadRulesTest() override { AchievementsService::Use(nullptr); }

    // The city with a job under way whose drop point is at the origin; the truck stands at
    // `truckAt` on the x axis.
    PlayManager& StartJob(int money, float truckAt = 1000.0f) {
        PlayManager& pm = Start("PlayOne");
        Missions job;
        job._timers = 300.0f;
        NewGameManager::instance->_gmMissionsLevels = {GameLevels{0.0f, {job}}};
        eng::GameObject* canvas = pm.FinePanel->transform()->parent()->gameObject();
        pm.SpeedFineText = eng::GameObject::Create("SpeedFineText", canvas->transform())
                               ->AddComponent<eng::Text>();
        pm.SpeedText =
            eng::GameObject::Create("SpeedText", canvas->transform())->AddComponent<eng::Text>();
        pm.DistaceText =
            eng::GameObject::Create("DistaceText", canvas->transform())->AddComponent<eng::Text>();
        pm.playerIns->transform()->SetPosition({truckAt, 0.0f, 0.0f});
        pm.OnceInFiveSec = false;
        pm.MissionActive = true;
        eng::Prefs::SetInt("MyMoney", money);
        achievements.signedIn = true;
        return pm;
    }
    // Holds the truck at `kmh` for `seconds` of game time.
    void Drive(PlayManager& pm, float kmh, float seconds) {
        pm.Controls->speed = kmh;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            Frame();
    }
    static int Money() { return eng::Prefs::GetInt("MyMoney"); }
    int Reports(const std::string& achievement) const {
        return static_cast<int>(
            std::count(achievements.reports.begin(), achievements.reports.end(), achievement));
    }

    FakeAchievements achievements;
};

TEST_F(RoadRulesTest, AtExactlyTheLimitNothingIsFinedButTheExpertIsReported) {
    PlayManager& pm = StartJob(500);
    Drive(pm, 100.0f, 12.0f);
    EXPECT_EQ(Money(), 500);
    EXPECT_FALSE(Active(pm.FinePanel));
    EXPECT_EQ(pm.SpeedFineText->text, "No Mission Active Now");
    EXPECT_EQ(Reports("achievement_expert_trucker"), 1);
    EXPECT_EQ(eng::Prefs::GetInt("expert"), 1);
    EXPECT_EQ(Reports("achievement_whizz"), 0);
}

TEST_F(RoadRulesTest, OneSpellOfSpeedingIsFinedOnceHoweverLongItLasts) {
    PlayManager& pm = StartJob(500);
    pm.Gold = 200;  // the scene's default: the fine is charged on the saved balance
    Drive(pm, 100.1f, 60.0f);
    EXPECT_EQ(Money(), 400);
    EXPECT_EQ(pm.Gold, 400);
    EXPECT_EQ(pm.GoldText->text, "400");
    EXPECT_TRUE(Active(pm.FinePanel));
    EXPECT_EQ(pm.SpeedFineText->text, "Regular speed limit = 100 KMPH\nTotal Fine = 100 $");
    EXPECT_EQ(Reports("achievement_whizz"), 1);
}

TEST_F(RoadRulesTest, SlowingDownBetweenTwoSpellsMakesTwoFines) {
    PlayManager& pm = StartJob(500);
    Drive(pm, 105.0f, 6.0f);
    Drive(pm, 95.0f, 6.0f);
    EXPECT_FALSE(Active(pm.FinePanel)) << "a check at 95 clears the notice";
    Drive(pm, 105.0f, 6.0f);
    EXPECT_EQ(Money(), 300);
}

TEST_F(RoadRulesTest, TheCheckRunsOncePerDelayOfGameTime) {
    PlayManager& pm = StartJob(500);
    Drive(pm, 50.0f, 0.1f);
    EXPECT_TRUE(pm.OnceInFiveSec);
    EXPECT_TRUE(pm.IsInvoking(&PlayManager::InvokeOnceInFiveSec));
    // Paused, the re-arm waits: speeding behind a prompt is not checked.
    eng::Time::SetTimeScale(0.0f);
    Drive(pm, 105.0f, 30.0f);
    EXPECT_EQ(Money(), 500);
    eng::Time::SetTimeScale(1.0f);
    Drive(pm, 105.0f, 5.1f);
    EXPECT_EQ(Money(), 400);
}

TEST_F(RoadRulesTest, AFineNeverTakesTheMoneyBelowZero) {
    struct Case {
        int money;
        float kmh;
        int left;
    } const cases[] = {
        {99, 105.0f, 0},                       // less than the fine: all of it
        {100, 105.0f, 0},                      // exactly the fine
        {101, 105.0f, 1},   {499, 111.0f, 0},  // the heavy fine, with less in hand
        {800, 111.0f, 300},
    };
    for (const Case& c : cases) {
        PlayManager& pm = StartJob(c.money);
        Drive(pm, c.kmh, 1.0f);
        EXPECT_EQ(Money(), c.left) << c.money << " at " << c.kmh;
    }
}

TEST_F(RoadRulesTest, AboveTheHeavyLimitTheFineIsFiveHundredOncePerSpell) {
    PlayManager& pm = StartJob(2000);
    Drive(pm, 111.0f, 1.0f);
    EXPECT_EQ(Money(), 1500);
    EXPECT_TRUE(pm.SpeedLimitEighty && pm.SpeedLimitFifty);
    EXPECT_EQ(pm.SpeedFineText->text, "Regular speed limit = 110 KMPH\nTotal Fine = 500 $");
    Drive(pm, 105.0f, 10.0f);
    EXPECT_EQ(Money(), 1500) << "easing off to the lower tier is the same spell";
    Drive(pm, 95.0f, 5.0f);
    EXPECT_FALSE(pm.SpeedLimitEighty || pm.SpeedLimitFifty) << "both flags clear together";
    // A spell fined at 100 that then passes 110 pays the heavy fine too.
    Drive(pm, 105.0f, 5.0f);
    Drive(pm, 115.0f, 5.0f);
    EXPECT_EQ(Money(), 900);
}

TEST_F(RoadRulesTest, WithoutAJobNothingIsCheckedButTheSpeedIsShown) {
    PlayManager& pm = StartJob(500);
    pm.MissionActive = false;
    pm.DistaceText->text = "untouched";
    Drive(pm, 150.0f, 12.0f);
    EXPECT_EQ(Money(), 500);
    EXPECT_FALSE(pm.OnceInFiveSec) << "no check ran";
    EXPECT_EQ(pm.SpeedText->text, "150 Km/h");
    EXPECT_EQ(pm.DistaceText->text, "untouched");
}

TEST_F(RoadRulesTest, TheReadOutsRoundHalvesToEvenOnTwoDistanceScales) {
    struct Case {
        float units;  // truck to drop point
        const char* shown;
    } const distances[] = {
        {249.9f, "62 m"},  // truncated to 249, a quarter of it
        {10.0f, "2 m"},    // 2.5 -> 2
        {14.0f, "4 m"},    // 3.5 -> 4
        {250.0f, "1 km"},  // the scales do not meet
        {625.0f, "2 km"},  // 2.5 -> 2
        {875.0f, "4 km"},  // 3.5 -> 4
    };
    for (const Case& c : distances) {
        PlayManager& pm = StartJob(500, c.units);
        Frame();
        EXPECT_EQ(pm.DistaceText->text, c.shown) << c.units;
    }
    PlayManager& pm = StartJob(500);
    Drive(pm, 2.5f, kFrame);
    EXPECT_EQ(pm.SpeedText->text, "2 Km/h");
    Drive(pm, 3.5f, kFrame);
    EXPECT_EQ(pm.SpeedText->text, "4 Km/h");
}

TEST_F(RoadRulesTest, TheJobFuelGaugeFillsWithTheJobsTimeUpToItsMaximum) {
    PlayManager& pm = StartJob(500);
    eng::Slider& gauge = *pm.FuelSlider;
    gauge.maxValue = 3.0f;
    gauge.SetValue(0.0f);
    Drive(pm, 0.0f, 2.0f);
    EXPECT_NEAR(gauge.value(), 2.0f, 1e-3f);
    Drive(pm, 0.0f, 5.0f);
    EXPECT_EQ(gauge.value(), 3.0f);
}

TEST_F(RoadRulesTest, TheDamageChargeIsTenAPointLostUpToAThousand) {
    PlayManager& pm = StartJob(500);
    eng::Slider& cargo = *pm.GoodsDamageSlider;
    for (auto [left, charge] : {std::pair{100.0f, 0.0f}, {70.0f, 300.0f}, {0.0f, 1000.0f}}) {
        cargo.SetValue(left);
        pm.GetDamageFine();
        EXPECT_EQ(pm.GoodsDamage, charge) << left;
    }
    cargo.maxValue = 200.0f;
    cargo.SetValue(0.0f);
    pm.GetDamageFine();
    EXPECT_EQ(pm.GoodsDamage, 1000.0f) << "capped";
}

}  // namespace
}  // namespace game::test
