// The local achievements service: sign-ins and reports answer on a later frame, a configured
// sign-out declines them, unlocks are kept with their day in the store's file, and the overlay
// lists the catalogue locked and unlocked.

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AchievementsScreen.h"
#include "engine/services/LocalAchievements.h"
#include "engine/services/ServicesTypes.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace eng {
namespace {

// Exercises the static achievements service by queueing sign-ins and reports and then running a
// frame, which is when the AchievementsSystem in the fixture's World answers them. Unlocks go to
// whichever PrefsStore is currently set through Prefs, an in-memory one unless a test swaps in a
// store on disk. Service state is static and is reset around each test, while unlocks live in the
// store and need clearing separately. The overlay is reached through object paths, so those tests
// depend on the names in its hierarchy.
constexpr float kFrame = 1.0f / 60.0f;

class LocalAchievementsTest : public ::testing::Test {
protected:
    LocalAchievementsTest() {
        static const bool registered = [] {
            RegisterUITypes(TypeRegistry::Get());
            RegisterServicesTypes(TypeRegistry::Get());
            return true;
        }();
        (void)registered;
        // Clears what an earlier test left in the static service. The catalogue survives a later
        // Reset: tests that reset again still report "first" as a known achievement.
        LocalAchievements::Reset();
        LocalAchievements::SetCatalogue({{"first", "First", "Do it once"},
                                         {"second", "Second", "Do it twice"}});
        Prefs::Use(store.get());
        world.AddSystem(&input);
        world.AddSystem(&service);
        Input::Use(&input);
    }
    // Every global pointer is withdrawn while the member it refers to still exists, since members
    // are destroyed only after this body. The store is declared first and so goes last.
    ~LocalAchievementsTest() override {
        Input::Use(nullptr);
        world.RemoveSystem(&service);
        world.RemoveSystem(&input);
        Prefs::Use(nullptr);
        LocalAchievements::Reset();
    }
    void Frame() { world.Frame(kFrame); }

    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    World world;
    InputSystem input;
    AchievementsSystem service;
};

TEST_F(LocalAchievementsTest, SignInAnswersOnTheNextFrameAsConfigured) {
    struct Case {
        const char* what;
        bool signedOut;
        bool expected;
    } cases[] = {{"signs in", false, true}, {"kept signed out", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalAchievements::Reset();
        LocalAchievements::Configure({.playerName = "Ada", .signedOut = c.signedOut});
        // Three states are needed: empty means not answered yet, which a plain bool could not tell
        // from a declined sign-in.
        std::optional<bool> answer;
        LocalAchievements::SignIn([&](bool signedIn) { answer = signedIn; });
        EXPECT_FALSE(answer) << "not in the asking frame";
        EXPECT_FALSE(LocalAchievements::IsSignedIn());
        Frame();
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(LocalAchievements::IsSignedIn(), c.expected);
        EXPECT_EQ(LocalAchievements::UserName(), "Ada");
    }
}

TEST_F(LocalAchievementsTest, AReportUnlocksOnlyForASignedInPlayerAndAKnownAchievement) {
    std::vector<bool> answers;
    auto record = [&](bool reported) { answers.push_back(reported); };
    // The handler is told false once the frame runs, and the report is not held for the sign-in
    // made a frame later.
    LocalAchievements::ReportProgress("first", 100.0, record);  // nobody signed in yet
    Frame();
    LocalAchievements::SignIn({});
    Frame();
    LocalAchievements::ReportProgress("first", 100.0, record);
    LocalAchievements::ReportProgress("second", 50.0, record);  // progress, not an unlock
    LocalAchievements::ReportProgress("unknown", 100.0, record);
    // The first report and the sign-in were answered in earlier frames, so just the three new
    // reports are counted.
    EXPECT_EQ(LocalAchievements::PendingCompletions(), 3u);
    Frame();
    // In order of asking: no player, a full unlock, accepted progress, an unknown id. The 50
    // percent report counts as reported although it unlocks nothing, so a true answer is no proof
    // of an unlock.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false}));
    const std::optional<std::string> day = LocalAchievements::UnlockedOn("first");
    ASSERT_TRUE(day);
    EXPECT_TRUE(std::regex_match(*day, std::regex(R"(\d{4}-\d{2}-\d{2})"))) << *day;
    EXPECT_FALSE(LocalAchievements::UnlockedOn("second"));
    EXPECT_FALSE(LocalAchievements::UnlockedOn("unknown"));
}

// The game reports its money achievements just before it signs in at start: those reports wait
// for the sign-in's answer.
TEST_F(LocalAchievementsTest, AReportMadeWhileASignInIsOnItsWayIsAnsweredAfterIt) {
    for (const bool signedOut : {false, true}) {
        SCOPED_TRACE(signedOut ? "declined" : "signed in");
        LocalAchievements::Reset();
        // Reset does not stand in for this: the first round unlocks "first" in the shared store,
        // and the declined round would find it there.
        Prefs::DeleteAll();
        LocalAchievements::Configure({.playerName = "Ada", .signedOut = signedOut});
        std::vector<bool> answers;
        // Queued ahead of the sign-in but answered in the same frame with its outcome. Judged by
        // the state at the time of the call, it would be refused in both rounds.
        LocalAchievements::ReportProgress("first", 100.0, [&](bool reported) { answers.push_back(reported); });
        LocalAchievements::SignIn({});
        Frame();
        EXPECT_EQ(answers, std::vector<bool>{!signedOut});
        EXPECT_EQ(LocalAchievements::UnlockedOn("first").has_value(), !signedOut);
    }
}

TEST_F(LocalAchievementsTest, AHandlerThatReportsAgainIsAnsweredAFrameLater) {
    // The report is made while the frame is already handing out answers. It has to wait for the
    // next frame, so a handler that keeps reporting cannot hold one frame forever.
    LocalAchievements::SignIn([](bool) { LocalAchievements::ReportProgress("first", 100.0, {}); });
    Frame();
    EXPECT_EQ(LocalAchievements::PendingCompletions(), 1u);
    EXPECT_FALSE(LocalAchievements::UnlockedOn("first"));
    Frame();
    EXPECT_TRUE(LocalAchievements::UnlockedOn("first"));
}

TEST_F(LocalAchievementsTest, UnlocksAreKeptInTheStoresFile) {
    test::TempDir dir;
    {
        // The store on disk lives only inside this block, so the file is closed before it is
        // opened again below. What is found then must have come from the file and not from memory.
        auto saved = PrefsStore::Open(dir.path()).store;
        Prefs::Use(saved.get());
        LocalAchievements::SignIn({});
        Frame();
        LocalAchievements::ReportProgress("second", 100.0, {});
        Frame();
        ASSERT_TRUE(saved->Flush());
        // Prefs holds a bare pointer, so it is moved back to the fixture's store before the saved
        // one is destroyed at the brace.
        Prefs::Use(store.get());
    }
    auto reopened = PrefsStore::Open(dir.path()).store;
    Prefs::Use(reopened.get());
    EXPECT_TRUE(LocalAchievements::UnlockedOn("second"));
    EXPECT_FALSE(LocalAchievements::UnlockedOn("first"));
    // The reopened store is a local and dies before the fixture's destructor runs, so Prefs must
    // let go of it here.
    Prefs::Use(store.get());
}

TEST_F(LocalAchievementsTest, TheOverlayListsEachAchievementAndClosesByKey) {
    LocalAchievements::SignIn({});
    Frame();
    LocalAchievements::ReportProgress("second", 100.0, {});
    Frame();
    LocalAchievements::ShowScreen();
    AchievementsScreen* screen = LocalAchievements::Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->showing);
    EXPECT_EQ(screen->unlocked, 1);
    // Rows are numbered from 0 in catalogue order: row 0 is "first" and row 1 is "second". A
    // renamed object in this path makes Find or GetComponent yield nothing to dereference.
    auto status = [](int row) {
        return GameObject::Find("AchievementsScreen/Panel/Card/Rows/Row" + std::to_string(row) +
                                "/Status")
            ->GetComponent<Text>()
            ->text;
    };
    EXPECT_EQ(status(0), "LOCKED");
    EXPECT_EQ(status(1), "UNLOCKED " + *LocalAchievements::UnlockedOn("second"));

    input.QueueKey(Key::Return, KeyAction::Tap);
    Frame();
    Frame();
    EXPECT_FALSE(screen->showing);
    EXPECT_FALSE(GameObject::Find("AchievementsScreen/Panel")->activeSelf());
}

TEST_F(LocalAchievementsTest, ABadgeShowsInColourOnceEarnedAndDimmedWhileLocked) {
    // Replaces the fixture's catalogue with entries that have a fourth field, the badge picture.
    // It is set before the overlay is shown, as the rows are filled from it.
    LocalAchievements::SetCatalogue({{"first", "First", "Do it once", "ui/badge_first.png"},
                                     {"second", "Second", "Do it twice", "ui/badge_second.png"}});
    LocalAchievements::SignIn({});
    Frame();
    LocalAchievements::ReportProgress("second", 100.0, {});
    Frame();
    LocalAchievements::ShowScreen();
    auto badge = [](int row) {
        return GameObject::Find("AchievementsScreen/Panel/Card/Rows/Row" + std::to_string(row) + "/Badge")
            ->GetComponent<Image>();
    };
    EXPECT_EQ(badge(0)->sprite.path, "ui/badge_first.png");
    EXPECT_LT(badge(0)->color.r, 0.5f) << "locked: dimmed";
    EXPECT_EQ(badge(1)->sprite.path, "ui/badge_second.png");
    // White is the tint that leaves a sprite's own colours unchanged, while the locked badge is
    // darkened by a tint below one half.
    EXPECT_EQ(badge(1)->color, Color::White()) << "earned: as painted";
    const Text* mark = GameObject::Find("AchievementsScreen/Panel/Card/Rows/Row0/Badge/Mark")->GetComponent<Text>();
    EXPECT_EQ(mark->text, "") << "no mark over a picture";
}

}  // namespace
}  // namespace eng
