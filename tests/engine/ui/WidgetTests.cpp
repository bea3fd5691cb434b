/*
 * Tests sliders, image fills, hold controls and held buttons on the fixture's 1280 x 720 screen,
 * where one canvas unit is one pixel. Input comes in as pointer calls or as a console hold, and
 * takes effect as frames run, so expected values are frame counts times a rate. Mixer stands at
 * the far end of the bindings and records the arguments it receives.
 */
#include "UIFixture.h"

#include "engine/ui/HoldControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UICommands.h"

namespace eng::test {
namespace {

// Keeps every argument in call order, so a test sees missing, repeated and misordered calls alike.
// One action takes a float and the other an int, which covers both conversions of a slider's
// value.
class Mixer : public Behaviour {
    ENG_COMPONENT(Mixer)
public:
    std::vector<float> volumes;
    std::vector<int> gears;
    void SetVolume(float v) { volumes.push_back(v); }
    void SetGear(int g) { gears.push_back(g); }
    static void Reflect(TypeBuilder<Mixer>& t) {
        t.Action("SetVolume", &Mixer::SetVolume).Action("SetGear", &Mixer::SetGear);
    }
};

class WidgetTest : public UIFixture {
protected:
    // The bar is centred and 400 wide, so it spans x 440 to 840 at y 360; the drag test relies on
    // those numbers.
    Slider* MakeSlider(float min, float max, bool whole) {
        RectTransform* rt =
            Widget("Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
        auto* slider = rt->gameObject()->AddComponent<Slider>();
        slider->minValue = min;
        slider->maxValue = max;
        slider->wholeNumbers = whole;
        return slider;
    }
    // Anchored and pivoted at the bottom-right corner, 20 in from both edges: x 1110 to 1260 and y
    // 550 to 700 on screen.
    HoldControl* MakePedal() {
        RectTransform* rt = Widget("Gas", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {150, 150});
        return rt->gameObject()->AddComponent<HoldControl>();
    }
};

TEST_F(WidgetTest, SliderValueIsAlwaysInRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},  // inside: kept
        {0, 1, false, 1.5f, 1.0f},    // above max
        {0, 1, false, -0.2f, 0.0f},   // below min
        {0, 10, true, 3.4f, 3.0f},    // whole numbers round
        {0, 10, true, 3.5f, 4.0f},    // halves round away from zero
        {0, 10, true, 12.0f, 10.0f},  // and clamp
        {-5, 5, false, -7.0f, -5.0f},
    };
    Slider* slider = MakeSlider(0, 1, false);
    for (const Case& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Bounds and rounding are set first, so that SetValue works under the case's own rules.
        // The slider is shared, so it still holds the previous case's value here.
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
}

TEST_F(WidgetTest, SliderValueFromAFileDoesNotDependOnFieldOrder) {
    // A file may set the value before the bounds it fits in.
    Slider* slider = MakeSlider(0, 1, false);
    const TypeInfo* info = TypeRegistry::Get().Find("Slider");
    // The 8 is kept as given and fitted to the bounds on reading: 1 while the maximum is 1, 8 once
    // it is 10, 5 when it drops to 5. Storing the clamped 1 would lose the file's value.
    info->FindField("value")->set(slider, Value(8.0f));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);  // read in range at every moment
    slider->maxValue = 10;
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    slider->maxValue = 5;  // bounds lowered later still hold the value
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
}

TEST_F(WidgetTest, SliderPassesItsNewValueToBindingsWithoutAnArgument) {
    TypeRegistry::Get().Add<Mixer>();
    auto* mixer = GameObject::Create("Mixer")->AddComponent<Mixer>();
    Slider* slider = MakeSlider(0, 4, true);
    const Ref<GameObject> target(mixer->gameObject());
    // An empty argument receives the slider's new value, while a written one is passed as it
    // stands. Setting 2.6 rounds to 3, so the calls are SetVolume(3), SetGear(3) and
    // SetVolume(0.5).
    slider->onValueChanged = {{target, "Mixer", "SetVolume", ""},
                              {target, "Mixer", "SetGear", ""},
                              {target, "Mixer", "SetVolume", "0.5"}};
    slider->SetValue(2.6f);
    slider->SetValue(3.0f);  // no change: no call
    EXPECT_EQ(mixer->volumes, (std::vector<float>{3.0f, 0.5f}));
    EXPECT_EQ(mixer->gears, std::vector<int>{3});

    // Dragging: a touch at three quarters of the bar.
    ui.PointerDown(1, {640 - 200 + 300, 360});
    Frames(1);
    // x 740 is 300 of 400 along the bar, and three quarters of 0..4 is 3.
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    ui.PointerMove(1, {440, 360});
    ui.PointerUp(1, {440, 360});
    Frames(1);
    // x 440 is the bar's left end, so the drag finishes at the minimum.
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(WidgetTest, ImageFillAmountStaysBetweenZeroAndOne) {
    auto* image = Widget("Fuel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10})
                      ->gameObject()
                      ->AddComponent<Image>();
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.3f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(WidgetTest, HoldControlRisesWhileTouchedAndFallsAfterRelease) {
    HoldControl* gas = MakePedal();
    // The pedal's centre: the screen corner less the margin of 20 and half of 150, which is (1185,
    // 625).
    const glm::vec2 onPedal{1280 - 20 - 75, 720 - 20 - 75};
    ui.PointerDown(0, onPedal);
    Frames(6);  // 0.1 s at sensitivity 3
    EXPECT_TRUE(gas->pressing());
    EXPECT_NEAR(gas->input(), 0.3f, 1e-4f);
    // Another second would add 3 at this rate, so the input must stop at 1.
    Frames(60);
    EXPECT_FLOAT_EQ(gas->input(), 1.0f);  // held long: full
    ui.PointerUp(0, onPedal);
    Frames(6);
    EXPECT_FALSE(gas->pressing());
    // It falls as fast as it rose: six frames take 0.3 off the full 1.
    EXPECT_NEAR(gas->input(), 0.7f, 1e-4f);
    Frames(60);
    EXPECT_FLOAT_EQ(gas->input(), 0.0f);
}

TEST_F(WidgetTest, ConsoleHoldRunsFramesWhileTheControlIsHeld) {
    HoldControl* gas = MakePedal();
    gas->sensitivity = 2.0f;
    int frames = 0;
    auto runSeconds = [&](float seconds) {
        // Counts the frames run on the command's behalf; 0.1 s makes six, and the small margin
        // keeps rounding from adding a seventh.
        for (float t = 0; t + 1e-4f < seconds; t += kFrame, ++frames)
            world.Frame(kFrame);
    };
    constexpr double kLongest = 10.0;
    const CommandAnswer held = HoldCommand(ui, "Canvas/Gas 0.1", kLongest, runSeconds);
    EXPECT_EQ(held.line, "held");
    EXPECT_EQ(frames, 6);
    // Six frames at sensitivity 2 give 6 x 2/60 = 0.2.
    EXPECT_NEAR(gas->input(), 0.2f, 1e-4f);
    Frames(3);  // released at the first frame after the hold
    EXPECT_FALSE(gas->pressing());
    // All three frames fall, taking off 3 x 2/60 = 0.1, so the release costs no extra frame.
    EXPECT_NEAR(gas->input(), 0.1f, 1e-4f);

    // Times that cannot be run are bad lines, and nothing is held or run for them.
    frames = 0;
    // In turn: no time, a negative one, one far too long, two that are not finite, and one just
    // over the limit of 10.
    for (const char* bad : {"Canvas/Gas", "Canvas/Gas -1", "Canvas/Gas 1e30", "Canvas/Gas inf",
                            "Canvas/Gas nan", "Canvas/Gas 11"}) {
        EXPECT_FALSE(HoldCommand(ui, bad, kLongest, runSeconds).ok) << bad;
        // Steps the world without runSeconds, so a press wrongly left queued would show while the
        // count stays 0.
        Frames(1);
        EXPECT_FALSE(gas->pressing()) << bad;
    }
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(HoldCommand(ui, "Canvas/Brake 1", kLongest, runSeconds).line,
              "no object at Canvas/Brake");
    // An inactive object is still found by its path but cannot be pressed, so the answer differs
    // from that for a missing one.
    gas->gameObject()->SetActive(false);
    EXPECT_EQ(HoldCommand(ui, "Canvas/Gas 1", kLongest, runSeconds).line, "ignored");
}

TEST_F(WidgetTest, HoldingAButtonClicksItOnRelease) {
    Button* horn = MakeButton("Horn");
    TypeRegistry::Get().Add<Mixer>();
    auto* mixer = horn->gameObject()->AddComponent<Mixer>();
    horn->onClick = {{Ref<GameObject>(horn->gameObject()), "Mixer", "SetGear", "1"}};
    std::string error;
    // Hold only starts the press; the frames below play it out. 0.05 s is three frames, and the
    // fourth releases the button.
    ASSERT_EQ(ui.Hold("Canvas/Horn", 0.05f, error), UISystem::PressResult::Pressed);
    Frames(3);
    EXPECT_TRUE(horn->isPressed());
    // The click belongs to the release, so nothing has been called while the button is down.
    EXPECT_TRUE(mixer->gears.empty());
    Frames(1);
    EXPECT_FALSE(horn->isPressed());
    // The binding's text "1" arrives as the int 1, exactly once.
    EXPECT_EQ(mixer->gears, std::vector<int>{1});
}

}  // namespace
}  // namespace eng::test
