/*
 * Loads lists of scene names from JSON, first the game's own and then bad ones written to a
 * temporary folder. A failed load must name the file and the fault and leave the caller's list as
 * it was.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/BuildList.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

TEST(BuildListTest, TheGameListsItsScenesByBuildIndex) {
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(LoadBuildList(std::string(CARGOHAUL_CONTENT_DIR) + "/build.json", names, error))
        << error;
    ASSERT_GE(names.size(), 4u);
    // Order matters, as a scene's index is its place in the list; more scenes may follow these
    // four.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"garage", "Home", "PlayOne", "PlayTwo"}));
}

TEST(BuildListTest, BadListsAreNamedAndChangeNothing) {
    struct Case {
        const char* text;  // null: no file
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "no such file"},
        {"{\"scenes\": [\"a\",]}", "bad JSON at line 1, column 17"},
        {"{\"levels\": []}", "expected {\"scenes\": [names...]}"},
        {"{\"scenes\": [\"a\", 3]}", "scenes[1]: expected a scene name, got 3"},
        {"{\"scenes\": [\"a\", \"\"]}", "scenes[1]: expected a scene name, got \"\""},
        {"{\"scenes\": [\"a\", \"b\", \"a\"]}", "scenes[2]: 'a' is listed twice"},
    };
    const test::TempFolder dir("cargohaul-build-list");
    const std::filesystem::path file = dir.path / "build.json";
    for (const Case& c : cases) {
        // Clears the last case's file, so each case sees only its own text, or no file for null.
        std::filesystem::remove(file);
        if (c.text) std::ofstream(file) << c.text;
        std::vector<std::string> names = {"kept"};
        std::string error;
        EXPECT_FALSE(LoadBuildList(file, names, error));
        // rfind from 0 matches only at the start: the error must begin with the path.
        EXPECT_EQ(error.rfind(file.generic_string() + ": " + c.expected, 0), 0u) << error;
        EXPECT_EQ(names, std::vector<std::string>{"kept"});
    }
}

}  // namespace
}  // namespace eng
