// The failure pages of a level, the fuel prompt's pause and the offroad level page.

#include "ScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game::test {
namespace {

// Opens and closes the failure pages through the UI object and reads which of the three shared
// button groups is left showing. The slider has a maximum of 100, so half the condition is 50.
class FailurePagesTest : public ScreenFixture {
protected:
    void SetUp() override {
        Start("PlayTwo");
        pm->GoodsDamageSlider = eng::GameObject::Create("Goods")->AddComponent<eng::Slider>();
        pm->GoodsDamageSlider->maxValue = 100.0f;
    }
    // Which button group is up: 0, 1 (Step2) or 2 (Step3); -1 for any other mix.
    int Group() const {
        // All three groups are compared, so two groups up together, or none, give -1 and fail a
        // test instead of passing as one of them.
        const bool one = AllShown(ui->Step1), two = AllShown(ui->Step2), three = AllShown(ui->Step3);
        if (one && !two && !three) return 0;
        if (!one && two && !three) return 1;
        if (!one && !two && three) return 2;
        return -1;
    }
    bool AllShown(const UIAnimation::Objects& objects) const {
        // An empty list counts as shown, so a group without objects would make the result above
        // misleading.
        for (const auto& object : objects)
            if (!object->activeSelf()) return false;
        return true;
    }
};

// Describes one kind of failure by member pointers to its open method, counter and panel, which
// lets the same steps run for every kind.
struct PageCase {
    const char* name;
    void (UIAnimation::*open)(bool);
    int UIAnimation::*counter;
    eng::Ref<eng::GameObject> UIAnimation::*panel;
};

const PageCase kPages[] = {
    {"worker", &UIAnimation::WorkerPageOpen, &UIAnimation::KillNum, &UIAnimation::WorkerPanel},
    {"time-out", &UIAnimation::TimeOutPageOpen, &UIAnimation::TimeNum, &UIAnimation::TimeOutPanel},
    {"cargo", &UIAnimation::HealthPageOpen, &UIAnimation::HealthNum, &UIAnimation::HealthPanel},
    {"fall", &UIAnimation::FallPageOpen, &UIAnimation::FallNum, &UIAnimation::FallPanel},
};

TEST_F(FailurePagesTest, TheFirstFailureOfAKindShowsGroupZeroAndEveryLaterOneGroupOne) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        // The kinds share the button groups, and the previous round left the second one up.
        // Starting from cleared counters makes this the first failure again.
        ui->ResetFailureCounters();
        (ui->*c.open)(true);
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_TRUE(Shown(ui->*c.panel));
        EXPECT_EQ(Group(), 0);
        EXPECT_EQ(ui->*c.counter, 1);
        EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Backward)) << "controls slide out";

        (ui->*c.open)(false);  // continue
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FALSE(Shown(ui->*c.panel));
        EXPECT_EQ(Group(), 1) << "closing already switches to the second group";
        EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Forward));

        (ui->*c.open)(true);
        EXPECT_EQ(Group(), 1);
    }
}

TEST_F(FailurePagesTest, InFreeDrivingEveryFailureShowsGroupZero) {
    // Set after the scene has started, so the pages must read the mode when they open or close.
    pm->IsFreeMode = true;
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        // Open, close and open again is the sequence that moves a normal level on to the second
        // group. Here the counter stays at 0 and the group does not change.
        for (bool open : {true, false, true}) {
            (ui->*c.open)(open);
            EXPECT_EQ(Group(), 0);
            EXPECT_EQ(ui->*c.counter, 0);
        }
    }
    // Asked for directly, step 1 means Step3 in this mode, where in a level the second group is
    // Step2.
    ui->SwitchOverSteps(1);
    EXPECT_EQ(Group(), 2) << "free driving's second group is Step3";
}

TEST_F(FailurePagesTest, ContinuingAfterLostCargoGivesHalfTheConditionBack) {
    // From an empty slider, the 50 expected afterwards is half of the maximum of 100.
    pm->GoodsDamageSlider->SetValue(0.0f);
    ui->HealthPageOpen(true);
    ui->HealthPageOpen(false);
    EXPECT_FLOAT_EQ(pm->GoodsDamageSlider->value(), 50.0f);
}

TEST_F(FailurePagesTest, TheFuelPromptPausesAndReplaysItsAnimation) {
    ui->FuelNotifyPageOpen(true);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(GroupIs(ui->FuelNotify, Motion::Forward));
    ui->FuelNotifyPageOpen(false);
    EXPECT_EQ(TimeScale(), 1.0f);
    // Closing plays the prompt forward too, unlike the level page, which runs backward when it
    // closes.
    EXPECT_TRUE(GroupIs(ui->FuelNotify, Motion::Forward));
    EXPECT_TRUE(GroupIs(ui->HomePage, Motion::Forward));
}

class LevelPageTest : public ScreenFixture {};

TEST_F(LevelPageTest, LevelsAboveTheUnlockedOneAreLocked) {
    Start("Home");
    // The scene's own entries are replaced by four buttons and four locks, paired by index.
    ui->Level.clear();
    ui->LevelLock.clear();
    for (int i = 0; i < 4; ++i) {
        ui->Level.push_back(eng::GameObject::Create("Level")->AddComponent<eng::Button>());
        ui->LevelLock.push_back(eng::GameObject::Create("Lock"));
    }
    // Both saved numbers count from zero. UnlockNum 1 leaves indexes 0 and 1 open and locks 2 and
    // 3, while Levelnum 2 reads "LEVEL 3".
    eng::Prefs::SetInt("UnlockNum", 1);
    eng::Prefs::SetInt("Levelnum", 2);
    ui->LevelPageOpen(true);
    EXPECT_TRUE(Shown(ui->LevelPanel));
    EXPECT_EQ(ui->LoadLevelText->text, "LEVEL 3");
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui->Level[i]->interactable, i <= 1);
        EXPECT_EQ(Shown(ui->LevelLock[i]), i > 1);
    }
    EXPECT_TRUE(GroupIs(ui->LevelPage, Motion::Forward));

    ui->LevelPageOpen(false);
    EXPECT_FALSE(Shown(ui->LevelPanel));
    EXPECT_FALSE(ui->LoadLevelText->gameObject()->activeSelf()) << "hidden again in \"Home\"";
    EXPECT_TRUE(GroupIs(ui->LevelPage, Motion::Backward));
}

TEST_F(LevelPageTest, ALevelButtonSavesItsLevelAndLoadsTheOffroadScene) {
    Start("Home");
    // The index is saved as given and shown one higher, so 4 is stored and the text says "LEVEL
    // 5".
    ui->SetOffRaodLevel(4);
    EXPECT_EQ(eng::Prefs::GetInt("Levelnum"), 4);
    EXPECT_EQ(ui->LoadLevelText->text, "LEVEL 5");
    EXPECT_EQ(eng::Prefs::GetInt("ThisScene"), 3);
}

}  // namespace
}  // namespace game::test
