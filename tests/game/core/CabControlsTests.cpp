// The cab's buttons (gear toggle, handbrake, headlights, horn, the indicators' blinking) and
// the dashboard per camera view.

#include "HubFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundManager.h"

namespace game::test {
namespace {

class CabControlsTest : public HubTest {
protected:
    CabControlsTest() : pm(Start("PlayOne")) {}
    static bool ImageShown(const eng::Ref<eng::GameObject>& object) {
        return object->GetComponent<eng::Image>()->enabled();
    }
    // Runs frames for `seconds` of game time.
    void RunFor(float seconds) {
        for (float t = 0.0f; t + 1e-4f < seconds; t += kFrame)
            Frame();
    }
    PlayManager& pm;
};

TEST_F(CabControlsTest, GearToggleSwapsTheTwoIndicators) {
    pm.GearChange();
    EXPECT_TRUE(Active(pm.GBI));
    EXPECT_FALSE(Active(pm.GFI));
    pm.GearChange();
    EXPECT_FALSE(Active(pm.GBI));
    EXPECT_TRUE(Active(pm.GFI));
}

TEST_F(CabControlsTest, HandbrakeFreezesTheTrucksPositionButNotItsTurning) {
    pm.PlayerRB = pm.playerIns->AddComponent<eng::Rigidbody>();
    ASSERT_FALSE(ImageShown(pm.HandBrake_UI)) << "play starts released";
    pm.HandBreackButton();
    EXPECT_TRUE(ImageShown(pm.HandBrake_UI));
    EXPECT_EQ(pm.PlayerRB->constraints(), eng::kFreezePosition);
    pm.HandBreackButton();
    EXPECT_FALSE(ImageShown(pm.HandBrake_UI));
    EXPECT_EQ(pm.PlayerRB->constraints(), eng::kConstraintsNone);
}

TEST_F(CabControlsTest, HeadlightsFollowTheButtonAndItsIndicator) {
    pm.HeadLightON();
    EXPECT_TRUE(pm.Controls->headLightsOn);
    EXPECT_TRUE(ImageShown(pm.HeadLight_On_UI));
    pm.HeadLightON();
    EXPECT_FALSE(pm.Controls->headLightsOn);
    EXPECT_FALSE(ImageShown(pm.HeadLight_On_UI));
}

TEST_F(CabControlsTest, TheHornSoundsOnlyWithSoundOn) {
    auto* sounds = pm.playerIns->AddComponent<SoundManager>();
    sounds->Horn = eng::GameObject::Create("Horn")->AddComponent<SoundSource>();
    sounds->Horn->clip = eng::AudioClip::Find("horn");
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        UIAnimation::instance->AudioActive = on;
        sounds->Horn->Stop();
        pm.HornPlay();
        EXPECT_EQ(sounds->Horn->voices().size(), on ? 1u : 0u);
    }
    sounds->Horn = nullptr;  // a truck without a horn stays quiet
    UIAnimation::instance->AudioActive = true;
    pm.HornPlay();
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(CabControlsTest, IndicatorsBlinkHalfASecondOnAndOffUntilPressedAgain) {
    pm.LeftIn->GetComponent<eng::Image>()->SetEnabled(false);
    pm.RightIn->GetComponent<eng::Image>()->SetEnabled(false);
    pm.TurnLeft();
    struct Check {
        float at;  // s after the press
        bool left, right;
    } checks[] = {{0.4f, false, false}, {0.6f, true, false}, {1.1f, false, false},
                  {1.6f, true, false}};
    float now = 0.0f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        RunFor(c.at - now);
        now = c.at;
        EXPECT_EQ(ImageShown(pm.LeftIn), c.left);
        EXPECT_EQ(ImageShown(pm.RightIn), c.right);
    }
    pm.TurnLeft();  // off: the running blink ends at its next off-step, the new one at once
    EXPECT_FALSE(pm.turnLeftOn);
    RunFor(1.5f);
    EXPECT_FALSE(ImageShown(pm.LeftIn));
}

TEST_F(CabControlsTest, HazardSetsAllThreeFlagsAndBlinksBothSides) {
    pm.TurnBothOn();
    EXPECT_TRUE(pm.turnLeftOn && pm.turnRightOn && pm.turnBothOn);
    RunFor(0.6f);
    EXPECT_TRUE(ImageShown(pm.LeftIn));
    EXPECT_TRUE(ImageShown(pm.RightIn));

    // A side pressed during the hazard turns everything off.
    pm.TurnLeft();
    EXPECT_FALSE(pm.turnLeftOn || pm.turnRightOn || pm.turnBothOn);
    RunFor(1.5f);
    EXPECT_FALSE(ImageShown(pm.LeftIn));
    EXPECT_FALSE(ImageShown(pm.RightIn));
}

TEST_F(CabControlsTest, DashboardAndDriverSuitTheCameraView) {
    eng::GameObject* canvas = pm.PlayPanel->transform()->parent()->gameObject();
    pm.Meter1 = eng::GameObject::Create("Meter1", canvas->transform());
    pm.Meter5 = eng::GameObject::Create("Meter5", canvas->transform());
    pm.PlayerManager->Driver = eng::GameObject::Create("Driver", pm.playerIns->transform());
    struct Case {
        const char* view;
        int cameraCount;
        bool paused, playPanel;
        bool before, after;  // meters and driver shown
    } cases[] = {
        {"inside", 6, false, true, true, false},
        {"chase", 0, false, true, false, true},
        {"chase, paused: left as it was", 0, true, true, false, false},
        {"chase, no play panel: left as it was", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        pm.CameraCount = c.cameraCount;
        pm.PauseGame = c.paused;
        pm.PlayPanel->SetActive(c.playPanel);
        for (const auto* part : {&pm.Meter1, &pm.Meter5, &pm.PlayerManager->Driver})
            (*part)->SetActive(c.before);
        Frame();
        EXPECT_EQ(Active(pm.Meter1), c.after);
        EXPECT_EQ(Active(pm.Meter5), c.after);
        EXPECT_EQ(Active(pm.PlayerManager->Driver), c.after);
    }
}

}  // namespace
}  // namespace game::test
