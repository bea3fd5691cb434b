// Scene changes: the keys each one stores, the loading routine's read-out and its held
// activation, and leaving for the first scene.

#include "HubFixture.h"

namespace game::test {
namespace {

using Names = std::vector<std::string>;

// Scene changes finish some frames after the call that asks for them, so the tests here call a
// change, check what it set at once, and only then step frames until the new scene is active.
class SceneChangeTest : public HubTest {
protected:
    // Runs frames until the active scene is `name` (at most `limit`); the frames it took.
    int FramesUntilScene(const std::string& name, int limit = 10) {
        // The name is checked after each frame, so a change that lands in the very next frame
        // gives 1. Running out of frames gives -1, which is why callers test for a result above 0.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (eng::SceneManager::GetActiveScene().name == name) return i;
        }
        return -1;
    }
};

TEST_F(SceneChangeTest, EachChangeStoresTheRequestedSceneAndThePreviewRule) {
    // Each row is one change: the scene it starts in, the PlayManager method called, and what must
    // be stored. The method is held as a member pointer so one loop can run them all.
    struct Case {
        const char* from;
        void (PlayManager::*change)();
        const char* to;
        int thisScene;
        int preview;  // stored "Preview"; -1: not written
    };
    const Case cases[] = {
        {"Home", &PlayManager::SceneTwo, "Home", 1, 1},
        {"garage", &PlayManager::Retry, "Home", 1, 1},
        {"PlayOne", &PlayManager::SceneTwo, "Home", 1, -1},
        // Into the city from the menus the intro show plays; a restart inside it does not.
        {"Home", &PlayManager::SceneThree, "PlayOne", 2, 1},
        {"garage", &PlayManager::SceneThree, "PlayOne", 2, 1},
        {"PlayOne", &PlayManager::SceneThree, "PlayOne", 2, 0},
        {"PlayTwo", &PlayManager::SceneThree, "PlayOne", 2, 0},
        {"Home", &PlayManager::SceneFour, "PlayTwo", 3, -1},
        {"PlayOne", &PlayManager::HomeCall, "garage", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        PlayManager& pm = Start(c.from);
        // Cleared after Start and before the change, so keys left by an earlier row or written
        // while the scene started cannot pass for the change's own. A read with default -1 then
        // tells an unwritten key from a stored 0.
        eng::Prefs::DeleteAll();
        (pm.*c.change)();
        EXPECT_EQ(eng::Prefs::GetInt("ThisScene", -1), c.thisScene);
        EXPECT_EQ(pm.ActiveScene, c.thisScene);
        EXPECT_EQ(eng::Prefs::GetInt("Preview", -1), c.preview);
        // Rows with -1 expect no preview decision, so the field has no expected value to compare
        // with.
        if (c.preview >= 0) {
            EXPECT_EQ(pm.ShowPreview, c.preview);
        }
        EXPECT_TRUE(Active(pm.LoadingScreen));
        EXPECT_GT(FramesUntilScene(c.to), 0);
        EXPECT_EQ(problems, Names{});
    }
}

TEST_F(SceneChangeTest, RestartingTheCurrentDrivingSceneEndsTheRunningJob) {
    PlayManager& city = Start("PlayOne");
    city.MissionActive = true;
    // No frame runs between the call and the check, so the flag has to be cleared by the call
    // itself. It also means `city` still belongs to the live scene when it is read.
    city.SceneThree();
    EXPECT_FALSE(city.MissionActive);

    PlayManager& offroad = Start("PlayTwo");
    offroad.MissionActive = true;
    offroad.SceneFour();
    EXPECT_FALSE(offroad.MissionActive);

    PlayManager& home = Start("Home");
    home.MissionActive = true;
    home.SceneThree();
    EXPECT_TRUE(home.MissionActive) << "only a restart of the same scene ends it";
}

TEST_F(SceneChangeTest, HomeCallAlwaysClearsFreeModeAndResumesTime) {
    // Both start values must end as 0. The default of -1 in the read below makes a missing key
    // fail as well, so the change has to write the 0 itself.
    for (int freeMode : {0, 1}) {
        SCOPED_TRACE(freeMode);
        eng::Prefs::SetInt("IsFreeMode", freeMode);
        PlayManager& pm = Start("PlayOne");
        pm.PanelSettings(4);  // paused
        // The checks that follow run before the next frame, so time must be running again as soon
        // as the call returns, ahead of the scene change.
        pm.HomeCall();
        EXPECT_EQ(eng::Prefs::GetInt("IsFreeMode", -1), 0);
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(pm.PauseGame);
        EXPECT_TRUE(UIAnimation::instance->FadePanel->isPlaying()) << "the fade plays out";
        EXPECT_GT(FramesUntilScene("garage"), 0);
    }
}

TEST_F(SceneChangeTest, WithoutTheProgressRoutineChangesStillArrive) {
    PlayManager& pm = Start("Home");
    pm.UseLoadProgress = false;
    pm.SceneThree();
    EXPECT_EQ(FramesUntilScene("PlayOne"), 1) << "replaced at the next frame";

    // The first change has replaced the scene, so the manager is fetched again from `instance`.
    // The switch is a field of the manager, and so it is set again on the new one.
    PlayManager& city = *PlayManager::instance;
    city.UseLoadProgress = false;
    city.HomeCall();
    ASSERT_TRUE(city.asyncOperation);
    EXPECT_GT(FramesUntilScene("garage"), 0);
}

// The read-out, driven through a load whose progress the test sets.
TEST_F(SceneChangeTest, LoadingReadOutRisesThenShowsNinetyNineAndLetsTheSceneIn) {
    PlayManager& pm = Start("Home");
    // The test and the manager share this operation, so progress set here is what the routine
    // reads on its next frame. No real scene is behind it.
    auto load = std::make_shared<eng::AsyncOperation>();
    pm.asyncOperation = load;
    UIAnimation& ui = *UIAnimation::instance;

    pm.LoadButton3(7);  // not a scene number: carries on with the load in asyncOperation
    EXPECT_EQ(pm.scenenum, 7);
    EXPECT_EQ(ui.Progress_Text->text, "") << "the routine waits a frame first";

    struct Step {
        float progress;
        const char* text;
        float fill;
        bool activates;
    };
    // 0.125 is 12.5 percent and shows as 13, so the half goes up, not to the even 12. 0.899
    // already shows "90%" but must still hold the scene back: the raw progress decides, not the
    // rounded figure. At 0.9 the text jumps to 99 and the bar to full.
    const Step steps[] = {
        {0.0f, "0%", 0.0f, false},      {0.125f, "13%", 0.125f, false}, {0.5f, "50%", 0.5f, false},
        {0.899f, "90%", 0.899f, false}, {0.9f, "99%", 1.0f, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.progress);
        // Set before the frame, because the routine reads the progress while the frame runs. One
        // frame per step is enough to bring text, fill and activation up to date.
        load->progress = s.progress;
        Frame();
        EXPECT_EQ(ui.Progress_Text->text, s.text);
        EXPECT_FLOAT_EQ(ui.LoadingFill->fillAmount(), s.fill);
        EXPECT_EQ(load->allowSceneActivation, s.activates);
    }
    load->isDone = true;
    Frame();
    Frame();
    EXPECT_EQ(problems, Names{});
}

TEST_F(SceneChangeTest, LoadingReadOutWorksWithoutThePercentageLabel) {
    PlayManager& pm = Start("Home");
    auto load = std::make_shared<eng::AsyncOperation>();
    pm.asyncOperation = load;
    // Removed before the routine starts, so the whole run goes without the label. The fill and the
    // activation must not depend on it, or the load would be held back for good.
    UIAnimation::instance->Progress_Text = nullptr;
    pm.LoadButton3(7);
    load->progress = 0.9f;
    Frame();
    EXPECT_FLOAT_EQ(UIAnimation::instance->LoadingFill->fillAmount(), 1.0f);
    EXPECT_TRUE(load->allowSceneActivation);
    EXPECT_EQ(problems, Names{});
}

TEST_F(SceneChangeTest, ASceneWithoutTheReadOutStillChangesScene) {
    for (bool transitions : {true, false}) {
        SCOPED_TRACE(transitions ? "no fill bar" : "no transitions at all");
        PlayManager& pm = Start("Home");
        // The fill bar is cleared in both passes, and before the instance is dropped, since this
        // line reaches the bar through that instance.
        UIAnimation::instance->LoadingFill = nullptr;
        if (!transitions) UIAnimation::instance = nullptr;
        pm.SceneThree();
        EXPECT_GT(FramesUntilScene("PlayOne"), 0);
        EXPECT_EQ(problems, Names{});
    }
}

TEST_F(SceneChangeTest, RealLoadHoldsTheNewSceneUntilTheReadOutLetsItIn) {
    PlayManager& pm = Start("Home");
    pm.SceneThree();
    Frame();  // the load starts, held back
    // An assertion that stops the test, since the next lines read through this pointer.
    ASSERT_TRUE(pm.asyncOperation);
    EXPECT_FALSE(pm.asyncOperation->allowSceneActivation);
    EXPECT_EQ(UIAnimation::instance->Progress_Text->text, "0%");
    Frame();  // read at 0.9: "99%" and activation let go
    // Letting the activation go does not swap the scene in the same frame: "Home" is still active
    // here, and "PlayOne" takes over in the frame after. `pm` is not used beyond that point, as it
    // belongs to the replaced scene.
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Home");
    EXPECT_EQ(UIAnimation::instance->Progress_Text->text, "99%");
    EXPECT_TRUE(pm.asyncOperation->allowSceneActivation);
    Frame();
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "PlayOne");
}

TEST_F(SceneChangeTest, ExitPromptResumesTheGame) {
    eng::Prefs::SetInt("ControlsSet", 1);
    PlayManager& pm = Start("PlayOne");
    pm.PanelSettings(4);
    pm.ExitPanel->SetActive(true);
    // Set to false first, so the true expected below can only come from leaving the prompt.
    pm.SteeringGet = false;
    UIAnimation::instance->screenNum = 99;  // no page to re-open
    pm.ExitToGame();
    EXPECT_FALSE(Active(pm.ExitPanel));
    EXPECT_FALSE(Active(UIAnimation::instance->FadeSettingPanel->gameObject()));
    EXPECT_TRUE(pm.SteeringGet) << "steering wheel chosen, in the city";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pm.PauseGame);
    EXPECT_EQ(ActivePanels(pm), Names{"SettingBack"}) << "the reset of the transitions";
}

}  // namespace
}  // namespace game::test
