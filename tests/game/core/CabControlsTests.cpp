// The cab's buttons (gear toggle, handbrake, headlights, horn, the indicators' blinking) and
// the dashboard per camera view.

#include "HubFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/HoldControl.h"
#include "game/vehicle/DeviceVehicleInput.h"
#include "game/vehicle/MobileControls.h"
#include "game/core/SoundManager.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/VehicleLamp.h"

namespace game::test {
namespace {

// Each test gets a fresh fixture, and with it a newly started "PlayOne" hub held in pm. The tests
// press buttons by calling the hub's methods directly, let game time pass through RunFor or Frame
// where the effect needs it, and then read images, lamps and flags back. Button methods take
// effect at once, while blinking, pedal travel and the camera's dashboard need frames.
class CabControlsTest : public HubTest {
protected:
    CabControlsTest() : pm(Start("PlayOne")) {}
    // Looks at the Image component's enabled flag, not at whether the object is active, because
    // these indicators are hidden by switching the image off. The object must carry an Image: the
    // result of GetComponent is used unchecked.
    static bool ImageShown(const eng::Ref<eng::GameObject>& object) {
        return object->GetComponent<eng::Image>()->enabled();
    }
    // A lamp of the truck whose light is seen: its own renderer shows while it is lit.
    VehicleLamp* Lamp(const char* name) {
        // The lamp hangs under the player's truck and gets its renderer on the same object, since
        // Lit looks for the renderer beside the lamp. The caller still has to put it into one of
        // LightMan's lists for a button to reach it.
        eng::GameObject* object = eng::GameObject::Create(name, pm.playerIns->transform());
        object->AddComponent<eng::MeshRenderer>();
        return object->AddComponent<VehicleLamp>();
    }
    // Both halves must hold: the lamp component enabled and its renderer showing. A lamp whose
    // flag changed without its mesh following counts as dark.
    static bool Lit(const eng::Ref<VehicleLamp>& lamp) {
        return lamp->enabled() && lamp->GetComponent<eng::MeshRenderer>()->enabled();
    }
    // Runs frames for `seconds` of game time.
    void RunFor(float seconds) {
        // Time passes in whole frames, so a duration that is no multiple of kFrame is rounded up.
        // The 1e-4 absorbs the rounding error of the running sum, which could otherwise end just
        // below the target and cost an extra frame. Zero seconds runs no frame, which a press at 0
        // s relies on.
        for (float t = 0.0f; t + 1e-4f < seconds; t += kFrame)
            Frame();
    }
    PlayManager& pm;
};

// The stored steering mode: its mark, its label's colour and, in the city, the truck's modes.
// Everything starts the opposite of the expectation, so each expected value is a change.
TEST_F(CabControlsTest, StoredSteeringModeSetsMarksLabelAndTruck) {
    // The colour is taken from the hub and not written out here, so the test holds for whatever
    // colour the scene sets. A row's coloured label must keep it and the other labels must turn
    // white.
    const eng::Color white = eng::Color::White(), chosen = pm.ControlColor;
    struct Case {
        const char* what;
        int stored;  // -1: absent
        bool steerOn, touchOn, tiltOn;
        bool steerColoured, touchColoured, tiltColoured;
        bool tilt, wheel, steeringGet;  // unchanged rows keep the starting values below
    } cases[] = {
        {"1: steering wheel", 1, true, false, false, true, false, false, false, true, true},
        {"2: arrows", 2, false, true, false, false, true, false, false, false, false},
        {"3: tilt", 3, false, false, true, false, false, true, true, false, false},
        {"other: nothing but the labels' white", 7, true, true, true, false, false, false, true, true, true},
        {"absent: stores 2, nothing else", -1, true, true, true, false, false, false, true, true, true},
    };
    // The rows share one hub, so every mark, label and flag is set again before each call. With 7
    // stored, for example, the marks stay on and the three flags stay true, and just the labels go
    // from the chosen colour to white.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A missing key is not the same as a stored 0, so this row has to remove the key.
        // DeleteAll empties the whole store, which is harmless here because nothing else in this
        // test reads it.
        if (c.stored < 0) eng::Prefs::DeleteAll();
        else eng::Prefs::SetInt("ControlsSet", c.stored);
        for (const auto* mark : {&pm.SteerOn, &pm.TouchOn, &pm.AccelerometerOn}) (*mark)->SetActive(true);
        for (const auto* label : {&pm.SteerText, &pm.TouchText, &pm.AccelerometerText}) (*label)->color = chosen;
        pm.Controls->useAccelerometerForSteer = pm.Controls->steeringWheelControl = pm.SteeringGet = true;
        pm.CheckControls();
        EXPECT_EQ(Active(pm.SteerOn), c.steerOn);
        EXPECT_EQ(Active(pm.TouchOn), c.touchOn);
        EXPECT_EQ(Active(pm.AccelerometerOn), c.tiltOn);
        EXPECT_EQ(pm.SteerText->color, c.steerColoured ? chosen : white);
        EXPECT_EQ(pm.TouchText->color, c.touchColoured ? chosen : white);
        EXPECT_EQ(pm.AccelerometerText->color, c.tiltColoured ? chosen : white);
        EXPECT_EQ(pm.Controls->useAccelerometerForSteer, c.tilt);
        EXPECT_EQ(pm.Controls->steeringWheelControl, c.wheel);
        EXPECT_EQ(pm.SteeringGet, c.steeringGet);
        // An absent mode is stored as 2 by this call, but the marks and flags checked above have
        // not moved to the arrows' state. A caller that needs them to match the new value has to
        // call CheckControls again.
        EXPECT_EQ(eng::Prefs::GetInt("ControlsSet"), c.stored < 0 ? 2 : c.stored);
    }
}

// The device input reads the driving screen: the gear indicators and the play panel of the
// hub, the hold controls of MobileControls; its gear toggle is the gear button's.
TEST_F(CabControlsTest, DeviceInputReadsTheDrivingScreenAndTogglesItsGear) {
    eng::GameObject* screen = eng::GameObject::Create("Screen");
    auto* controls = screen->AddComponent<MobileControls>();
    // This test fills in just the pedal, the right arrow and the arrows' parent object. Reading
    // the screen has to cope with whichever controls of MobileControls a scene leaves out.
    controls->pedal = eng::GameObject::Create("Pedal", screen->transform())->AddComponent<eng::HoldControl>();
    controls->rightArrow = eng::GameObject::Create("Right", screen->transform())->AddComponent<eng::HoldControl>();
    controls->arrows = eng::GameObject::Create("Arrows", screen->transform());
    DeviceVehicleInput device;

    OnScreenControls read = device.OnScreen();
    EXPECT_FALSE(read.touched) << "nothing pressed yet: the inputs stay with the script";
    EXPECT_TRUE(read.forwardGearShown);
    EXPECT_FALSE(read.reverseGearShown);
    EXPECT_EQ(read.playPanelActive, pm.PlayPanel->activeInHierarchy());
    EXPECT_FALSE(read.hasBoost);

    // A hold control moves towards its full value while pressed: 0.2 s at 3 a second gives 0.6.
    // The tolerance of 0.06 equals 0.02 s of travel, enough for a frame more or less.
    controls->pedal->SetPressing(true);
    RunFor(0.2f);
    read = device.OnScreen();
    EXPECT_TRUE(read.touched);
    EXPECT_NEAR(read.pedal, 0.6f, 0.06f) << "3 a second";
    EXPECT_EQ(read.rightArrow, 0.0f);

    device.ToggleGear();
    EXPECT_TRUE(Active(pm.GBI));
    EXPECT_FALSE(Active(pm.GFI));
    EXPECT_TRUE(device.OnScreen().reverseGearShown);

    // The pedal and handbrake flags are the same in both calls, so the arrows' object can change
    // only through its own flag. Hiding comes first because the object starts active, and showing
    // it again then proves the way back.
    device.ShowControls({.pedal = true, .arrows = false, .handbrake = true});
    EXPECT_FALSE(Active(controls->arrows));
    device.ShowControls({.pedal = true, .arrows = true, .handbrake = true});
    EXPECT_TRUE(Active(controls->arrows));
}

TEST_F(CabControlsTest, GearToggleSwapsTheTwoIndicators) {
    pm.GearChange();
    EXPECT_TRUE(Active(pm.GBI));
    EXPECT_FALSE(Active(pm.GFI));
    pm.GearChange();
    EXPECT_FALSE(Active(pm.GBI));
    EXPECT_TRUE(Active(pm.GFI));
}

TEST_F(CabControlsTest, HandbrakeFreezesTheTrucksPositionButNotItsTurning) {
    // The button acts on the body in pm.PlayerRB, so the test gives the truck one and hands it
    // over before the first press.
    pm.PlayerRB = pm.playerIns->AddComponent<eng::Rigidbody>();
    ASSERT_FALSE(ImageShown(pm.HandBrake_UI)) << "play starts released";
    pm.HandBreackButton();
    EXPECT_TRUE(ImageShown(pm.HandBrake_UI));
    // Comparing the whole constraint set, not testing one bit, is what shows that rotation stays
    // free: a frozen rotation axis would make the values differ.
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
        // Stops what the previous pass started. Without it the voice from the pass with sound on
        // could still be counted in the pass with sound off, where none is expected.
        sounds->Horn->Stop();
        pm.HornPlay();
        EXPECT_EQ(sounds->Horn->voices().size(), on ? 1u : 0u);
    }
    // Sound is switched back on below before the press, because the loop ended with it off and the
    // press would then be silent for that reason instead of the missing horn.
    sounds->Horn = nullptr;  // a truck without a horn stays quiet
    UIAnimation::instance->AudioActive = true;
    pm.HornPlay();
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Each blink routine fixes its pattern when it starts and checks only its own flag at each
// off-step; the truck's lamps of a side switch with that side's arrow.
TEST_F(CabControlsTest, IndicatorsBlinkByTheRoutineThatEachPressStarts) {
    // Presses must be listed in ascending time, and so must the checks: the replay below only
    // moves forward and takes each press once.
    struct Press {
        float at;  // s after the first press
        void (PlayManager::*button)();
    };
    struct Check {
        float at;
        bool left, right;  // lamps and arrows lit
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        std::vector<Check> checks;
        bool leftFlag, rightFlag;  // after the last press
    };
    const auto L = &PlayManager::TurnLeft, R = &PlayManager::TurnRight, H = &PlayManager::TurnBothOn;
    // A routine waits 0.5 s dark, lights for 0.5 s and repeats, counted from its own press. Right
    // pressed at 0.7 s therefore lights from 1.2 to 1.7 s and again from 2.2 s. The checks sit 0.1
    // s away from these switching times, so the rounding to whole frames cannot tip them.
    const Case cases[] = {
        {"left: on for half a second each second",
         {{0.0f, L}},
         {{0.4f, false, false}, {0.6f, true, false}, {1.1f, false, false}, {1.6f, true, false}},
         true, false},
        {"left twice within a period: the first ends at its off-step, the second at once",
         {{0.0f, L}, {0.3f, L}},
         {{0.6f, true, false}, {1.1f, false, false}, {1.6f, false, false}},
         false, false},
        {"left then right: left ends at its off-step, right starts with its own wait",
         {{0.0f, L}, {0.7f, R}},
         {{0.6f, true, false}, {1.1f, false, false}, {1.3f, false, true}, {1.8f, false, false},
          {2.3f, false, true}},
         false, true},
        {"hazard during left: both sides blink from the hazard's own wait",
         {{0.0f, L}, {0.7f, H}},
         {{1.1f, false, false}, {1.3f, true, true}},
         true, true},
        {"a side during the hazard: everything off",
         {{0.0f, H}, {0.7f, L}},
         {{0.6f, true, true}, {1.1f, false, false}, {1.6f, false, false}},
         false, false},
    };
    // Two lamps on the left and one on the right, so that a routine which switched just the first
    // lamp of a list would fail.
    pm.LightMan->LightLeft = {Lamp("LeftFront"), Lamp("LeftRear")};
    pm.LightMan->LightRight = {Lamp("RightFront")};
    // The scene's lamps and arrows start dark.
    for (const auto* arrow : {&pm.LeftIn, &pm.RightIn}) (*arrow)->GetComponent<eng::Image>()->SetEnabled(false);
    LightManager::Switch(pm.LightMan->LightLeft, false);
    LightManager::Switch(pm.LightMan->LightRight, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t next = 0;
        float now = 0.0f;
        // Runs up to time t and makes the presses due on the way, each at its own moment. A press
        // at exactly t comes before the check at t.
        auto runTo = [&](float t) {
            for (; next < c.presses.size() && c.presses[next].at <= t; ++next) {
                RunFor(c.presses[next].at - now);
                now = c.presses[next].at;
                (pm.*c.presses[next].button)();
            }
            RunFor(t - now);
            now = t;
        };
        for (const Check& check : c.checks) {
            runTo(check.at);
            SCOPED_TRACE(check.at);
            EXPECT_EQ(ImageShown(pm.LeftIn), check.left);
            EXPECT_EQ(ImageShown(pm.RightIn), check.right);
            for (const auto& lamp : pm.LightMan->LightLeft) EXPECT_EQ(Lit(lamp), check.left);
            EXPECT_EQ(Lit(pm.LightMan->LightRight[0]), check.right);
        }
        // Every press is over by now, because each case has a check later than its last press.
        // Left pressed twice leaves the flag false, although the first routine still lit the lamps
        // in between.
        EXPECT_EQ(pm.turnLeftOn, c.leftFlag);
        EXPECT_EQ(pm.turnRightOn, c.rightFlag);
        // Switched off, every routine ends with its lamps dark.
        if (pm.turnLeftOn || pm.turnRightOn) (pm.*(pm.turnBothOn ? H : pm.turnLeftOn ? L : R))();
        // Longer than a full period of 1 s, so a routine already running reaches its off-step,
        // sees its flag cleared and ends. The next case then starts with no routine left over.
        RunFor(1.5f);
        EXPECT_FALSE(ImageShown(pm.LeftIn) || ImageShown(pm.RightIn));
        EXPECT_FALSE(Lit(pm.LightMan->LightLeft[0]) || Lit(pm.LightMan->LightRight[0]));
    }
}

TEST_F(CabControlsTest, DashboardAndDriverSuitTheCameraView) {
    // The meters become siblings of the play panel, not its children. The last row switches that
    // panel off, and a child would disappear with it whatever the hub decided.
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
        // The hub compares the view in its frame update, so setting CameraCount has no visible
        // effect until a frame has run.
        Frame();
        EXPECT_EQ(Active(pm.Meter1), c.after);
        EXPECT_EQ(Active(pm.Meter5), c.after);
        EXPECT_EQ(Active(pm.PlayerManager->Driver), c.after);
    }
}

}  // namespace
}  // namespace game::test
