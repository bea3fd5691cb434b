/*
 * Plays UITween components frame by frame and checks where they leave the position, scale, alpha
 * and completion count. For each test the fixture registers the types, adds a TweenSystem to a new
 * World and creates one panel object. A test then adds a tween with Tween(), starts it, and calls
 * Seconds() to run the world in steps of kFrame. The time scale is static and outlives a test, so
 * a test that stops it has to set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/UITween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Panel : public Behaviour {
    ENG_COMPONENT(Panel)
public:
    int shown = 0;
    void Shown() { ++shown; }
    // The completion action in a tween finds this method by the text "Shown", so the two spellings
    // must match.
    static void Reflect(TypeBuilder<Panel>& t) { t.Action("Shown", &Panel::Shown); }
};

class UITweenTest : public ::testing::Test {
protected:
    UITweenTest() {
        // The types are registered before the components below are added, and this runs again for
        // each test.
        RegisterUITypes(TypeRegistry::Get());
        RegisterTweenTypes(TypeRegistry::Get());
        TypeRegistry::Get().Add<Panel>();
        world.AddSystem(&tweens);
        object = GameObject::Create("Panel");
        rect = object->AddComponent<RectTransform>();
        panel = object->AddComponent<Panel>();
    }
    UITween* Tween(TweenAnimation animation, glm::vec2 from, glm::vec2 to, float duration = 0.5f) {
        auto* tween = object->AddComponent<UITween>();
        tween->animation = animation;
        tween->from = from;
        tween->to = to;
        tween->duration = duration;
        return tween;
    }
    void Seconds(float seconds) {
        // The small margin keeps rounding in the summed t from adding a frame. For 0.25 seconds 15
        // frames are due; if their sum came out just under 0.25, a bare comparison would run a
        // 16th.
        for (float t = 0; t + 1e-4f < seconds; t += kFrame)
            world.Frame(kFrame);
    }

    // Must be declared before the tween system, which is constructed from it.
    World world;
    TweenSystem tweens{world};
    GameObject* object;
    RectTransform* rect;
    Panel* panel;
};

TEST_F(UITweenTest, PlaysToItsEndForwardAndBackToItsStartBackwards) {
    UITween* move = Tween(TweenAnimation::Move, {0, -800}, {0, 0});
    move->PlayForward();
    Seconds(0.25f);
    EXPECT_TRUE(move->isPlaying());
    EXPECT_GT(rect->anchoredPosition.y, -800.0f);
    EXPECT_LT(rect->anchoredPosition.y, 0.0f);
    // With the 0.25 seconds before, 0.55 have passed, just over the duration of 0.5. The end
    // position is then met exactly, not nearly.
    Seconds(0.3f);
    EXPECT_FALSE(move->isPlaying());
    EXPECT_TRUE(move->isComplete());
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));

    move->PlayBackwards();
    // Turning round clears the completed state at once, before a frame has run.
    EXPECT_FALSE(move->isComplete());
    Seconds(0.6f);
    EXPECT_TRUE(move->isComplete());
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, -800));
}

TEST_F(UITweenTest, ReversingMidwayTurnsBackFromWhereItIs) {
    UITween* scale = Tween(TweenAnimation::Scale, {1, 1}, {2, 2}, 1.0f);
    // Linear easing makes the midway values easy to work out: half of one second from 1 to 2 gives
    // 1.5.
    scale->easing = Easing::Linear;
    scale->PlayForward();
    Seconds(0.5f);
    EXPECT_NEAR(rect->localScale().x, 1.5f, 1e-3f);
    scale->PlayBackwards();
    Seconds(0.25f);
    // A quarter second back from 1.5 gives 1.25. A tween that started backwards from its end would
    // be at 1.75.
    EXPECT_NEAR(rect->localScale().x, 1.25f, 1e-3f);
}

TEST_F(UITweenTest, RestartGoesBackToTheStartAndStops) {
    UITween* move = Tween(TweenAnimation::Move, {10, 10}, {90, 90});
    move->PlayForward();
    Seconds(0.2f);
    move->Restart();
    EXPECT_FALSE(move->isPlaying());
    EXPECT_FALSE(move->isComplete());
    // Restart puts the start position back itself; no frame has run since. The half second below
    // shows that it then stays there.
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 10));
    Seconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 10));
}

TEST_F(UITweenTest, CompletionActionsRunOnlyWhenTheTweenHasThem) {
    UITween* fade = Tween(TweenAnimation::Fade, {}, {}, 0.2f);
    fade->onComplete = {{Ref<GameObject>(object), "Panel", "Shown", ""}};
    fade->PlayForward();
    Seconds(0.3f);
    EXPECT_TRUE(fade->isComplete());
    EXPECT_EQ(panel->shown, 0);  // hasCompletion is off

    fade->hasCompletion = true;
    fade->PlayBackwards();
    Seconds(0.3f);
    fade->PlayForward();
    Seconds(0.3f);
    // The first forward run ended with the flag off and is not made up for later. The count comes
    // from the backward run and the second forward run.
    EXPECT_EQ(panel->shown, 2);  // once at each end
}

TEST_F(UITweenTest, FadeDrivesTheCanvasGroupElseTheGraphicsAlpha) {
    auto* image = object->AddComponent<Image>();
    UITween* fade = Tween(TweenAnimation::Fade, {}, {}, 0.0f);  // zero duration: done in one frame
    fade->fromAlpha = 1.0f;
    fade->toAlpha = 0.25f;
    fade->PlayForward();
    Seconds(kFrame);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);

    // Added after the first play, so the tween has to notice the group on its next run instead of
    // staying with the image. The image then keeps its 0.25.
    auto* group = object->AddComponent<CanvasGroup>();
    fade->PlayBackwards();
    Seconds(kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
}

TEST_F(UITweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesDoNot) {
    UITween* scaled = Tween(TweenAnimation::Move, {0, 0}, {100, 0});
    // A second object, because both tweens drive the anchored position and on one rect they could
    // not be told apart.
    auto* other = GameObject::Create("Other");
    auto* otherRect = other->AddComponent<RectTransform>();
    auto* unscaled = other->AddComponent<UITween>();
    unscaled->from = {0, 0};
    unscaled->to = {100, 0};
    unscaled->duration = 0.5f;
    unscaled->ignoreTimeScale = true;

    Time::SetTimeScale(0.0f);
    scaled->PlayForward();
    unscaled->PlayForward();
    Seconds(1.0f);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_TRUE(unscaled->isComplete());
    EXPECT_EQ(otherRect->anchoredPosition, glm::vec2(100, 0));

    // Lets the scaled tween run to its end and also restores the static scale for the tests that
    // follow.
    Time::SetTimeScale(1.0f);
    Seconds(0.6f);
    EXPECT_TRUE(scaled->isComplete());
}

TEST_F(UITweenTest, AnInactiveTweenWaitsAndADestroyedOneLeavesThePlayingList) {
    UITween* move = Tween(TweenAnimation::Move, {0, 0}, {100, 0});
    move->PlayForward();
    object->SetActive(false);
    Seconds(1.0f);
    // One second is twice the duration, so the tween's own time stood still while its object was
    // inactive.
    EXPECT_TRUE(move->isPlaying());
    object->SetActive(true);
    Seconds(0.6f);
    EXPECT_TRUE(move->isComplete());

    move->PlayForward();
    Destroy(object);
    Seconds(0.1f);
    // Asks the static list instead of the tween, whose pointer must not be used once its object is
    // destroyed.
    EXPECT_TRUE(UITween::Playing().empty());
}

}  // namespace
}  // namespace eng
