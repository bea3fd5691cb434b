// The placeholder network's panel played from the keyboard: Return or Space close an
// interstitial once its countdown is over, and skip a rewarded video without its reward.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AdScreen.h"
#include "engine/services/PlaceholderAds.h"
#include "engine/services/ServicesTypes.h"
#include "engine/ui/UITypes.h"

namespace eng {
namespace {

// Runs the placeholder ads against a private World, with time passing only in sixtieth-second
// frames and key taps entering through the InputSystem's queue. The fixture installs that input
// globally before a test and withdraws it afterwards. The ad state sits behind static calls rather
// than in the fixture, so an ad left showing would carry over to the next test.
constexpr float kFrame = 1.0f / 60.0f;

class AdScreenTest : public ::testing::Test {
protected:
    AdScreenTest() {
        static const bool registered = [] {
            RegisterUITypes(TypeRegistry::Get());
            RegisterServicesTypes(TypeRegistry::Get());
            return true;
        }();
        (void)registered;
        world.AddSystem(&input);
        Input::Use(&input);
    }
    // This body runs before the members are destroyed, so neither the global pointer nor the
    // world's list outlives the input.
    ~AdScreenTest() override {
        Input::Use(nullptr);
        world.RemoveSystem(&input);
    }
    void Seconds(float seconds) {
        // The added half rounds to the nearest frame: 0.5 s gives 30 even if the division lands
        // just under it.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
    }
    void Tap(Key key) {
        input.QueueKey(key, KeyAction::Tap);
        world.Frame(kFrame);
        world.Frame(kFrame);
    }

    World world;
    InputSystem input;
};

TEST_F(AdScreenTest, KeysCloseAnInterstitialOnlyOnceItsCountdownIsOver) {
    for (Key key : {Key::Return, Key::Space}) {
        ASSERT_TRUE(PlaceholderAds::ShowInterstitial("unit"));
        Tap(key);
        EXPECT_TRUE(PlaceholderAds::IsShowing());
        Seconds(PlaceholderAds::kInterstitialSeconds);
        Tap(key);
        EXPECT_FALSE(PlaceholderAds::IsShowing());
    }
}

TEST_F(AdScreenTest, AKeySkipsARewardedVideoWithoutItsReward) {
    int rewards = 0;
    ASSERT_TRUE(PlaceholderAds::ShowRewarded("unit", [&] { ++rewards; }));
    EXPECT_FALSE(PlaceholderAds::ShowInterstitial("other")) << "one ad at a time";
    Seconds(PlaceholderAds::kRewardedSeconds / 2);
    Tap(Key::Return);
    // One and a half lengths have now passed, so a countdown still running after the skip would
    // have paid the reward.
    Seconds(PlaceholderAds::kRewardedSeconds);
    EXPECT_FALSE(PlaceholderAds::IsShowing());
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(GameObject::Find("AdScreen/Panel")->activeSelf());
}

}  // namespace
}  // namespace eng
