/*
 * Tests the splash panel on an in-memory preference store and a small world, running SpleshPrompt
 * through whole frames or by calling Start directly. Whether the panel shows depends on a static
 * flag that outlives a test, so the fixture clears it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/ui/SpleshPrompt.h"

namespace game::test {
namespace {

class SplashTest : public ::testing::Test {
protected:
    SplashTest() {
        eng::Prefs::Use(store.get());
        SpleshPrompt::startup = false;  // a fresh run of the app
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the store
    // still exists.
    ~SplashTest() override { eng::Prefs::Use(nullptr); }

    // A first scene with the prompt, before its first frame.
    SpleshPrompt* MakePrompt() {
        auto* prompt = eng::GameObject::Create("Splash")->AddComponent<SpleshPrompt>();
        prompt->splashScreen = eng::GameObject::Create("SplashPanel");
        return prompt;
    }

    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::World world;
};

TEST_F(SplashTest, TheSplashIsUpOnlyUntilTheFirstFrameOfTheRun) {
    SpleshPrompt* prompt = MakePrompt();
    // Hidden first, so the check after Start proves that Start shows it.
    prompt->splashScreen->SetActive(false);
    prompt->Start();  // the step before the first frame, on its own
    EXPECT_TRUE(prompt->splashScreen->activeSelf());
    EXPECT_FALSE(SpleshPrompt::startup);
    world.Frame(0.016f);
    EXPECT_FALSE(prompt->splashScreen->activeSelf());
    EXPECT_TRUE(SpleshPrompt::startup);
    EXPECT_EQ(eng::Prefs::GetInt("Splashads", -1), 1);
}

TEST_F(SplashTest, ALaterVisitInTheSameRunKeepsItHidden) {
    SpleshPrompt* first = MakePrompt();
    world.Frame(0.016f);
    // Destroying the prompt puts the saved Splashads back to 0, but startup stays true and keeps
    // the second panel hidden.
    eng::World::Current().DestroyNow(first->gameObject());
    EXPECT_EQ(eng::Prefs::GetInt("Splashads", -1), 0);

    SpleshPrompt* second = MakePrompt();
    second->splashScreen->SetActive(true);
    second->Start();
    EXPECT_FALSE(second->splashScreen->activeSelf());
}

TEST_F(SplashTest, EitherButtonDismissesItForTheRun) {
    for (auto button : {&SpleshPrompt::Nothanks, &SpleshPrompt::Yes_sure}) {
        // The first button leaves the flag true, which would make the second check pass by itself.
        SpleshPrompt::startup = false;
        SpleshPrompt* prompt = MakePrompt();
        (prompt->*button)();
        EXPECT_TRUE(SpleshPrompt::startup);
        eng::World::Current().DestroyNow(prompt->gameObject());
    }
}

}  // namespace
}  // namespace game::test
