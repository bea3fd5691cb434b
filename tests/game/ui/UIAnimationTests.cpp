/*
 * Checks the screen transitions of UIAnimation together with the PlayManager panels they switch. A
 * test enters a named scene through the fixture, calls an operation and reads back screenNum,
 * panel visibility, the time scale, preferences or the direction in which an animation group
 * moves. Start also runs one frame, so the start-up has already taken place; Enter stops before
 * it, for tests that must prepare state first. Entering a scene replaces pm and ui, so anything
 * read from them belongs to the current case.
 */
#include <functional>

#include "ScreenFixture.h"

namespace game::test {
namespace {

using UIAnimationTest = ScreenFixture;

// ---- Start-up

TEST_F(UIAnimationTest, StartUpClearsTheFailureCountersAndOpensTheMainPageInTheGameScenes) {
    struct Case {
        const char* scene;
        bool opensMainPage;
    } cases[] = {{"PlayOne", true},
                 {"PlayTwo", true},
                 {"Home", true},
                 {"garage", true},
                 {"Elsewhere", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Left non-zero in each case, so the 0 expected below must come from this scene's
        // start-up.
        eng::Prefs::SetInt("FallPageSave", 3);
        Enter(c.scene);
        ui->KillNum = 2;
        // A value the start-up does not write: it becomes 0 where the main page opens and is still
        // 7 in "Elsewhere".
        ui->screenNum = 7;
        Frame();
        EXPECT_EQ(eng::Prefs::GetInt("FallPageSave", -1), 0);
        EXPECT_EQ(eng::Prefs::GetInt("WorkerPageSave", -1), 0);
        EXPECT_EQ(ui->KillNum, 0);
        // The fade plays in "Elsewhere" too; only the main page depends on the scene's name.
        EXPECT_EQ(Probe(*ui->FadePanel), Motion::Forward);
        EXPECT_EQ(ui->screenNum, c.opensMainPage ? 0 : 7);
        EXPECT_TRUE(GroupIs(ui->HomePage, c.opensMainPage ? Motion::Forward : Motion::Stopped));
    }
}

// ---- Sound

TEST_F(UIAnimationTest, TheSavedSoundSettingIsAppliedEveryFrame) {
    struct Case {
        const char* why;
        int saved;  // -1: absent
        bool on;
        int savedAfter;
    } cases[] = {
        {"fresh install: on, and saved", -1, true, 1},
        {"on", 1, true, 1},
        {"off", 0, false, 0},
        {"any other value counts as off and is saved as 0", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Without this the "absent" case could find a value saved earlier, and a saved -1 would
        // not be the same as no value.
        eng::Prefs::DeleteAll();
        if (c.saved >= 0) eng::Prefs::SetInt("SoundActive", c.saved);
        // Start is enough here, because its one frame includes the after-frame step that applies
        // the setting.
        Start("Home");
        EXPECT_EQ(ui->AudioActive, c.on);
        EXPECT_EQ(eng::AudioListener::volume, c.on ? 1.0f : 0.0f);
        EXPECT_EQ(eng::Prefs::GetInt("SoundActive", -1), c.savedAfter);
        // The fixture gives the two sprites different paths, so this comparison can tell them
        // apart.
        EXPECT_EQ(ui->SoundImage->sprite, c.on ? ui->SoundON : ui->SoundOFF);
    }
}

TEST_F(UIAnimationTest, AChangeOfTheSavedSoundSettingTakesEffectAtTheEndOfThatFrame) {
    Start("PlayOne");
    ASSERT_TRUE(ui->AudioActive);
    // Only the preference is changed, with no call to SetSound, so the next frame has to read the
    // store again instead of relying on AudioActive.
    eng::Prefs::SetInt("SoundActive", 0);
    Frame();
    EXPECT_FALSE(ui->AudioActive);
    EXPECT_EQ(eng::AudioListener::volume, 0.0f);
}

// The button compares the saved value with exactly 1. A saved 2 therefore becomes 1, although the
// per-frame step would treat the same 2 as off and save 0.
TEST_F(UIAnimationTest, TheSoundButtonTurnsSoundOnUnlessItIsExactlyOn) {
    struct Case {
        int saved;  // -1: absent
        int savedAfter;
    } cases[] = {{-1, 1}, {1, 0}, {0, 1}, {2, 1}};
    // Enter runs no frame. With one, the per-frame step would rewrite the saved value, such as 2
    // to 0, before SetSound could see it.
    Enter("Home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        eng::Prefs::DeleteAll();
        if (c.saved >= 0) eng::Prefs::SetInt("SoundActive", c.saved);
        ui->SetSound();
        EXPECT_EQ(eng::Prefs::GetInt("SoundActive", -1), c.savedAfter);
        // The saved value after the press is 0 or 1, so it serves as the expected volume as well.
        EXPECT_EQ(eng::AudioListener::volume, static_cast<float>(c.savedAfter));
    }
}

TEST_F(UIAnimationTest, ASceneWithoutASoundButtonStillAppliesTheSetting) {
    Enter("PlayTwo");
    // Cleared before the first frame, so the start-up and the after-frame step both run without an
    // image. The sprite change must be skipped without skipping the volume.
    ui->SoundImage = nullptr;
    eng::Prefs::SetInt("SoundActive", 0);
    Frame();
    EXPECT_EQ(eng::AudioListener::volume, 0.0f);
    EXPECT_FALSE(ui->AudioActive);
}

// ---- Screen codes

TEST_F(UIAnimationTest, EachTransitionRecordsItsScreen) {
    // None of the operations records 9, so finding it afterwards means that the operation left
    // screenNum alone.
    constexpr int kUnchanged = 9;
    struct Case {
        const char* name;
        // GamePause also has a form that takes a bool, so its row needs a cast to pick the form
        // without arguments.
        void (UIAnimation::*operation)();
        int screen;
    } cases[] = {
        {"HomeToPage", &UIAnimation::HomeToPage, 0},
        {"GarageToStore", &UIAnimation::GarageToStore, 1},
        {"StoreToGarage", &UIAnimation::StoreToGarage, 0},
        {"GarageToSettings", &UIAnimation::GarageToSettings, 2},
        {"SettingsToGarage", &UIAnimation::SettingsToGarage, 0},
        {"GamePause", static_cast<void (UIAnimation::*)()>(&UIAnimation::GamePause), 2},
        {"GarageToCityMap", &UIAnimation::GarageToCityMap, 3},
        {"MapToGarage", &UIAnimation::MapToGarage, kUnchanged},
        {"CityMapToGarage", &UIAnimation::CityMapToGarage, 0},
        {"GarageToMode", &UIAnimation::GarageToMode, kUnchanged},
        {"ModeToGarage", &UIAnimation::ModeToGarage, 0},
        {"ModeToMap", &UIAnimation::ModeToMap, 3},
        {"CityMapToMode", &UIAnimation::CityMapToMode, kUnchanged},
        {"GameToJobPage", &UIAnimation::GameToJobPage, 4},
        {"JobPageToGame", &UIAnimation::JobPageToGame, 0},
        {"CompleteJob", &UIAnimation::CompleteJob, 5},
        {"CompleteToGame", &UIAnimation::CompleteToGame, 0},
        {"PageToHome", &UIAnimation::PageToHome, kUnchanged},
        {"ExitOnButton", &UIAnimation::ExitOnButton, kUnchanged},
    };
    // The rows share one scene and run in order, so panels, animations and the time scale carry
    // over from row to row. Only screenNum is reset, and only screenNum is checked.
    Start("PlayOne");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->screenNum = kUnchanged;
        (ui->*c.operation)();
        EXPECT_EQ(ui->screenNum, c.screen);
    }
}

// ---- Pages

TEST_F(UIAnimationTest, ResetClearsTheScreenAndRestartsThePageGroups) {
    Start("PlayOne");
    pm->PlayPanel->SetActive(true);
    // Both groups are set moving so that the difference shows: DoReset stops Store and leaves
    // ModePage running.
    PlayForward(ui->Store);
    PlayForward(ui->ModePage);
    ui->DoReset();
    EXPECT_FALSE(Shown(pm->PlayPanel));
    EXPECT_TRUE(Shown(pm->SettingBack));
    EXPECT_TRUE(GroupIs(ui->Store, Motion::Stopped));
    // This group has been moving since the start-up opened the main page, so being stopped is the
    // work of DoReset.
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Stopped));
    EXPECT_TRUE(GroupIs(ui->ModePage, Motion::Forward));  // not one of the reset groups
}

TEST_F(UIAnimationTest, SettingsPauseTheRunningGameAndCloseBackToTheMainPage) {
    Start("PlayOne");
    ui->GarageToSettings();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(pm->PauseGame);
    EXPECT_TRUE(Shown(pm->SettingPanel));
    EXPECT_TRUE(Shown(pm->PausePanel));
    EXPECT_FALSE(Shown(pm->MiniMap));
    EXPECT_FALSE(Shown(pm->SettingBack));
    EXPECT_TRUE(GroupIs(ui->SettingsPage, Motion::Forward));
    EXPECT_TRUE(AllShown(ui->SettingsPage));
    // The main page's objects are switched off here, not just played backward, which is why the
    // way back has to show them again.
    EXPECT_FALSE(ui->HomePage[0]->gameObject()->activeSelf());

    ui->SettingsToGarage();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(pm->PauseGame);
    EXPECT_TRUE(Shown(pm->MiniMap));
    // The fade is hidden at once on closing, while the settings group is still playing backward.
    EXPECT_FALSE(ui->FadeSettingPanel->gameObject()->activeSelf());
    EXPECT_TRUE(GroupIs(ui->SettingsPage, Motion::Backward));
    EXPECT_TRUE(AllShown(ui->HomePage));
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Forward));
}

TEST_F(UIAnimationTest, SettingsToggleTheTimeScaleAfterACompletionActionHasPaused) {
    // With a completion action on the settings page, "PlayOne" pauses inside the page loop and
    // the final toggle then sets the game running again.
    Start("PlayOne");
    // Set after Start and before the call, because the page loop looks at the flag while it runs.
    // The time scale then goes from 1 to 0 in the loop and back to 1 at the toggle.
    ui->SettingsPage[1]->hasCompletion = true;
    ui->GarageToSettings();
    EXPECT_EQ(TimeScale(), 1.0f);
    // Only the time scale flips back. The minimap stays hidden, as in an ordinary pause.
    EXPECT_FALSE(Shown(pm->MiniMap));
}

TEST_F(UIAnimationTest, ThePlayTwoPauseStopsTimeAndSlidesTheControlsOut) {
    Start("PlayTwo");
    // The form without an argument opens the pause; the bool form called with false below closes
    // it.
    ui->GamePause();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(pm->PausePanel));
    EXPECT_TRUE(pm->PauseGame);
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Backward));
    EXPECT_TRUE(GroupIs(ui->SettingsPage, Motion::Forward));

    ui->GamePause(false);
    EXPECT_EQ(TimeScale(), 1.0f);
    // The panel disappears with the call itself, before the backward animation has had time to
    // finish.
    EXPECT_FALSE(Shown(pm->PausePanel));
    EXPECT_TRUE(GroupIs(ui->SettingsPage, Motion::Backward));
}

TEST_F(UIAnimationTest, LeavingTheCityMapHidesItOnlyWhenTheFadeHasACompletionAction) {
    for (bool completes : {false, true}) {
        SCOPED_TRACE(completes);
        // A new scene for each value gives fresh panels and a fresh fade, so nothing from the
        // first round decides the second.
        Start("Home");
        ui->GarageToCityMap();
        ASSERT_TRUE(Shown(pm->CityMapPanel));
        // The opposite of what the completing case expects later, so the finger hint must really
        // change there.
        ASSERT_FALSE(Shown(ui->HideFingerOnMap));
        EXPECT_TRUE(GroupIs(ui->CityMap, Motion::Forward));

        // Without the completion action the map, its hidden finger hint and the fade object stay
        // as they are, even though the map's animations already run backward. With it, all three
        // change during the call.
        ui->FadePanel->hasCompletion = completes;
        ui->MapToGarage();
        EXPECT_EQ(Shown(pm->CityMapPanel), !completes);
        EXPECT_EQ(Shown(ui->HideFingerOnMap), completes);
        EXPECT_EQ(ui->FadePanel->gameObject()->activeSelf(), !completes);
        EXPECT_TRUE(GroupIs(ui->CityMap, Motion::Backward));
        EXPECT_TRUE(GroupIs(ui->Store, Motion::Forward));
    }
}

TEST_F(UIAnimationTest, TheModePageLeadsToTheMapOrBackToTheMainPage) {
    // The steps below form one walk through the pages, each starting from the state the one before
    // left.
    Start("Home");
    ui->GarageToMode();
    EXPECT_TRUE(Shown(ui->ModePanel));
    EXPECT_TRUE(GroupIs(ui->ModePage, Motion::Forward));
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Backward));

    ui->ModeToMap();
    EXPECT_FALSE(Shown(ui->ModePanel));
    EXPECT_TRUE(Shown(pm->CityMapPanel));
    EXPECT_FALSE(Shown(ui->HideFingerOnMap));
    EXPECT_TRUE(GroupIs(ui->CityMap, Motion::Forward));

    ui->CityMapToMode();
    // The panel has to be showing again here, or the hidden check after ModeToGarage would prove
    // nothing.
    EXPECT_TRUE(Shown(ui->ModePanel));
    ui->ModeToGarage();
    EXPECT_FALSE(Shown(ui->ModePanel));
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Forward));
}

TEST_F(UIAnimationTest, TheJobOfferPanelIsHiddenAgainWhenItsFirstAnimationHasACompletionAction) {
    struct Case {
        const char* why;
        bool firstCompletes;
        bool emptyGroup;
        bool panelShown;
    } cases[] = {
        {"plain page", false, false, true},
        {"first animation completes", true, false, false},
        {"no animation at all", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new UIAnimation with two fresh animations, so the group emptied in one
        // case does not stay empty.
        Start("PlayOne");
        // Comes before the clear, since element 0 no longer exists after it.
        ui->JobPage[0]->hasCompletion = c.firstCompletes;
        // With an empty group there is no first animation to ask for a completion action, so the
        // panel stays open as on the plain page.
        if (c.emptyGroup) ui->JobPage.clear();
        ui->GameToJobPage();
        EXPECT_EQ(Shown(pm->JobPanel), c.panelShown);
        EXPECT_EQ(ui->screenNum, 4);
        EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Backward));
    }
}

TEST_F(UIAnimationTest, BackToDrivingGivesTheSteeringWheelBackOnlyWhenItIsTheSavedChoice) {
    struct Case {
        void (UIAnimation::*operation)();
        // Names the panel each operation must close, so one loop body serves both the job page and
        // the completion page.
        eng::Ref<eng::GameObject> PlayManager::*page;
        int controls;
        bool steering;
    } cases[] = {
        {&UIAnimation::JobPageToGame, &PlayManager::JobPanel, 1, true},
        {&UIAnimation::JobPageToGame, &PlayManager::JobPanel, 2, false},
        {&UIAnimation::CompleteToGame, &PlayManager::CompletePanel, 1, true},
        {&UIAnimation::CompleteToGame, &PlayManager::CompletePanel, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controls);
        Start("PlayOne");
        // Saved after Start with no frame in between, so the operation itself must read the
        // choice. A value of 1 gives the wheel back; 2 and 3 leave it away.
        eng::Prefs::SetInt("ControlsSet", c.controls);
        // Starts false, so a true afterwards can only come from the operation.
        pm->SteeringGet = false;
        (pm->*c.page)->SetActive(true);
        (ui->*c.operation)();
        EXPECT_EQ(pm->SteeringGet, c.steering);
        EXPECT_FALSE(Shown(pm->*c.page));
        EXPECT_TRUE(Shown(pm->PlayPanel));
        EXPECT_TRUE(Shown(pm->MinMapObj));
        EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Forward));
    }
}

TEST_F(UIAnimationTest, ADeliveryOpensTheCompletionPageAndTakesTheSteeringWheelAway) {
    Start("PlayOne");
    // Starts true, the reverse of the tests for returning to driving, so that the taking away is
    // visible.
    pm->SteeringGet = true;
    ui->CompleteJob();
    EXPECT_FALSE(pm->SteeringGet);
    EXPECT_TRUE(Shown(pm->CompletePanel));
    EXPECT_TRUE(GroupIs(ui->JobCompletePage, Motion::Forward));
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Backward));
}

TEST_F(UIAnimationTest, TheOffroadCompletionPagePausesWhileOpen) {
    Start("PlayTwo");
    ui->CompletePageOpen(true);
    EXPECT_TRUE(Shown(ui->CompletePanel));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(GroupIs(ui->CompletePage, Motion::Forward));
    ui->CompletePageOpen(false);
    // Closing hides the panel at once, although its animations have just begun to play backward.
    EXPECT_FALSE(Shown(ui->CompletePanel));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(GroupIs(ui->CompletePage, Motion::Backward));
}

TEST_F(UIAnimationTest, TheStoreClosesToEachScenesOwnLayout) {
    struct Case {
        const char* scene;
        // The panel each scene shows once its store has closed: the garage view in "garage", the
        // driving layout in "PlayOne".
        eng::Ref<eng::GameObject> PlayManager::*shown;
    } cases[] = {
        {"garage", &PlayManager::HomeGarage},
        {"PlayOne", &PlayManager::PlayPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Start(c.scene);
        ui->GarageToStore();
        EXPECT_TRUE(Shown(pm->StorePanel));
        EXPECT_TRUE(AllShown(ui->Store));
        ui->StoreToGarage();
        EXPECT_FALSE(Shown(pm->StorePanel));
        EXPECT_TRUE(Shown(pm->*c.shown));
        EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Forward));
    }
}

// ---- Exit dialog

TEST_F(UIAnimationTest, TheExitDialogPicksOneBackgroundOnlyWithServerAds) {
    Start("Home");
    // Copies of the references, which still point to the same five objects that ExitOnButton
    // switches.
    const eng::Ref<eng::GameObject> backgrounds[] = {ui->BgImg1, ui->BgImg2, ui->BgImg3, ui->BgImg4,
                                                     ui->BgImg5};
    // All five start visible, so the call without server ads must leave five and the first call
    // with them must hide four.
    for (const auto& bg : backgrounds)
        bg->SetActive(true);
    ui->UseServerAd = false;
    ui->ExitOnButton();
    for (const auto& bg : backgrounds)
        EXPECT_TRUE(Shown(bg));

    ui->UseServerAd = true;
    // Repeated because a later call may pick another background, and the one picked before must
    // then be hidden, or the count would be 2.
    for (int run = 0; run < 20; ++run) {
        ui->ExitOnButton();
        int shown = 0;
        for (const auto& bg : backgrounds)
            shown += Shown(bg) ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    EXPECT_TRUE(Shown(pm->ExitPanel));
    EXPECT_TRUE(AllShown(ui->ExitMenu));
    EXPECT_TRUE(GroupIs(ui->ExitMenu, Motion::Forward));
}

TEST_F(UIAnimationTest, StayingReturnsToTheScreenTheExitDialogCameOver) {
    struct Case {
        int screen;
        eng::Ref<eng::GameObject> PlayManager::*page;  // shown after; null: none checked
        int screenAfter;
    } cases[] = {
        {0, &PlayManager::PlayPanel, 0},      // main page: the driving layout
        {1, &PlayManager::StorePanel, 1},     // store
        {2, &PlayManager::PlayPanel, 0},      // settings: back to the main page, not settings
        {3, &PlayManager::CityMapPanel, 3},   // city map
        {4, &PlayManager::JobPanel, 4},       // job offer
        {5, &PlayManager::CompletePanel, 5},  // job complete
        {8, nullptr, 8},                      // unknown: nothing reopened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Start("PlayOne");
        ui->ExitOnButton();
        // Set after the dialog has opened. ExitOnButton does not write screenNum, and ExitToGame
        // uses it to choose the page to reopen.
        ui->screenNum = c.screen;
        pm->ExitToGame();
        EXPECT_FALSE(Shown(pm->ExitPanel));
        EXPECT_EQ(ui->screenNum, c.screenAfter);
        // The row for code 8 has a null member pointer, which must not be applied to pm.
        if (c.page) {
            EXPECT_TRUE(Shown(pm->*c.page));
        }
        // Holds for each code, including the settings row, so staying never leaves the game
        // paused.
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_TRUE(GroupIs(ui->ExitMenu, Motion::Backward));
    }
}

// ---- Small operations and garage bars

TEST_F(UIAnimationTest, SmallOperations) {
    Start("PlayOne");
    // The argument works in reverse: true hides the minimap and false shows it.
    ui->miniMapActive(true);
    EXPECT_FALSE(Shown(pm->MiniMap));
    ui->miniMapActive(false);
    EXPECT_TRUE(Shown(pm->MiniMap));

    // Any running speed counts as not paused here: 0.5 goes to 0, and the next call goes to 1, not
    // back to 0.5.
    eng::Time::SetTimeScale(0.5f);
    ui->OnCompletePause();
    EXPECT_EQ(TimeScale(), 0.0f);
    ui->OnCompletePause();
    EXPECT_EQ(TimeScale(), 1.0f);

    eng::Prefs::SetInt("MyMoney", 1234);
    // Reading the money also copies it into the PlayManager's Gold, as the next check shows.
    EXPECT_EQ(ui->getMoney(), 1234);
    EXPECT_EQ(pm->Gold, 1234);

    ui->InfoActive();
    EXPECT_EQ(Probe(*ui->InfoPanel), Motion::Forward);
}

TEST_F(UIAnimationTest, ContinueFromThePauseMenuBringsBackTheDrivingScreen) {
    Start("PlayOne");
    ui->GarageToSettings();
    ASSERT_EQ(TimeScale(), 0.0f);
    // The code for settings. The way back from it leads to the main page, so the final value is 0.
    ui->screenNum = 2;
    ui->GameContinue();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(pm->PauseGame);
    EXPECT_FALSE(Shown(pm->PausePanel));
    EXPECT_TRUE(Shown(pm->PlayPanel));
    EXPECT_EQ(ui->screenNum, 0) << "through the exit prompt's return to the main page";
}

TEST_F(UIAnimationTest, TruckStatisticBarsShowTheTruckTableAndIgnoreUnknownTrucks) {
    Start("Home");
    ui->VehicleBar(4);
    // Each bar is a fraction of 1 and its text the same number as a percentage, so 0.68 goes with
    // "68%".
    EXPECT_FLOAT_EQ(ui->PowerBar->fillAmount(), 0.68f);
    EXPECT_FLOAT_EQ(ui->TorqueBar->fillAmount(), 0.85f);
    EXPECT_FLOAT_EQ(ui->GripBar->fillAmount(), 0.88f);
    EXPECT_FLOAT_EQ(ui->SuspensionBar->fillAmount(), 0.94f);
    EXPECT_EQ(ui->PowerBarText->text, "68%");
    EXPECT_EQ(ui->SuspensionBarText->text, "94%");

    // One number above and one below the known trucks. Both must leave the values of truck 4
    // standing in the bars and in the texts.
    for (int unknown : {7, -1}) {
        ui->VehicleBar(unknown);
        EXPECT_FLOAT_EQ(ui->PowerBar->fillAmount(), 0.68f) << unknown;
        EXPECT_EQ(ui->GripBarText->text, "88%") << unknown;
    }
}

}  // namespace
}  // namespace game::test
