// The garage's truck panel: stepping through the trucks, the panel's refresh, the prices kept
// in the saved-progress store, the purchase and the achievements reported from the hub.

#include <algorithm>
#include <limits>

#include "HubFixture.h"
#include "game/core/SoundManager.h"
#include "engine/tween/Animator.h"
#include "game/ui/HomeCamera.h"
#include "game/ui/SinglePlayer.h"
#include "game/ui/TruckConfig.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

using Names = std::vector<std::string>;

// Says whether the button accepts presses, not whether it is shown; tests use Active for that. The
// object must carry a Button, as the pointer is not checked.
bool Interactable(const eng::Ref<eng::GameObject>& object) {
    return object->GetComponent<eng::Button>()->interactable;
}

// "Home" with the truck panel open over two trucks: the first owned from the start, the
// second priced 3000.
class GarageTest : public HubTest {
protected:
    // The three lists are parallel, one entry a truck, and must keep the same length. They are
    // filled before the first frame so that no refresh sees the scene's own lists. Values a test
    // wants loaded from the store have to be written before this call or before a later frame.
    PlayManager& OpenGarage() {
        PlayManager& pm = Open("Home");
        pm.TruckName = {"Hauler", "Titan"};
        pm.TruckPriceString = {"FREE", "3000"};
        pm.TruckPrice = {0, 3000};
        Frame();  // start-up; the panel is open from here on and refreshes every frame
        return pm;
    }
};

TEST_F(GarageTest, AFreshInstallStoresTheConfiguredPricesUnderEachTrucksKey) {
    PlayManager& pm = OpenGarage();
    Frame();
    // The store's keys do not follow the list order: index 0 is kept under "Truck4" and index 1
    // under "Truck3". The default of -1 tells a stored 0, which means owned, from a key that was
    // never written.
    EXPECT_EQ(eng::Prefs::GetInt("Truck4", -1), 0) << "truck 0";
    EXPECT_EQ(eng::Prefs::GetInt("Truck3", -1), 3000) << "truck 1";
    EXPECT_EQ(pm.NameText->text, "Hauler");
    EXPECT_EQ(pm.PriceText->text, "FREE");
    EXPECT_FALSE(Active(pm.BuyInGarage)) << "owned: no buy button";
    EXPECT_FALSE(Active(pm.PriceTextButton));
    EXPECT_TRUE(Interactable(pm.DriveButton));
    EXPECT_EQ(pm.GoldText->text, "500") << "the refresh reloads the balance";
}

TEST_F(GarageTest, StoredPricesOverrideTheConfiguredOnes) {
    // Written before the hub opens, so the first refresh finds it and must not put the configured
    // 3000 over it. A price of 0 is the only record that a truck is owned.
    eng::Prefs::SetInt("Truck3", 0);  // bought in an earlier run
    PlayManager& pm = OpenGarage();
    pm.TruckNext();
    Frame();
    EXPECT_EQ(pm.TruckPrice[1], 0);
    EXPECT_EQ(pm.NameText->text, "Titan");
    EXPECT_TRUE(Interactable(pm.DriveButton));
}

TEST_F(GarageTest, StepsWrapRoundAndShowOnlyTheSelectedTruck) {
    PlayManager& pm = OpenGarage();
    struct Step {
        // The steps build on each other from truck 0, so their order matters: 0 to 1, round to 0,
        // back round to 1, then 0.
        void (PlayManager::*step)();
        int truck;
    } steps[] = {
        {&PlayManager::TruckNext, 1},
        {&PlayManager::TruckNext, 0},  // from the last to the first
        {&PlayManager::TruckPrev, 1},  // from the first to the last
        {&PlayManager::TruckPrev, 0},
    };
    for (const Step& s : steps) {
        (pm.*s.step)();
        SCOPED_TRACE(s.truck);
        EXPECT_EQ(pm.CurrentTruck, s.truck);
        EXPECT_EQ(eng::Prefs::GetInt("ThisTruck", -1), s.truck);
        EXPECT_TRUE(Active(pm.playerTruck[static_cast<size_t>(s.truck)]));
        // With two trucks, 1 - truck is the index of the other one, which must be hidden.
        EXPECT_FALSE(Active(pm.playerTruck[static_cast<size_t>(1 - s.truck)]));
    }
}

TEST_F(GarageTest, AnUnownedTruckOffersTheBuyButtonAndLocksDriving) {
    // Owned or not is read from the price: 3000 is above zero, so the buy button and price appear
    // and driving is locked.
    PlayManager& pm = OpenGarage();
    pm.TruckNext();
    Frame();
    EXPECT_EQ(pm.PriceText->text, "3000");
    EXPECT_TRUE(Active(pm.BuyInGarage));
    EXPECT_TRUE(Active(pm.PriceTextButton));
    EXPECT_FALSE(Interactable(pm.DriveButton));
}

TEST_F(GarageTest, StepButtonsLockAtTheEndsOfTheRow) {
    PlayManager& pm = OpenGarage();
    const UIAnimation& ui = *UIAnimation::instance;
    // The end of the row is index 6 here, although the fixture lists two trucks, so the lock goes
    // by a fixed position and not by the list's length. In the first row Next starts locked and
    // must stay so, which shows that the refresh leaves it alone.
    struct Case {
        int truck;
        bool prevBefore, nextBefore;  // states before the refresh
        bool prev, next;
    } cases[] = {
        {0, true, false, false, false},  // first: Prev locked, Next keeps its state
        {6, false, true, false, false},  // last: Next locked, Prev keeps its state
        {3, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.truck);
        ui.Prev->GetComponent<eng::Button>()->interactable = c.prevBefore;
        ui.Next->GetComponent<eng::Button>()->interactable = c.nextBefore;
        pm.CurrentTruck = c.truck;
        // Called directly, without a frame, so that nothing but this refresh can touch the buttons
        // between the set-up and the checks.
        pm.CheckTruckPrice();
        EXPECT_EQ(Interactable(ui.Prev), c.prev);
        EXPECT_EQ(Interactable(ui.Next), c.next);
    }
}

TEST_F(GarageTest, BuyingTakesThePriceAndKeepsTheTruckOwned) {
    struct Case {
        const char* why;
        int money;
        int moneyAfter;
        int priceAfter;
        bool notice;
    } cases[] = {
        {"exactly the price", 3000, 0, 0, false},
        {"more than enough", 5000, 2000, 0, false},
        {"short by one", 2999, 2999, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs a store without the previous purchase. The money goes in before the hub
        // opens, since the hub takes its balance from the store.
        eng::Prefs::DeleteAll();
        eng::Prefs::SetInt("MyMoney", c.money);
        PlayManager& pm = OpenGarage();
        pm.TruckNext();
        Frame();
        // 3000 - 3000 leaves 0 and 5000 - 3000 leaves 2000, both with the price stored as 0. With
        // 2999 nothing changes except that the notice opens.
        pm.BuyTruck();
        EXPECT_EQ(pm.Gold, c.moneyAfter);
        EXPECT_EQ(eng::Prefs::GetInt("MyMoney"), c.moneyAfter);
        EXPECT_EQ(eng::Prefs::GetInt("Truck3"), c.priceAfter);
        EXPECT_EQ(Active(pm.NoCoinPromptPanel), c.notice);
        // Buying an owned truck again costs nothing.
        pm.BuyTruck();
        // After the first two cases the price is 0, so nothing is taken. In the third the truck is
        // still unowned and the purchase is refused a second time.
        EXPECT_EQ(pm.Gold, c.moneyAfter);
    }
}

// A negative saved price used to make buying add money (and INT_MIN wrapped the balance round).
TEST_F(GarageTest, ASavedPriceBelowZeroIsReportedOnceAndTheScenesPriceIsUsed) {
    for (const int saved : {-1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(saved);
        eng::Prefs::DeleteAll();
        eng::Prefs::SetInt("MyMoney", 500);
        // A new capture for each saved price, so the count below covers one pass alone.
        eng::test::LogCapture log;
        PlayManager& pm = OpenGarage();
        // The scene's price is noted before the bad one is stored, as the refreshes below could
        // replace the entry in the list.
        const int configured = pm.TruckPrice[1];
        eng::Prefs::SetInt("Truck3", saved);
        pm.TruckNext();
        // The first refresh reports the bad price and writes the configured one over it. The
        // second then reads a valid price, so it must add no further line to the log.
        Frame();
        Frame();
        EXPECT_EQ(pm.TruckPrice[1], configured);
        EXPECT_EQ(eng::Prefs::GetInt("Truck3"), configured) << "the store is mended too";
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& l) {
                                    return l.find("\"Truck3\"") != std::string::npos &&
                                           l.find("cannot be right") != std::string::npos;
                                }),
                  1);
        pm.BuyTruck();
        EXPECT_EQ(pm.Gold, 500) << "500 does not buy a truck of " << configured;
    }
}

// The feature pips follow the selected truck, lit by the truck's row of levels; an index past
// the seventh keeps the levels it had.
TEST_F(GarageTest, TheFeaturePipsLightTheSelectedTrucksLevels) {
    PlayManager& pm = OpenGarage();
    auto* config = eng::GameObject::Create("Features")->AddComponent<TruckConfig>();
    // Six pips a row, the highest level in the table. All have to exist before the first frame
    // that lights them.
    for (auto* row : {&config->speed, &config->pickup, &config->handling})
        for (int i = 0; i < 6; ++i) row->push_back(eng::GameObject::Create("Pip"));
    // Counts the lit pips without regard to which ones they are.
    auto lit = [](const std::vector<eng::Ref<eng::GameObject>>& row) {
        return static_cast<int>(std::count_if(row.begin(), row.end(), [](const auto& pip) {
            return pip->activeSelf();
        }));
    };
    const struct {
        int truck, speed, pickup, handling;
    } cases[] = {{0, 2, 5, 3}, {1, 3, 4, 3}, {2, 4, 3, 4}, {3, 5, 4, 5},
                 {4, 5, 4, 5}, {5, 4, 5, 5}, {6, 6, 4, 5}, {7, 6, 4, 5}};
    // The order of the rows matters at the end: index 7 has no levels of its own and must still
    // show the 6, 4 and 5 that index 6 left behind, while config->truck moves on to 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.truck);
        pm.CurrentTruck = c.truck;
        Frame();
        EXPECT_EQ(config->truck, c.truck);
        EXPECT_EQ(lit(config->speed), c.speed);
        EXPECT_EQ(lit(config->pickup), c.pickup);
        EXPECT_EQ(lit(config->handling), c.handling);
    }
}

// The garage camera rig's parameter follows the selected truck a frame behind; with the
// transition off, GarageCamera picks the state.
TEST_F(GarageTest, TheGarageCameraParameterFollowsTheSelectedTruck) {
    PlayManager& pm = OpenGarage();
    eng::GameObject* rig = eng::GameObject::Create("Rig");
    auto* animator = rig->AddComponent<eng::Animator>();
    auto* camera = rig->AddComponent<SinglePlayer>();
    camera->animator = animator;
    pm.TruckNext();
    // The choice takes two frames to arrive: the first copies the selected truck into ClipNum, the
    // second shows that number in the animator's parameter.
    Frame();
    EXPECT_EQ(camera->ClipNum, 1);
    Frame();
    EXPECT_EQ(animator->GetInteger("AnimeNum"), 1);

    // Truck 1 is still selected, so ClipNum staying at 5 after the frame shows that the selection
    // no longer overwrites the state picked by hand.
    camera->UseOffroadCameraTransition = false;
    camera->GarageCamera(5);
    Frame();
    EXPECT_EQ(animator->GetInteger("AnimeNum"), 5);
    EXPECT_EQ(camera->ClipNum, 5);
}

// The stand-alone selector parks every vehicle, steps round them both ways, hands the chosen
// one over and takes it back.
TEST_F(GarageTest, TheStandAloneSelectorChoosesAmongTheScenesVehicles) {
    Start("Elsewhere");
    // Counted before the test's own cars exist, because the selector will gather the hub's
    // vehicles too.
    const size_t before = eng::FindObjectsOfType<DRVCarControllerV2>().size();  // the hub's own
    std::vector<DRVCarControllerV2*> cars;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* car = eng::GameObject::Create("Car" + std::to_string(i));
        cars.push_back(car->AddComponent<DRVCarControllerV2>());
        cars.back()->SetEnabled(false);
        // Set to true so that finding it false later can only be the selector's doing.
        cars.back()->canControl = true;
    }
    // The cars must exist first: the selector collects its vehicles as it is added, and the list
    // is checked straight away without a frame.
    auto* selector = eng::GameObject::Create("Selector")->AddComponent<HomeCamera>();
    ASSERT_EQ(selector->objects.size(), before + 3);
    for (const DRVCarControllerV2* car : cars) EXPECT_FALSE(car->canControl);

    const int last = static_cast<int>(selector->objects.size()) - 1;
    selector->PreviousVehicle();
    EXPECT_EQ(selector->activeObjectIdx, last) << "from the first to the last";
    selector->NextVehicle();
    EXPECT_EQ(selector->activeObjectIdx, 0) << "from the last to the first";
    selector->PreviousVehicle();
    selector->Select();
    EXPECT_FALSE(selector->selectScreen);
    // Looked up through the selector's list, since the order in which vehicles are found is not
    // assumed; the last one need not be the car created last.
    auto* chosen = selector->objects[static_cast<size_t>(last)]->GetComponent<DRVCarControllerV2>();
    EXPECT_TRUE(chosen->canControl);
    selector->BackToSelect();
    EXPECT_TRUE(selector->selectScreen);
    EXPECT_FALSE(chosen->canControl);
    EXPECT_FALSE(chosen->engineRunning);
}

// In the city the truck chosen in the panel takes over the controls when the panel closes,
// by DONE or by the panel's button pressed again, and not before.
TEST_F(GarageTest, ATruckChangedInTheCityIsBoundWhenThePanelCloses) {
    for (const bool byDone : {true, false}) {
        SCOPED_TRACE(byDone ? "done" : "the panel's button again");
        // The first pass stores truck 1 as the chosen one. Clearing the store lets the second pass
        // begin with truck 0 again, which the assertion below requires.
        eng::Prefs::DeleteAll();
        PlayManager& pm = Start("PlayOne");
        auto controls = [&](int truck) {
            return pm.playerTruck[static_cast<size_t>(truck)]->GetComponent<DRVCarControllerV2>();
        };
        ASSERT_EQ(pm.Controls.get(), controls(0));
        pm.TruckPanelC();
        pm.TruckNext();
        // Stepping changes the selection at once, but the hub's bindings wait for the panel to
        // close.
        EXPECT_EQ(pm.Controls.get(), controls(0)) << "still open";
        if (byDone)
            pm.TruckPanelDone();
        else
            pm.TruckPanelC();
        EXPECT_FALSE(Active(pm.TruckPanel));
        EXPECT_EQ(pm.Controls.get(), controls(1));
        EXPECT_TRUE(controls(1)->canControl);
        // Closing has to move several references together: the controls, the body and the car
        // selector's transform. One left behind would go on acting on the old truck. The true
        // argument also finds a body on an inactive child.
        EXPECT_EQ(pm.PlayerRB.get(), pm.playerTruck[1]->GetComponentInChildren<eng::Rigidbody>(true));
        EXPECT_EQ(pm.CarSelect->playerCar.get(), pm.playerTruck[1]->transform());
        EXPECT_EQ(eng::Prefs::GetInt("ThisTruck"), 1);
    }
}

// ---- Achievements reported from the hub

class HubAchievementsTest : public GarageTest {
protected:
    // Installed before a test opens its hub, so every report lands in the fake.
    HubAchievementsTest() { AchievementsService::Use(&service); }
    // The service is a member of this fixture, so the global pointer has to be cleared while it
    // still exists; a later test would otherwise report to a destroyed object.
    ~HubAchievementsTest() override { AchievementsService::Use(nullptr); }
    FakeAchievements service;
};

TEST_F(HubAchievementsTest, MoneyAchievementsNeedNoSignInAndAreReportedOnce) {
    struct Case {
        int gold;
        Names reports;
        bool cash1, cash2;
    } cases[] = {
        {4999, {}, false, false},
        {5000, {"achievement_richling"}, true, false},
        {10000, {"achievement_kaching"}, true, true},  // "cash1" already recorded
        {20000, {}, true, true},
    };
    // One hub and one store serve all rows, as each depends on what the earlier ones recorded. At
    // 10000 both thresholds are met, but "cash1" is already set, so just the second achievement is
    // reported.
    PlayManager& pm = Start("Home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        service.reports.clear();
        pm.Gold = c.gold;
        pm.PlayerUpdate();
        EXPECT_EQ(service.reports, c.reports);
        EXPECT_EQ(eng::Prefs::GetInt("cash1"), c.cash1 ? 1 : 0);
        EXPECT_EQ(eng::Prefs::GetInt("cash2"), c.cash2 ? 1 : 0);
    }
}

TEST_F(HubAchievementsTest, TheFirstPurchaseIsReportedOnceSignedIn) {
    eng::Prefs::SetInt("MyMoney", 4000);
    service.signedIn = true;
    PlayManager& pm = OpenGarage();
    Frame();
    EXPECT_EQ(service.reports, Names{}) << "a truck free from the start is not a purchase";

    // The purchase is made while signed out. "FirstBuy" must stay unwritten then, or the report
    // would be lost for good once the player signs in.
    service.signedIn = false;
    pm.TruckNext();
    pm.BuyTruck();
    Frame();
    EXPECT_EQ(service.reports, Names{}) << "signed out: nothing reported";
    EXPECT_FALSE(eng::Prefs::HasKey("FirstBuy"));

    service.signedIn = true;
    // Two refreshes, to show that the stored mark stops the second from reporting again.
    Frame();
    Frame();
    EXPECT_EQ(service.reports, Names{"achievement_big_shot"}) << "the next refresh reports it";
    EXPECT_EQ(eng::Prefs::GetInt("FirstBuy"), 1);
}

TEST_F(HubAchievementsTest, AchievementCheckShowsTheNameAndAppliesTheVolumeSliders) {
    PlayManager& pm = Start("PlayOne");
    auto* sounds = pm.playerIns->AddComponent<SoundManager>();
    sounds->Horn = eng::GameObject::Create("Horn")->AddComponent<SoundSource>();
    sounds->BGMusic = eng::GameObject::Create("Music")->AddComponent<SoundSource>();
    // Two different values, so that sliders wired to the wrong sound would be noticed.
    pm.EffectSlider->SetValue(0.25f);
    pm.MusicSlider->SetValue(0.75f);

    pm.AchivementCheck();
    EXPECT_EQ(pm.PlayerNameText->text, "Guest") << "signed out, no stored name";
    EXPECT_EQ(pm.PlayerName, "Guest");
    EXPECT_FLOAT_EQ(sounds->Horn->volume, 0.25f);
    EXPECT_FLOAT_EQ(sounds->BGMusic->volume, 0.75f);

    service.signedIn = true;
    pm.AchivementCheck();
    EXPECT_EQ(pm.PlayerNameText->text, "Ada");
    EXPECT_EQ(eng::Prefs::GetString("name"), "Ada");
}

TEST_F(HubAchievementsTest, TheAchievementsScreenOpensOnceThePlayerIsSignedIn) {
    struct Case {
        const char* what;
        bool signedIn, signInSucceeds;
        const char* stored;
        int screens;
        const char* shown;
    } cases[] = {
        {"signed in: the label keeps what it showed", true, false, "Bob", 1, "Guest"},
        {"signs in now", false, true, "Bob", 1, "Ada"},
        {"sign-in fails: the stored name", false, false, "Bob", 0, "Bob"},
        {"sign-in fails with no stored name: a guest", false, false, "", 0, "Guest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.signedIn = false;
        eng::Prefs::DeleteAll();
        // The hub starts signed out with an empty store, so its label begins as "Guest". The
        // stored name and the sign-in state are set afterwards, which means a label reading "Bob"
        // or "Ada" can come only from the call under test.
        PlayManager& pm = Start("Home");
        eng::Prefs::SetString("name", c.stored);
        service.signedIn = c.signedIn;
        service.signInSucceeds = c.signInSucceeds;
        service.screensShown = 0;
        pm.showMyAchievement();
        EXPECT_EQ(service.screensShown, c.screens);
        EXPECT_EQ(pm.PlayerNameText->text, c.shown);
    }
}

TEST_F(HubAchievementsTest, AGuestGetsTheGuestPicture) {
    PlayManager& pm = Start("Home");
    pm.PlayerImage = eng::GameObject::Create("Picture")->AddComponent<eng::Image>();
    pm.PlayerGuestImage.path = "ui/guest.png";
    service.signedIn = true;
    pm.downloadImg();
    // The picture starts without a sprite, so an empty one here shows that the guest picture was
    // not put in for a signed-in player.
    EXPECT_TRUE(pm.PlayerImage->sprite.IsEmpty()) << "a signed-in player's picture stays";
    service.signedIn = false;
    pm.downloadImg();
    EXPECT_EQ(pm.PlayerImage->sprite, pm.PlayerGuestImage);
}

TEST_F(HubAchievementsTest, TheTrucksSoundLoopsReadTheSlidersOfTheCurrentHub) {
    PlayManager& pm = Start("PlayOne");
    ASSERT_NE(SoundManager::volumeSource, nullptr);
    pm.EffectSlider->SetValue(0.5f);
    pm.MusicSlider->SetValue(0.0f);
    // The source reads the sliders at the moment it is called, so values set after the hub started
    // are seen.
    const SoundVolumes volumes = SoundManager::volumeSource();
    EXPECT_FLOAT_EQ(volumes.effects, 0.5f);
    EXPECT_FLOAT_EQ(volumes.music, 0.0f);

    pm.MusicSlider = nullptr;  // a scene without the music slider plays music at full volume
    // The slider stood at 0 just before, so 1 cannot be a remembered value; it is the fallback for
    // the missing slider.
    EXPECT_FLOAT_EQ(SoundManager::volumeSource().music, 1.0f);
}

}  // namespace
}  // namespace game::test
