// The tank: its size by mode, the drain while the engine runs, the refuel clamped by the next
// display update, the empty event once per refill and the prompts that pause play.

#include "../core/HubFixture.h"
#include "game/rules/FuelSystem.h"

namespace game::test {
namespace {

// Builds a fresh fuel system on the city scene for a test and moves time by whole frames. The
// prompts and the level image are plain objects, so a test reads the outcome from their active
// state, the fill amount and the global time scale.
class FuelTest : public HubTest {
protected:
    // The city in free driving or with a job of `timeLimit` seconds chosen; the tank sized.
    FuelSystem& StartCity(bool freeDriving, float timeLimit = 300.0f) {
        // The mode and the job's time limit are in place before the first frame, because the tank
        // is sized from them there.
        eng::Prefs::SetInt("IsFreeMode", freeDriving ? 1 : 0);
        PlayManager& pm = Start("PlayOne");
        Missions job;
        job._timers = timeLimit;
        NewGameManager::instance->_gmMissionsLevels = {GameLevels{0.0f, {job}}};
        eng::GameObject* fuelObject = eng::GameObject::Create("Fuel");
        auto& fuel = *fuelObject->AddComponent<FuelSystem>();
        // Set to true on purpose: the size test expects false after the first frame, which proves
        // that start-up clears it.
        fuel.FuelInUse = true;
        eng::Transform* canvas = pm.FinePanel->transform()->parent();
        // The three fields are reached through member pointers. All three objects start hidden, so
        // one found active later was opened by the fuel system.
        for (auto field :
             {&FuelSystem::FuelFillPrompt, &FuelSystem::FuelFillEmpty, &FuelSystem::FuelGameOver}) {
            fuel.*field = eng::GameObject::Create("Prompt", canvas);
            (fuel.*field)->SetActive(false);
        }
        fuel.FuelImage = eng::GameObject::Create("Level", canvas)->AddComponent<eng::Image>();
        Frame();  // its Start sizes the tank
        return fuel;
    }
    // Fills by `percent` at the prompt and closes it: the tank is in use.
    static void FillAtPrompt(FuelSystem& fuel, float percent) {
        // The fill comes between opening and closing because closing at zero fuel brings up the
        // empty notice on the next update.
        fuel.NotiFiFuelFillCity(true);
        fuel.FuelPercentageAdd(percent);
        fuel.NotiFiFuelFillCity(false);
    }
    void RunFor(float seconds) {
        constexpr float kStep = 0.25f;
        // The cast drops a remainder below a quarter second: 1.5 s gives 6 frames, 1.6 s also
        // gives 6.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
            world.Frame(kStep);
    }
    static bool Shown(const eng::Ref<eng::GameObject>& prompt) { return prompt->activeSelf(); }
};

TEST_F(FuelTest, AFullTankLastsTwiceItsSizeInSecondsOfEngineTime) {
    struct Case {
        bool freeDriving;
        float timeLimit;
        float tank;
    } const cases[] = {
        {true, 300.0f, 200.0f},   // free driving: 200 whatever the job
        {false, 300.0f, 600.0f},  // a job: twice its time limit
    };
    for (const Case& c : cases) {
        FuelSystem& fuel = StartCity(c.freeDriving, c.timeLimit);
        EXPECT_EQ(fuel.FuelMaxValue, c.tank);
        EXPECT_EQ(fuel.FuelValue, 0.0f) << "the tank starts empty";
        EXPECT_FALSE(fuel.FuelInUse);
        FillAtPrompt(fuel, 100.0f);
        // Fuel drains at half a unit a second, so 200 units last 400 s. After 399 s half a unit is
        // left and the image shows 0.5 / 200 = 0.0025; the next 1.5 s pass the end.
        RunFor(2.0f * c.tank - 1.0f);
        EXPECT_FALSE(fuel.FuelEmpty) << c.tank;
        EXPECT_NEAR(fuel.FuelImage->fillAmount(), 0.5f / c.tank, 1e-3f);
        RunFor(1.5f);
        EXPECT_TRUE(fuel.FuelEmpty) << c.tank;
    }
}

TEST_F(FuelTest, TheEngineOffDrainsNothing) {
    FuelSystem& fuel = StartCity(true);
    // Half of the 200 units is 100, and the exact comparison below allows no drain at all.
    FillAtPrompt(fuel, 50.0f);
    PlayManager::instance->Controls->engineRunning = false;
    RunFor(100.0f);
    EXPECT_EQ(fuel.FuelValue, 100.0f);
}

TEST_F(FuelTest, ARefuelPastTheTopIsClampedAtTheNextUpdate) {
    FuelSystem& fuel = StartCity(false, 300.0f);
    FillAtPrompt(fuel, 100.0f);
    fuel.FuelValue = 500.0f;
    // Half of the 600-unit tank is 300, so 500 becomes 800. Adding does not limit the value; the
    // next frame brings it down to 600.
    fuel.FuelPercentageAdd(50.0f);
    EXPECT_EQ(fuel.FuelValue, 800.0f);
    Frame();
    EXPECT_EQ(fuel.FuelValue, 600.0f);
}

TEST_F(FuelTest, InFreeDrivingTheEmptyNoticeOpensOncePerRefill) {
    FuelSystem& fuel = StartCity(true);
    FillAtPrompt(fuel, 10.0f);  // 20: 40 s of driving
    RunFor(41.0f);
    EXPECT_TRUE(Shown(fuel.FuelFillEmpty));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Closing the notice lets time run again while the tank stays at zero, so the next 5 s would
    // show a repeated notice.
    fuel.NotiFiFuelEmpty(false);
    RunFor(5.0f);
    EXPECT_FALSE(Shown(fuel.FuelFillEmpty)) << "still empty, but not raised again";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // Another 20 units make the event possible again, and 41 s outlast their 40 s.
    fuel.FuelPercentageAdd(10.0f);
    RunFor(41.0f);
    EXPECT_TRUE(Shown(fuel.FuelFillEmpty)) << "used up again after a refuel";
}

TEST_F(FuelTest, ClosingThePromptWithoutFuelOpensTheEmptyNoticeAtTheNextUpdate) {
    FuelSystem& fuel = StartCity(true);
    fuel.NotiFiFuelFillCity(true);
    EXPECT_TRUE(Shown(fuel.FuelFillPrompt));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the prompt pauses play";
    fuel.NotiFiFuelFillCity(false);
    EXPECT_FALSE(Shown(fuel.FuelFillPrompt));
    Frame();
    EXPECT_TRUE(Shown(fuel.FuelFillEmpty));
}

TEST_F(FuelTest, DuringAJobAnEmptyTankOnlyRaisesTheFlags) {
    // A 20 s limit gives a 40-unit tank, which is empty after 80 s; the run takes 81.
    FuelSystem& fuel = StartCity(false, 20.0f);
    PlayManager::instance->MissionActive = true;
    FillAtPrompt(fuel, 100.0f);
    RunFor(81.0f);
    EXPECT_TRUE(fuel.FuelEmpty && fuel.FuelEmptyOnce);
    EXPECT_FALSE(Shown(fuel.FuelFillEmpty));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(PlayManager::instance->Controls->canControl) << "the truck can still be driven";
}

TEST_F(FuelTest, AWatchedAdClosesTheNoticesAndResumesPlay) {
    FuelSystem& fuel = StartCity(true);
    fuel.NotiFiFuelFillCity(true);
    // Both windows are up at once, so a single call has to close the pair and restart time.
    fuel.NotiFiFuelEmpty(true);
    fuel.CheckAfterAd();
    EXPECT_FALSE(Shown(fuel.FuelFillPrompt) || Shown(fuel.FuelFillEmpty));
    EXPECT_TRUE(fuel.FuelInUse);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace game::test
