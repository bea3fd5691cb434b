// The static facade the game calls, and where the save folder is by default.

#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "StoreTestFiles.h"

namespace eng {
namespace {

TEST(Prefs, WithNoStoreInstalledCallsGoToAnInMemoryStore) {
    // The installed store is static state shared by the tests, so each test sets it first instead
    // of relying on what ran before.
    Prefs::Use(nullptr);
    ASSERT_NE(Prefs::Current(), nullptr);
    // The fallback store keeps its values between uses, so anything an earlier test left there is
    // cleared first.
    Prefs::DeleteAll();
    EXPECT_EQ(Prefs::GetInt("MyMoney", 500), 500);
    Prefs::SetInt("MyMoney", 750);
    EXPECT_EQ(Prefs::GetInt("MyMoney"), 750);
    EXPECT_EQ(Prefs::Current()->File(), "");
}

TEST(Prefs, CallsGoToTheInstalledStoreUntilItIsUninstalled) {
    Prefs::Use(nullptr);
    Prefs::SetString("name", "fallback");
    auto store = PrefsStore::InMemory();
    // Use gets a plain pointer and the test keeps ownership, so the store has to be uninstalled
    // before it goes out of scope.
    Prefs::Use(store.get());
    EXPECT_EQ(Prefs::Current(), store.get());

    // A key missing from the installed store is not looked up in the fallback, which does hold
    // "name".
    EXPECT_FALSE(Prefs::HasKey("name"));
    Prefs::SetInt("ThisTruck", 2);
    Prefs::SetFloat("cash", 0.5f);
    Prefs::SetString("name", "Sam");
    EXPECT_EQ(store->GetInt("ThisTruck"), 2);
    EXPECT_EQ(Prefs::GetFloat("cash"), 0.5f);
    EXPECT_EQ(Prefs::Get("name"), PrefValue(std::string("Sam")));
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("ThisTruck"));

    Prefs::Use(nullptr);
    // The DeleteAll above reached only the installed store; the fallback kept its value.
    EXPECT_EQ(Prefs::GetString("name"), "fallback");
}

// Sets or unsets environment variables for the length of a test, then puts them back.
class ScopedEnv {
public:
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_)
            Apply(name, value);
    }
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        // The old value is copied before Apply runs, since setenv may invalidate the pointer
        // getenv gave. nullopt records a variable that was not set, which is different from an
        // empty one.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        // The 1 lets setenv replace an existing value.
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DefaultSaveDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/data/me", "/home/me", "/data/me/cargohaul"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/me", "/home/me/.local/share/cargohaul"},
        {"XDG_DATA_HOME empty", "", "/home/me", "/home/me/.local/share/cargohaul"},
        {"XDG_DATA_HOME relative: ignored", "data", "/home/me", "/home/me/.local/share/cargohaul"},
        {"nothing known", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the real environment is back before the next one starts.
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(DefaultSaveDir(), c.expected);
    }
}

TEST(DefaultSaveDir, CreatesNothing) {
    test::TempDir home;
    ScopedEnv env;
    // Unset so that HOME decides; otherwise the variable of the machine running the test could
    // win.
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", home.path().string());
    EXPECT_EQ(DefaultSaveDir(), home / ".local/share/cargohaul");
    // Not even the .local parent may appear.
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

}  // namespace
}  // namespace eng
