/*
 * Checks ParseCommandLine on a full, an empty and several wrong argument lists. The cases go
 * through Parse, which puts a program name in front, and then look at the filled CommandLine or at
 * the error text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/CommandLine.h"

namespace eng {
namespace {

// The parser takes a count and an array in the form main gets them, so a name has to stand at
// index 0. args is a copy, so the insertion leaves the caller's list as it was.
bool Parse(std::vector<const char*> args, CommandLine& out, std::string& error) {
    args.insert(args.begin(), "cargohaul");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(CommandLine, ReadsEveryFlag) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse(
        {"--headless", "--script", "-", "--dt", "0.02", "--seed", "7", "--save-dir", "/tmp/s",
         "--content", "c", "--set", "a=1", "--set", "b=x", "--scene", "PlayOne", "--frames", "30"},
        cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.script, "-");
    EXPECT_FLOAT_EQ(cl.frameStep, 0.02f);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.saveDir, "/tmp/s");
    EXPECT_EQ(cl.contentDir, "c");
    EXPECT_EQ(cl.settings, (std::vector<std::string>{"a=1", "b=x"}));
    EXPECT_EQ(cl.scene, "PlayOne");
    EXPECT_EQ(cl.frames, 30);
}

TEST(CommandLine, DefaultsToAFrameStepOfOneSixtieth) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse({}, cl, error));
    EXPECT_FLOAT_EQ(cl.frameStep, 1.0f / 60.0f);
    EXPECT_FALSE(cl.headless || cl.script || cl.frames || cl.seed);
}

TEST(CommandLine, BadFlagsAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--script"}, "--script needs a value"},
        {{"--dt", "0"}, "--dt 0: expected seconds above 0"},
        {{"--dt", "abc"}, "--dt abc"},
        {{"--seed", "-1"}, "--seed -1"},
        {{"--frames", "ten"}, "--frames ten"},
        {{"--save-dir", ""}, "--save-dir: the folder name is empty"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(Parse(c.args, cl, error)) << c.error;
        // The expected text may be just a part of the message, as with '--dt abc', so the wording
        // around it can change without failing the case.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
