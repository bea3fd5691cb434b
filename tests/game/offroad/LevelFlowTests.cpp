// The offroad levels of "PlayTwo" as the game loads them: which level a save plays, where the
// truck starts, the completion's pay and unlock, retries, and the failures of the course
// (fall zones, checkpoints, workers), and what the levels' grounds hold (mud and sand, fords).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapView.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/autopilot/RoadDriver.h"
#include "game/core/PlayManager.h"
#include "game/jobs/TImerScript.h"
#include "game/offroad/OffroadManager.h"
#include "game/rules/FuelSystem.h"
#include "game/ui/SinglePlayer.h"
#include "game/offroad/fallDown.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/TrailerManager.h"
#include "game/world/RoadNetwork.h"

namespace game::test {
namespace {

// Loads "PlayTwo" into a real engine with the game's content and checks how its levels start, pay,
// fail and restart. A test writes its prefs first, since the level is chosen from them during the
// load, and then calls Load(), which points level, hub and ui at the new scene's objects. After
// that it either steps the world in frames of this length or calls the trigger handlers directly.
// The fall, worker and completion pages stop the game by setting the global time scale to 0, which
// Load() and TearDown() set back to 1.
constexpr float kFrame = 1.0f / 60.0f;

TEST(LevelTimeBonus, FallsFromFiveHundredToNoneAtTheLimitAndRisesPastIt) {
    struct Row {
        float taken, bonus;
    } rows[] = {{30.0f, 375.0f}, {0.0f, 500.0f}, {120.0f, 0.0f}, {30.5f, 375.0f}, {150.0f, 125.0f}, {400.0f, 500.0f}};
    // The bonus is 500 times the distance of taken / limit from 1, held at 500. 30 of 120 s is
    // 0.75 away and gives 375, 150 s is 0.25 away on the far side and gives 125, and 400 s would
    // give over 1,166 but is cut to 500. 30.5 s pays the same as 30.
    for (const Row& row : rows) EXPECT_FLOAT_EQ(LevelTimeBonus(120.0f, row.taken), row.bonus) << row.taken;
    EXPECT_EQ(LevelTimeBonus(0.0f, 10.0f), 0.0f) << "a level without a limit";
}

class OffroadTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;
    OffroadManager* level = nullptr;
    PlayManager* hub = nullptr;
    UIAnimation* ui = nullptr;

    void SetUp() override {
        eng::RegisterEngineTypes(eng::TypeRegistry::Get());
        RegisterGameTypes(eng::TypeRegistry::Get());
        std::string error;
        engine = eng::Engine::Create({.contentDir = CARGOHAUL_CONTENT_DIR}, error);
        ASSERT_TRUE(engine) << error;
        // Prefs are shared by the whole program, so a level, an unlock or money left by an earlier
        // run would change what this test loads.
        eng::Prefs::DeleteAll();
    }
    void TearDown() override {
        eng::Prefs::DeleteAll();
        eng::Time::SetTimeScale(1.0f);
    }

    void Load() {
        std::vector<std::string> errors;
        ASSERT_TRUE(world().scenes().LoadNow("PlayTwo", errors)) << (errors.empty() ? "" : errors[0]);
        // The half second lets the scene's objects start before their instances are read. The
        // pointers are fetched again on each call because a test may load several levels in turn,
        // and those of the previous scene must not be kept.
        Seconds(0.5f);
        level = OffroadManager::instance.get();
        hub = PlayManager::instance.get();
        ui = UIAnimation::instance.get();
        ASSERT_TRUE(level && hub && ui && level->CurrentPlayer);
        eng::Time::SetTimeScale(1.0f);
    }
    eng::World& world() { return engine->world(); }
    void Seconds(float s) {
        // Rounding matters here: 0.5 s divided by a 60th may come out just under 30 in floating
        // point, and cutting off the fraction would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world().Frame(kFrame);
    }
    glm::vec3 Truck() const { return level->CurrentPlayer->transform()->position(); }
    glm::vec3 Spawn(int n) {
        // The path must exist, as the result is used unchecked. The level itself may be hidden:
        // free driving puts Level7 away and its spawn is still read.
        return world().FindByPath(("Offroad/Level" + std::to_string(n) + "/Spawn").c_str())->transform()->position();
    }
    bool Shown(const std::string& path) { return world().FindByPath(path.c_str())->activeInHierarchy(); }
    std::string Label(const char* path) {
        return world().FindByPath(path)->GetComponent<eng::Text>()->text;
    }
};

TEST_F(OffroadTest, AFreshInstallPlaysTheFirstLevelFromItsStartAgainstItsClock) {
    Load();
    EXPECT_EQ(level->CurrentLevel, 0);
    // The default of -1 tells a stored 0 from a missing key, so this shows that the load wrote the
    // level back.
    EXPECT_EQ(eng::Prefs::GetInt("Levelnum", -1), 0);
    EXPECT_LT(glm::distance(Truck(), Spawn(0)), 1.5f);
    EXPECT_TRUE(Shown("Offroad/Level0"));
    EXPECT_FALSE(Shown("Offroad/Level1"));
    EXPECT_TRUE(Shown("Offroad/Ground0"));
    EXPECT_FALSE(Shown("Offroad/Ground1"));
    EXPECT_TRUE(TImerScript::instance->startCounter);
    EXPECT_TRUE(level->CurrentDropObj);
}

TEST_F(OffroadTest, ALevelPastTheLastPlaysTheLast) {
    // Levels count from 0 to 19, so 25 is past the end. The save must be corrected as well as the
    // level played.
    eng::Prefs::SetInt("Levelnum", 25);
    Load();
    EXPECT_EQ(level->CurrentLevel, 19);
    EXPECT_EQ(eng::Prefs::GetInt("Levelnum"), 19);
    EXPECT_LT(glm::distance(Truck(), Spawn(19)), 1.5f);
    EXPECT_TRUE(Shown("Offroad/Level19"));
}

// Each level on its own ground, with a full tank of twice its time limit and only its route
// on the minimap.
TEST_F(OffroadTest, EveryLevelStartsTheTruckStandingOnItsCourseWithATimeLimit) {
    for (int n = 0; n <= 19; ++n) {
        SCOPED_TRACE(n);
        eng::Prefs::SetInt("Levelnum", n);
        Load();
        Seconds(2.0f);
        EXPECT_LT(glm::distance(Truck(), Spawn(n)), 5.0f) << "let down on the ground, it may roll a little";
        EXPECT_FALSE(ui->FallPanel->activeSelf());
        EXPECT_GT(level->Level().Timer, 0.0f);
        const FuelSystem& fuel = *FuelSystem::instance;
        EXPECT_TRUE(fuel.FuelInUse);
        // A level with a 120 s limit gets a tank of 240, and after the 2.5 s run so far it must
        // still hold more than 228.
        EXPECT_FLOAT_EQ(fuel.FuelMaxValue, 2.0f * level->Level().Timer);
        EXPECT_GT(fuel.FuelValue, 0.95f * fuel.FuelMaxValue) << "full, a little used";
        const RoadRoute* route = RoadNetwork::instance->FindRoute("level " + std::to_string(n));
        ASSERT_TRUE(route);
        // A route of k nodes has k - 1 stretches between them, so an equal count leaves no room on
        // the map for another level's roads.
        EXPECT_EQ(eng::MapView::instance->plan().roads.size(), route->nodes.size() - 1);
    }
}

// Every course can be driven: the follow-the-road driver takes the truck and its trailer from
// the start to the drop point over the ground, across its bridges and fords, round its
// hairpins, past its workers, without a fall and inside the time limit.
TEST_F(OffroadTest, TheRoadDriverFinishesEveryLevelInsideItsTimeLimit) {
    for (int n = 0; n <= 19; ++n) {
        SCOPED_TRACE(n);
        eng::Prefs::SetInt("Levelnum", n);
        eng::Prefs::SetInt("Preview", 0);
        Load();
        RoadDriver& driver = *eng::FindObjectOfType<RoadDriver>();
        driver.DriveRoute("level " + std::to_string(n));
        const float limit = level->Level().Timer;
        // Completion sets the time scale to 0 and ends the loop early, but so does a fall or a
        // worker hit, so the checks below are needed to tell which it was. The extra 10 s bound a
        // run that never ends.
        for (float t = 0; t < limit + 10.0f && eng::Time::timeScale() > 0.0f; t += kFrame) world().Frame(kFrame);
        // Prefs are kept between rounds, so level n begins with the n that the previous level
        // unlocked. Only completing this level can make it n + 1.
        EXPECT_EQ(eng::Prefs::GetInt("UnlockNum"), n + 1) << "completed";
        EXPECT_LT(TImerScript::instance->_thetimetaken, limit);
        EXPECT_EQ(ui->FallNum + ui->KillNum, 0) << "no fall, no worker hit";
    }
}

TEST_F(OffroadTest, FreeDrivingHasNoDropPointAndNoClockOnTheLevelsGroundFromItsStart) {
    eng::Prefs::SetInt("IsFreeMode", 1);
    eng::Prefs::SetInt("Levelnum", 7);
    Load();
    EXPECT_TRUE(level->IsFreeMode);
    EXPECT_FALSE(level->CurrentDropObj);
    EXPECT_FALSE(TImerScript::instance->startCounter);
    EXPECT_TRUE(Shown("Offroad/Ground7"));
    // The course, with its drop point, is hidden while the ground stays, yet the truck still
    // starts from the hidden course's spawn.
    EXPECT_FALSE(Shown("Offroad/Level7")) << "no course";
    EXPECT_LT(glm::distance(Truck(), Spawn(7)), 1.5f);
}

// The ground under a point, as a wheel's ray finds it.
const eng::Collider* GroundUnder(float x, float z) {
    eng::RaycastHit hit;
    // The ray runs from a height of 60 down to -60 and reports the nearest hit, so a patch lying
    // over the ground is found before the ground itself. A miss gives nullptr.
    if (!eng::Physics::Raycast({x, 60.0f, z}, {0, -1, 0}, 120.0f, hit)) return nullptr;
    return hit.collider;
}

TEST_F(OffroadTest, MudAndSandLieOverTheGroundForTheWheelsToFind) {
    const struct {
        int level;
        const char* patch;
        const char* material;
    } cases[] = {{6, "Offroad/Ground6/Mud1", "DRVMudPhysics"}, {12, "Offroad/Ground12/Sand1", "DRVSandPhysics"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        eng::Prefs::SetInt("Levelnum", c.level);
        Load();
        // The patch's middle: half its grid along and across from its corner.
        const eng::GameObject& patch = *world().FindByPath(c.patch);
        const auto& grid = *patch.GetComponent<eng::HeightfieldCollider>();
        const eng::Transform& t = *patch.transform();
        // A grid of n columns spans n - 1 cells, so 11 columns of 2 m put the middle 10 m along.
        // Using the patch's own right and forward keeps the point on it when the patch is turned.
        const glm::vec3 middle = t.position() + t.right() * (0.5f * (grid.columns - 1) * grid.cellSize) +
                                 t.forward() * (0.5f * (grid.rows - 1) * grid.cellSize);
        const eng::Collider* ground = GroundUnder(middle.x, middle.z);
        ASSERT_TRUE(ground);
        // The material read from the collider carries the suffix " (Instance)", so the whole name
        // is compared, suffix included.
        EXPECT_EQ(ground->material().name, std::string(c.material) + " (Instance)");
    }
}

// Level 8's stream: the truck drives through the ford, held back by the water, and the deep
// water beside it is a fall.
TEST_F(OffroadTest, TheFordIsPassableAndTheDeepWaterBesideItIsAFall) {
    eng::Prefs::SetInt("Levelnum", 8);
    Load();
    const eng::Transform& water = *world().FindByPath("Offroad/Ground8/Ford2/Water")->transform();
    const glm::vec3 ford = water.position();
    // The truck is set down from 1.5 m above the water, turned with the stream's own rotation and
    // without speed, so what it does next comes from the ford and not from its earlier motion.
    hub->PlayerRB->SetPosition(ford + glm::vec3(0, 1.5f, 0));
    hub->PlayerRB->SetRotation(water.rotation());
    hub->PlayerRB->SetVelocity({0, 0, 0});
    Seconds(1.5f);
    EXPECT_FALSE(ui->FallPanel->activeSelf());
    EXPECT_GT(hub->PlayerRB->drag, 0.0f) << "in the water";
    EXPECT_GT(Truck().y, ford.y - 1.5f) << "standing on the ford's bed";
    const glm::vec3 deep = world().FindByPath("Offroad/Ground8/Ford2/DeepLeft")->transform()->position();
    hub->PlayerRB->SetPosition(deep + glm::vec3(0, 3, 0));
    // Waits up to 240 frames, 4 s of game time, and stops as soon as the page opens, since the
    // page also stops the clock.
    for (int i = 0; i < 240 && !ui->FallPanel->activeSelf(); ++i) world().Frame(kFrame);
    EXPECT_TRUE(ui->FallPanel->activeSelf());
}

TEST_F(OffroadTest, CompletingPaysCashTimeAndHealthBonusAndUnlocksTheNextLevel) {
    eng::Prefs::SetInt("Levelnum", 2);
    eng::Prefs::SetInt("UnlockNum", 5);
    Load();
    eng::Prefs::SetInt("MyMoney", 1000);
    // Pay, limit and time taken are set after Load(), because they live in the loaded scene. No
    // frame runs between here and the completion, so the clock cannot move the 30 s.
    level->LDetail[2].Cash = 300;
    level->LDetail[2].Timer = 120;
    level->HealthBonus = 50.7f;
    TImerScript::instance->_thetimetaken = 30.0f;
    level->OnLevelComplete();
    EXPECT_FLOAT_EQ(level->TimeBonus, 375.0f);
    // 300 cash, 375 for time and 50.7 for health make 725.7. The money is a whole number, so 1000
    // + 725.7 is stored as 1725, while the page rounds the same total up to 726.
    EXPECT_FLOAT_EQ(level->TotalCash, 725.7f);
    EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), 1725);
    EXPECT_EQ(hub->Gold, 1725);
    EXPECT_EQ(eng::Prefs::GetInt("UnlockNum"), 3) << "written even when lower than before";
    EXPECT_EQ(Label("Canvas/Pages/CompletePanel/Card/TotalCashText/Figure"), "726");
    EXPECT_EQ(Label("Canvas/Pages/CompletePanel/Card/CashText/Figure"), "300");
    EXPECT_EQ(Label("Canvas/Pages/CompletePanel/Card/TimeBonusText/Figure"), "375");
    EXPECT_EQ(Label("Canvas/Pages/CompletePanel/Card/HealthBonusText/Figure"), "50.7");
    EXPECT_TRUE(Shown("Canvas/Pages/CompletePanel"));
    EXPECT_FALSE(Shown("Offroad/Level2")) << "the course is put away";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_FALSE(TImerScript::instance->startCounter);
}

TEST_F(OffroadTest, RetryPutsTheTruckBackAndRecouplesTheTrailerExceptOnTheFirstLevel) {
    for (const int n : {0, 3}) {
        SCOPED_TRACE(n);
        eng::Prefs::SetInt("Levelnum", n);
        Load();
        TrailerManager& trailer = *hub->TrailerM;
        // The trailer is hidden and the truck moved and set rolling, so that the retry has
        // something to undo in each of the checks below.
        trailer.Trailer->SetActive(false);
        hub->PlayerRB->SetPosition(Spawn(n) + glm::vec3(20, 5, 20));
        hub->PlayerRB->SetVelocity({0, 0, 9});
        level->RetryLevel(false);
        // The tolerance is tight because no frame runs after the retry: the truck has had no time
        // to settle or roll.
        EXPECT_LT(glm::distance(Truck(), Spawn(n)), 0.01f);
        EXPECT_EQ(hub->PlayerRB->velocity(), glm::vec3(0.0f));
        // On level 0 the trailer stays hidden as it was left. On level 3 it must be back, and with
        // the number that level's details name.
        EXPECT_EQ(trailer.Trailer->activeSelf(), n != 0);
        if (n != 0) {
            EXPECT_EQ(hub->CurrentTrailer, level->LDetail[3].TrailerNumber);
        }
    }
}

// A collider standing for a body of the world: the truck's cab ("mainTruck") or another.
eng::Collider* Body(const char* tag) {
    eng::GameObject* o = eng::GameObject::Create(tag);
    o->SetTag(tag);
    return o->AddComponent<eng::BoxCollider>();
}

TEST_F(OffroadTest, FallsShowTheFirstGroupThenTheSecondAndContinueFromTheLastCheckpoint) {
    eng::Prefs::SetInt("Levelnum", 5);
    Load();
    fallDown& checkpoint = *world().FindByPath("Offroad/Level5/CheckPoint0")->GetComponent<fallDown>();
    fallDown& fall = *world().FindByPath("Offroad/FallZones/East")->GetComponent<fallDown>();
    eng::Collider* truck = Body("mainTruck");
    const auto firstGroupShown = [&] { return ui->Step1[0]->activeSelf() && !ui->Step2[0]->activeSelf(); };

    // The first fall before any checkpoint: back to the start.
    hub->PlayerRB->SetPosition({100, 2, 0});
    fall.OnTriggerEnter(truck);
    EXPECT_TRUE(ui->FallPanel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(firstGroupShown());
    // Closing the page is what moves the truck back and restarts the clock; the fall itself only
    // opens the page and stops the game.
    ui->FallPageOpen(false);
    EXPECT_LT(glm::distance(Truck(), Spawn(5)), 0.01f);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // A checkpoint crossed twice keeps the later pose.
    for (const glm::vec3 at : {glm::vec3(10, 3, 10), glm::vec3(-20, 3, 12)}) {
        // The pose kept is that of the truck's rigid body. The collider passed in was never moved
        // and serves only for its tag.
        hub->PlayerRB->SetPosition(at);
        checkpoint.OnTriggerEnter(truck);
    }
    // The truck is moved away from the checkpoint first, so ending up at (-20, 3, 12) can only
    // come from the stored pose.
    hub->PlayerRB->SetPosition({100, 2, 0});
    fall.OnTriggerEnter(truck);
    EXPECT_FALSE(firstGroupShown()) << "a second fall shows the second group";
    ui->FallPageOpen(false);
    EXPECT_LT(glm::distance(Truck(), glm::vec3(-20, 3, 12)), 0.01f);
}

TEST_F(OffroadTest, OnlyTheTruckSetsOffFallZonesCheckpointsAndWorkers) {
    eng::Prefs::SetInt("Levelnum", 4);
    Load();
    eng::GameObject& lastPoint = *world().FindByPath("Offroad/LastPoint");
    // The continue position is held by this object, so if it has not moved, the checkpoint ignored
    // the car.
    const glm::vec3 before = lastPoint.transform()->position();
    eng::Collider* car = Body("Untagged");
    world().FindByPath("Offroad/FallZones/Below")->GetComponent<fallDown>()->OnTriggerEnter(car);
    world().FindByPath("Offroad/Level4/CheckPoint0")->GetComponent<fallDown>()->OnTriggerEnter(car);
    SinglePlayer& worker = *world().FindByPath("Offroad/Level4/Worker0")->GetComponent<SinglePlayer>();
    worker.OnTriggerEnter(car);
    EXPECT_FALSE(ui->FallPanel->activeSelf());
    EXPECT_FALSE(ui->WorkerPanel->activeSelf());
    EXPECT_EQ(lastPoint.transform()->position(), before);

    // The same worker now reacts to the truck's tag, which shows that the silence before was due
    // to the tag and not to a worker that never reacts.
    worker.OnTriggerEnter(Body("mainTruck"));
    EXPECT_TRUE(ui->WorkerPanel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
}

TEST_F(OffroadTest, DrivingOffTheMapOpensTheFallPageInsteadOfFallingForEver) {
    Load();
    // Over the rim of the ground, heading out of the map.
    hub->PlayerRB->SetPosition({0, 24, 115});
    hub->PlayerRB->SetVelocity({0, 0, 10});
    for (int i = 0; i < 240 && !ui->FallPanel->activeSelf(); ++i) world().Frame(kFrame);
    EXPECT_TRUE(ui->FallPanel->activeSelf());
    // Under ordinary gravity a free fall from 24 to -20 takes about 3 s, less than the 4 s allowed
    // above. The height therefore shows that the truck was caught on the way down, not just at
    // some point.
    EXPECT_GT(Truck().y, -20.0f);
}

}  // namespace
}  // namespace game::test
