// Choosing a job: the opening keys, the job point's wheel count rule, the board and the job
// buttons (texts, locks, the click) and the city map's start place.

#include <optional>

#include "JobsFixture.h"
#include "game/jobs/MapSelection.h"
#include "game/jobs/StopZone.h"

namespace game::test {
namespace {

// These tests follow the player from the first start to a chosen job, by way of stored keys, the
// job point, the board and its buttons. Trigger handlers and clicks are called directly, so no
// physics contact is needed. State is shared through eng::Prefs and the managers' instances:
// City() sets up the city before those instances are used, and keys that decide a lock are written
// before ArriveAt fills the buttons. The map tests start from "Home" instead and use CityMap,
// whose GameStart turns the stored map point into a start place.
class SelectionTest : public JobsTest {
protected:
    // A city map of four points, its start step not yet run.
    static MapSelection& CityMap() {
        auto* map = eng::GameObject::Create("CityMap")->AddComponent<MapSelection>();
        // Different paths for the two states let a test tell from a point's sprite whether it is
        // highlighted.
        map->Selected = {"on.png"};
        map->UnSelected = {"off.png"};
        for (int i = 0; i < 4; ++i)
            map->MapPoint.push_back(eng::GameObject::Create("Point")->AddComponent<eng::Image>());
        return *map;
    }
};

TEST_F(SelectionTest, FirstStartCreatesTheOpeningKeysAndKeepsExistingValues) {
    // Both values are stored before the city starts. The 0 differs from the 1 that the opening
    // keys receive, so overwriting it would show.
    eng::Prefs::SetInt("17", 0);
    eng::Prefs::SetInt("xpPoints", 40);
    City();
    for (const char* key : {"3", "5", "23", "41", "43", "61", "67"}) {
        // Existence is checked apart from the value because a job's lock depends on the key being
        // there, not on what it holds.
        EXPECT_TRUE(eng::Prefs::HasKey(key)) << key;
        EXPECT_EQ(eng::Prefs::GetInt(key), 1) << key;
    }
    EXPECT_EQ(eng::Prefs::GetInt("17"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("xpPoints"), 40);
    EXPECT_TRUE(eng::Prefs::HasKey("crTruck"));
    EXPECT_FALSE(eng::Prefs::HasKey("7"));
}

TEST_F(SelectionTest, TheJobPointFiresOnlyForFourWheelsAndATruckStoppedBelowHalfASpeedUnit) {
    // The speed is judged after rounding to a whole number, with halves going to the even
    // neighbour. The limit therefore includes 0.5, which becomes 0, while 0.6 becomes 1 and keeps
    // the page shut.
    struct Case {
        const char* what;
        int wheels;
        float speed;
        bool opens;
    } cases[] = {
        {"three wheels never fire", 3, 0.0f, false},
        {"four wheels at rest", 4, 0.0f, true},
        {"0.5 rounds to the even 0", 4, 0.5f, true},
        {"-0.5 likewise", 4, -0.5f, true},
        {"0.6 rounds to 1", 4, 0.6f, false},
        {"1.5 rounds to 2", 4, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A point that fires hides itself and opens the panel, so each case starts from a new
        // city.
        PlayManager& pm = City();
        // The point belongs to city 1 because the current city stays 0 when nothing fires; with
        // city 0 the two outcomes would look alike.
        MissionSelectTrigger& point = JobPoint(1, c.wheels);
        TruckStays(point, c.speed);
        EXPECT_EQ(IsShown(pm.JobPanel), c.opens);
        EXPECT_EQ(point.gameObject()->activeSelf(), !c.opens);
        EXPECT_EQ(NewGameManager::instance->_currentCityNo, c.opens ? 1 : 0);
    }
}

TEST_F(SelectionTest, WheelsLeavingAndOtherBodiesCountRight) {
    PlayManager& pm = City();
    MissionSelectTrigger& point = JobPoint(0, 4);
    eng::Collider* wheel = Body("WheelObj");
    point.OnTriggerEnter(Body("Untagged"));  // a bollard: not a wheel
    point.OnTriggerExit(wheel);
    // Four wheels less one leaves 3; had the bollard been counted, the result would be 4.
    EXPECT_EQ(point.WheelCount, 3);
    EXPECT_FALSE(point.StopBus);
    TruckStays(point, 0.0f);
    EXPECT_FALSE(IsShown(pm.JobPanel));
    point.OnTriggerEnter(wheel);
    // Only the truck's body opens the page, however long another body stands in the zone.
    PlayManager::instance->speed = 0.0f;
    // Four wheels are back and the speed is 0, so the body's tag is the one condition left that
    // keeps the page shut.
    point.OnTriggerStay(Body("Player"));
    EXPECT_FALSE(IsShown(pm.JobPanel));
    TruckStays(point, 0.0f);
    EXPECT_TRUE(IsShown(pm.JobPanel));
}

TEST_F(SelectionTest, ArrivalFillsTheBoardWithDollarPricesAndTheButtonsWithout) {
    PlayManager& pm = City();
    ArriveAt(1);
    EXPECT_EQ(pm.CityNameText->text, "Selected City Beta");
    EXPECT_EQ(pm.CourierCompany[2]->text, "Company 1.2");
    EXPECT_EQ(pm.CourierName[2]->text, "City 1");
    EXPECT_EQ(pm.CourierType[2]->text, "Cargo 1.2");
    EXPECT_EQ(pm.TypeName[2]->text, "To 1.2");
    EXPECT_EQ(pm.CourierDest[2]->text, "1.2 km");
    EXPECT_EQ(pm.CourierTime[2]->text, "1.2 min");
    EXPECT_EQ(pm.CostText[2]->text, "$1200");
    EXPECT_EQ(pm.TrailerImage[3]->sprite.path, "t3.png");
    EXPECT_EQ(JobButton(2)._shipmentTitles->text, "Title 1.2");
    EXPECT_EQ(JobButton(2)._costs->text, "1200");
    // The buttons stand for this city's jobs: their keys are city 1's.
    EXPECT_EQ(JobButton(2).missionkey, 13.0f);

    // The job list refresh writes the same row texts, the price again without "$".
    JobButton(2)._costs->text.clear();
    // The price was cleared just before, so finding it again proves that the refresh writes it and
    // does not merely leave the arrival's text.
    NewUIManager::instance->LevelSelectScreenPrompt();
    EXPECT_EQ(JobButton(2)._costs->text, "1200");
    EXPECT_EQ(JobButton(2)._shipmentTitles->text, "Title 1.2");
}

TEST_F(SelectionTest, AJobIsOpenExactlyWhileItsKeyExistsWhateverItsValue) {
    struct Case {
        const char* what;
        // An empty optional stands for a key that is not stored, which a plain int could not tell
        // apart from a stored 0.
        std::optional<int> value;
    } cases[] = {{"absent", std::nullopt}, {"1", 1}, {"0", 0}, {"-5", -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        City();
        // The key goes in after the city's start and before the arrival, in time for the buttons
        // to take their state from it.
        if (c.value) eng::Prefs::SetInt("12", *c.value);  // city 1, job 1
        ArriveAt(1);
        MissionButtonScript& button = JobButton(1);
        const bool open = c.value.has_value();
        EXPECT_EQ(button.clickableTrue, open);
        EXPECT_EQ(button._thisbutton->interactable, open);
        EXPECT_EQ(ChildOf(button, 3).activeSelf(), !open);  // the lock overlay
        EXPECT_EQ(button.LockImage->enabled(), !open);
        EXPECT_EQ(button.LockImage->sprite.path, open ? "open.png" : "lock.png");
    }
}

TEST_F(SelectionTest, ClickingAnOpenJobChoosesItAndALockedOneChangesNothing) {
    City();
    // Jobs 0 and 2 are opened and job 1 between them stays locked, so one arrival serves both
    // kinds of click.
    eng::Prefs::SetInt("11", 1);
    eng::Prefs::SetInt("13", 1);
    ArriveAt(1);
    // The job accept would start, job 0, shows its details at once.
    EXPECT_EQ(JobButton(0)._destination->text, "Destination 1.0");
    // The accept button is switched off by hand so that a locked click which enabled it would be
    // noticed.
    NewAcceptButtonScript::instance->ThisButton->interactable = false;
    JobButton(1).ClickFunction();  // "12" is absent: locked
    EXPECT_EQ(NewGameManager::instance->_currMissionIndex, 0);
    EXPECT_FALSE(NewAcceptButtonScript::instance->ThisButton->interactable);
    // Read through button 1, the details are still those of job 0: the locked click has not
    // replaced them.
    EXPECT_EQ(JobButton(1)._destination->text, "Destination 1.0");

    JobButton(2).ClickFunction();
    EXPECT_EQ(NewGameManager::instance->_currMissionIndex, 2);
    EXPECT_TRUE(NewAcceptButtonScript::instance->ThisButton->interactable);
    EXPECT_EQ(JobButton(2)._destination->text, "Destination 1.2");
    EXPECT_EQ(JobButton(2)._product->text, "Product 1.2");
    EXPECT_EQ(JobButton(2)._distance->text, "Distance 1.2");
    EXPECT_EQ(JobButton(2)._timetext->text, "Time 1.2");
    // A frame runs before the markers are read, so they need not switch within the click itself.
    Frame();
    EXPECT_TRUE(ChildOf(JobButton(2), 2).activeSelf());  // the chosen marker
    EXPECT_FALSE(ChildOf(JobButton(0), 2).activeSelf());
}

TEST_F(SelectionTest, TheAcceptButtonWaitsForAJobPointOrAnOpenJob) {
    City();
    // The wait shows that passing time alone does not enable the button.
    Seconds(1.0f);
    EXPECT_FALSE(NewAcceptButtonScript::instance->ThisButton->interactable);
    ArriveAt(0);
    EXPECT_TRUE(NewAcceptButtonScript::instance->ThisButton->interactable);
}

TEST_F(SelectionTest, TheStoredMapPointPicksTheStartCityAtTheNextLoad) {
    struct Case {
        std::optional<int> mapSelected;
        int spawnPoint;  // stored "SpawnPoint" afterwards
    } cases[] = {{std::nullopt, 0}, {0, 1}, {1, 3}, {2, 0}, {3, 2}, {7, 9}};
    // With nothing stored, point 2 is taken and saved, which gives start place 0. Points 0, 1 and
    // 3 give 1, 3 and 2. Point 7 has no start place, so the 9 stored beforehand remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapSelected.value_or(-1));
        Start("Home").SpawnPoints.clear();  // the menus have no start markers
        // Clearing comes after Start, so GameStart finds only the keys set in the lines below.
        eng::Prefs::DeleteAll();
        // No map point leads to 9, so finding it afterwards means that nothing was written.
        eng::Prefs::SetInt("SpawnPoint", 9);
        if (c.mapSelected) eng::Prefs::SetInt("MapSelected", *c.mapSelected);
        CityMap().GameStart();
        EXPECT_EQ(eng::Prefs::GetInt("MapSelected"), c.mapSelected.value_or(2));
        EXPECT_EQ(eng::Prefs::GetInt("SpawnPoint"), c.spawnPoint);
    }
}

TEST_F(SelectionTest, ChoosingAMapPointStoresItAndHighlightsOnlyIt) {
    Start("Home");
    MapSelection* map = &CityMap();
    // Point 2 is chosen first so that the second choice has a highlight to take away.
    map->SelectPoint(2);
    map->SelectPoint(0);
    EXPECT_EQ(eng::Prefs::GetInt("MapSelected"), 0);
    EXPECT_EQ(map->MapPoint[0]->sprite.path, "on.png");
    EXPECT_EQ(map->MapPoint[2]->sprite.path, "off.png");
}

}  // namespace
}  // namespace game::test
