/*
 * Checks that settings text is parsed into a table, that the static Settings getters read that
 * table by type, and that key=value overrides change it. The fixture parses one small file, makes
 * its table the current one and takes it away again, so the getters and Override work on the same
 * data. The tests on bad files use tables of their own and look at the error text, and the last
 * one loads the game's real settings file.
 */
#include <gtest/gtest.h>

#include "engine/app/Settings.h"

namespace eng {
namespace {

// Holds one value of each type the getters ask for, so a key's type here decides which getters and
// overrides accept it. The // line shows that Parse allows comments.
constexpr const char* kFile = R"({
  // a comment
  "configServerUrl": "http://127.0.0.1:8080/game",
  "windowWidth": 1280,
  "uiScale": 1.5,
  "fullscreen": false
})";

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        std::string error;
        EXPECT_TRUE(table.Parse(kFile, "settings.json", error)) << error;
        Settings::Use(&table);
    }
    // The body runs before the members are destroyed, so Settings lets go of the table while it
    // still exists.
    ~SettingsTest() override { Settings::Use(nullptr); }
    SettingsTable table;
};

TEST_F(SettingsTest, ReadsEachTypeAndGivesTheDefaultForAbsentOrOtherTypes) {
    EXPECT_EQ(Settings::GetString("configServerUrl"), "http://127.0.0.1:8080/game");
    EXPECT_EQ(Settings::GetInt("windowWidth"), 1280);
    EXPECT_FLOAT_EQ(Settings::GetFloat("uiScale"), 1.5f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("windowWidth"), 1280.0f);  // an int reads as a float
    EXPECT_FALSE(Settings::GetBool("fullscreen", true));
    EXPECT_EQ(Settings::GetInt("uiScale", -1), -1);  // a float does not read as an int
    EXPECT_EQ(Settings::GetString("windowWidth", "none"), "none");
    EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(Settings::GetBool("missing", true));
}

TEST_F(SettingsTest, OverridesAreReadAsTheKeysType) {
    struct Case {
        const char* assignment;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {"windowWidth=640", nullptr},
        {"uiScale=2", nullptr},
        {"fullscreen=true", nullptr},
        {"configServerUrl=http://10.0.0.2:9000/x=y", nullptr},  // the first '=' splits
        {"windowWidth=wide", "'windowWidth' takes an integer"},
        {"fullscreen=yes", "'fullscreen' takes true or false"},
        {"uiScale=", "'uiScale' takes a number"},
        {"uiScale=inf", "'uiScale' takes a number"},
        {"uiScale=nan", "'uiScale' takes a number"},
        {"uiScale=1e39", "'uiScale' takes a number"},
        {"windowHieght=640", "no setting 'windowHieght'"},
        {"windowWidth", "expected key=value"},
    };
    // The cases run on one table in order, and the refused ones come after the accepted ones. The
    // reads after the loop therefore also show that a refused override leaves the value alone:
    // windowWidth is still 640 after 'wide'.
    for (const Case& c : cases) {
        std::string error;
        const bool ok = table.Override(c.assignment, error);
        if (!c.error) {
            EXPECT_TRUE(ok) << c.assignment << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.assignment;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.assignment << ": " << error;
        }
    }
    EXPECT_EQ(Settings::GetInt("windowWidth"), 640);
    EXPECT_FLOAT_EQ(Settings::GetFloat("uiScale"), 2.0f);
    EXPECT_TRUE(Settings::GetBool("fullscreen"));
    EXPECT_EQ(Settings::GetString("configServerUrl"), "http://10.0.0.2:9000/x=y");
}

TEST(SettingsFile, BadFilesNameTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ \"a\": 1, }", "settings.json: bad JSON at line 1"},
        // Found by the settings fuzzer: a number past the double range was an exception.
        {"{ \"a\": 2e4444 }", "settings.json: bad JSON"},
        {"{ \"windowWidth\": 4294967297 }", "settings.json: windowWidth: 4294967297 is out of range"},
        {"{ \"uiScale\": 1e39 }", "settings.json: uiScale: 1e+39 is out of range"},
        {"[1, 2]", "expected an object"},
        {"{ \"window\": { \"width\": 3 } }", "settings.json: window: expected"},
    };
    // 4294967297 is 2^32 + 1, which would wrap to 1 in a 32-bit int, and 1e39 is above the float
    // maximum of about 3.4e38. Both have to be refused with the key named, not stored as another
    // value.
    for (const Case& c : cases) {
        SettingsTable table;
        std::string error;
        EXPECT_FALSE(table.Parse(c.text, "settings.json", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(SettingsFile, TheGamesFileHoldsTheNamedSettings) {
    SettingsTable table;
    std::string error;
    ASSERT_TRUE(table.Load(std::string(CARGOHAUL_CONTENT_DIR) + "/settings.json", error)) << error;
    EXPECT_EQ(std::get<std::string>(*table.Find("configServerUrl")), "http://127.0.0.1:8080/game");
    for (const char* key : {"registrationUrl", "storeUrlPrefix", "quizUrl", "buildToken",
                            "gameName", "packageName", "windowWidth", "windowHeight", "saveDir"})
        EXPECT_TRUE(table.Has(key)) << key;
}

}  // namespace
}  // namespace eng
