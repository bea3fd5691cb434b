#include "ScreenFixture.h"
#include "engine/services/AchievementsScreen.h"
#include "engine/services/AdScreen.h"
#include "engine/services/LocalAchievements.h"
#include "engine/services/PlaceholderAds.h"

namespace game::test {
namespace {

// The back key is read after all per-frame work, every frame it is held.
class BackKeyTest : public ScreenFixture {
protected:
    // Starts `scene` on its main page with no dialog up.
    void StartOnMainPage(const char* scene) {
        Start(scene);
        pm->PanelSettings(1);
        pm->ExitPanel->SetActive(false);
        ASSERT_EQ(TimeScale(), 1.0f);
    }
};

TEST_F(BackKeyTest, NothingHappensWithoutTheKey) {
    StartOnMainPage("PlayOne");
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(Shown(pm->SettingPanel));
    EXPECT_EQ(ui->screenNum, 0);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(BackKeyTest, InTheCityItOpensThePauseMenuOnceWhileHeld) {
    StartOnMainPage("PlayOne");
    HoldBack(true);
    Frame();
    EXPECT_TRUE(Shown(pm->SettingPanel));
    EXPECT_TRUE(Shown(pm->PausePanel));
    EXPECT_FALSE(Shown(pm->MiniMap));
    EXPECT_TRUE(pm->PauseGame);
    EXPECT_EQ(ui->screenNum, 2);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(AllShown(ui->ExitMenu));
    EXPECT_FALSE(Shown(pm->ExitPanel));  // the exit dialog itself is a menu-scene affair

    // Held on: settings are up, so the time-scale toggle does not run again.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(pm->SettingPanel));
    EXPECT_TRUE(GroupIs(ui->SettingsPage, Motion::Forward));
}

TEST_F(BackKeyTest, InTheCityAFadeWithACompletionActionKeepsThePause) {
    StartOnMainPage("PlayOne");
    ui->SettingsPage[0]->hasCompletion = true;   // the page loop pauses, the toggle resumes...
    ui->FadeSettingPanel->hasCompletion = true;  // ...and the dimmer's step pauses again
    HoldBack(true);
    Frame();
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(BackKeyTest, OffroadItEndsOnThePauseMenuWithTheGameStopped) {
    StartOnMainPage("PlayTwo");
    HoldBack(true);
    for (int held = 1; held <= 3; ++held) {
        SCOPED_TRACE(held);
        Frame();
        EXPECT_TRUE(Shown(pm->PausePanel));
        EXPECT_TRUE(pm->PauseGame);
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_EQ(ui->screenNum, 2);
        EXPECT_TRUE(AllShown(ui->SettingsPage));
        EXPECT_FALSE(Shown(pm->ExitPanel));
    }
    HoldBack(false);
    Frame();
    EXPECT_TRUE(Shown(pm->PausePanel));
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(BackKeyTest, OnTheHomePageItOpensTheExitDialogAndIsThenIgnored) {
    StartOnMainPage("Home");
    pm->HomeGarage->SetActive(true);
    HoldBack(true);
    Frame();
    EXPECT_TRUE(Shown(pm->ExitPanel));
    EXPECT_TRUE(AllShown(ui->ExitMenu));
    EXPECT_TRUE(GroupIs(ui->ExitMenu, Motion::Forward));
    EXPECT_EQ(Probe(*ui->FadeSettingPanel), Motion::Forward);
    EXPECT_FALSE(Shown(pm->SettingPanel));

    // With the dialog up the key does nothing: the reset would have stopped the store page.
    PlayForward(ui->Store);
    Frame();
    EXPECT_TRUE(GroupIs(ui->Store, Motion::Forward));
    EXPECT_TRUE(Shown(pm->ExitPanel));
}

TEST_F(BackKeyTest, InTheMenusAwayFromTheHomePageNoExitDialogOpens) {
    StartOnMainPage("Home");
    pm->HomeGarage->SetActive(false);
    HoldBack(true);
    Frame();
    EXPECT_FALSE(Shown(pm->ExitPanel));
    EXPECT_FALSE(Shown(pm->SettingPanel));
}

// An ad on screen takes the back key, held or tapped: nothing under it opens or pauses. Once
// the ad is gone a key still held reaches the game again.
TEST_F(BackKeyTest, AnAdOnScreenTakesTheBackKey) {
    StartOnMainPage("PlayOne");
    ASSERT_TRUE(eng::PlaceholderAds::ShowRewarded("unit", {}));
    HoldBack(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Shown(pm->SettingPanel));
    EXPECT_FALSE(pm->PauseGame);
    EXPECT_EQ(TimeScale(), 1.0f);

    eng::PlaceholderAds::Screen()->Close();  // skipped
    Frame();
    EXPECT_TRUE(Shown(pm->SettingPanel));
    EXPECT_TRUE(pm->PauseGame);
}

// The achievements list takes it as well. With an ad over the list, closing the ad leaves the
// key with the list until that closes too.
TEST_F(BackKeyTest, TheAchievementsListTakesItTooUntilEveryOverlayIsGone) {
    StartOnMainPage("Home");
    pm->HomeGarage->SetActive(true);
    eng::LocalAchievements::ShowScreen();
    ASSERT_TRUE(eng::PlaceholderAds::ShowRewarded("unit", {}));
    HoldBack(true);
    Frame();
    eng::PlaceholderAds::Screen()->Close();
    Frame();
    EXPECT_FALSE(Shown(pm->ExitPanel)) << "the list still shows";
    eng::LocalAchievements::Screen()->Close();
    Frame();
    EXPECT_TRUE(Shown(pm->ExitPanel));
}

}  // namespace
}  // namespace game::test
